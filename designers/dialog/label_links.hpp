// The label link editor "EditLabels" (65000) with its two label lists
// (65001): which labels of the designed dialog name the edited control.
//
// The editor's data record (8 bytes on the original platform, two pointers
// here): the designed dialog, then the edited control. SetData fills the
// lists; GetData, on OK, links the labels of the linked list to the control
// and unlinks those of the available list. Labels in neither list keep their
// links; no label is moved, resized or freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "designers/dialog/design_dialog.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "tv/collection.hpp"
#include "tv/label.hpp"

namespace korm::designers::dialog {

// Labels sorted by their text (plain string comparison), each text once; the
// collection never owns its labels.
class TLabelCollection : public tv::TSortedCollectionOf<tv::TLabel*, std::string_view> {
 public:
  TLabelCollection() : TSortedCollectionOf(5, 1) {}
  std::string_view KeyOf(tv::TLabel* const& label) const override { return label->Text; }
  int Compare(const std::string_view& a, const std::string_view& b) const override {
    return tv::CompareStrings(a, b);
  }

 protected:
  // Never stored.
  tv::TLabel* GetItem(tv::TStream&) override { return nullptr; }
  void PutItem(tv::TStream&, tv::TLabel* const&) const override {}
};

// 65001: a list of labels, each shown as its text, tildes included.
class TLabelListBox : public streams::TLabelListBoxBase {
 public:
  using TLabelListBoxBase::TLabelListBoxBase;
  std::string GetText(int item, int maxLen) override;
  // Shows labels (lent), the first one focused.
  void ShowLabels(TLabelCollection* labels);
  TLabelCollection* Labels() const;
};

struct TLabelLinkRec {
  TDesignDialog* Dialog = nullptr;
  tv::TView* Control = nullptr;
};

// 65000 "EditLabels".
class TLabelLinkDialog : public streams::TLabelLinkDialogBase {
 public:
  using TLabelLinkDialogBase::TLabelLinkDialogBase;
  ~TLabelLinkDialog() override;

  uint16_t DataSize() override { return sizeof(TLabelLinkRec); }
  void SetData(const void* rec) override;
  void GetData(void* rec) override;
  void HandleEvent(tv::TEvent& event) override;

  TLabelCollection Available;  // labels without a link
  TLabelCollection Linked;     // labels linked to the edited control

 private:
  // Moves the focused label of from to to.
  void MoveFocused(tv::TListBox* from, tv::TListBox* to);
  TLabelLinkRec Rec;
};

// "~L~abels" of an option dialog: runs "EditLabels" for control.
void EditLabelLinks(TDesignDialog& dialog, tv::TView& control);

extern tv::TStreamRec RLabelLinkDialog;  // 65000
extern tv::TStreamRec RLabelListBox;     // 65001

}  // namespace korm::designers::dialog
