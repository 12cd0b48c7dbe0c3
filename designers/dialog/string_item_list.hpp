// The editable string lists of the option dialogs ("~S~trings" of the
// cluster, multi check box, list box and lookup validator dialogs) and the
// dialog "EditSItem" that edits one of their strings.
//
// Records: 65080 the list box record and Sorted (Byte); 65081 the dialog
// record (streams/control_records.hpp, streams/dialog_records.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "tv/collection.hpp"

namespace korm::designers::dialog {

// 65080: a list of strings edited with "~E~dit", "~I~nsert" and "~D~elete".
// It takes those commands itself, from its buttons whatever has the focus;
// while it has the focus Enter, Ins and Del stand for them, and a double
// click or Space presses the dialog's default button. A sorted list keeps
// its strings in order and each string once.
//
// The strings are the collection the list shows (a tv::TStringCollection,
// normally lent through SetData by the dialog that owns it).
class TStringItemList : public streams::TStringItemListBase {
 public:
  TStringItemList(const tv::TRect& bounds, int numCols, tv::TScrollBar* scrollBar, bool sorted);
  explicit TStringItemList(tv::TStream& s);

  void HandleEvent(tv::TEvent& event) override;
  void SelectItem(int item) override;

  // The strings shown; a list without a collection gets an empty one.
  tv::TStringCollection& Strings();

  // Edits the focused string (nothing in an empty list).
  void EditItem();
  // Asks for a new string and inserts it after or before the focused one, or
  // in a sorted list at its place unless it is there already.
  void InsertItem();
  // Removes the focused string, without a question.
  void DeleteItem();

  // The changes without the dialog: replaces the focused string, inserts text
  // (before the focused one when before), removes the focused one. Empty
  // texts change nothing.
  void Replace(const std::string& text);
  void Insert(const std::string& text, bool before);
  void Remove();

 private:
  // Range follows the strings; the focus goes to item (clamped).
  void Changed(int item);
};

// 65081 "EditSItem": one string. It ends with the command of the button
// pressed: cmInsertAfter ("~A~fter", the default), cmInsertBefore or
// cmCancel (streams/program_ids.hpp).
class TStringItemDialog : public streams::TStringItemDialogBase {
 public:
  using TStringItemDialogBase::TStringItemDialogBase;
  void HandleEvent(tv::TEvent& event) override;
};

// Runs "EditSItem" with text; on "~A~fter" or "~B~efore" text is what was
// typed. The command it ended with; empty when the dialog is missing.
std::optional<uint16_t> EditStringItem(std::string& text);

// A new collection (capacity limit, growth delta) with copies of the
// strings of source (none when it is null), for a list that is sorted (each
// string once, in order) or keeps source's order; empty strings are skipped
// when skipEmpty.
std::unique_ptr<tv::TStringCollection> CopyStrings(const tv::TStringCollection* source,
                                                   int16_t limit, int16_t delta, bool sorted,
                                                   bool skipEmpty = false);

extern tv::TStreamRec RStringItemList;    // 65080
extern tv::TStreamRec RStringItemDialog;  // 65081

}  // namespace korm::designers::dialog
