// Running the dialogs that the dialog designer loads from the program's
// resources, and reaching their fields in the order of their data record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/cluster.hpp"
#include "tv/dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/list_box.hpp"

namespace korm::designers::dialog {

// The dialog stored under key in the program's resources; null when it is
// missing (the loader has said so).
std::unique_ptr<tv::TDialog> LoadProgramDialog(std::string_view key);

// Runs dialog modally on the desktop and returns the command it ended with.
uint16_t RunModal(tv::TDialog& dialog);

// The fields of a dialog: the subviews that have data (input lines, clusters,
// list boxes), in the order of its data record.
class TDialogFields {
 public:
  explicit TDialogFields(tv::TGroup& group);

  int Count() const { return int(Fields.size()); }
  tv::TView* At(int i) const;
  // Field i as an input line, cluster or list box; null when it is not one.
  tv::TInputLine* Line(int i) const;
  tv::TCluster* Cluster(int i) const;
  tv::TListBox* List(int i) const;

  // The text of input line i (empty when there is none).
  std::string Text(int i) const;
  // Puts text into input line i (cut to its length) and selects it.
  void SetText(int i, std::string_view text) const;
  // The value of cluster i (0 when there is none).
  uint32_t Value(int i) const;
  void SetValue(int i, uint32_t value) const;

 private:
  std::vector<tv::TView*> Fields;
};

}  // namespace korm::designers::dialog
