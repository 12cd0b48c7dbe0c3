// Load constructors and Store of the program's own dialogs: the dialog record,
// then the subview indexes of the handles.
#include "streams/dialog_records.hpp"

#include "streams/subview_index.hpp"

namespace korm::streams {

// Loads and stores the dialogs that keep handles to some of their own subviews. Both directions
// use one layout: the TDialog part, then one subview index per handle. The base has to be read
// first, since an index is resolved against the dialog itself, whose subviews must exist by then.
// Nothing in the layout marks which handle an index belongs to, so each constructor must read in
// exactly the order its Store writes; adding or moving a handle changes both methods and the
// stored form.
TLabelLinkDialogBase::TLabelLinkDialogBase(tv::TStream& s) : TDialog(s) {
  LinkedList = ReadSubviewIndex<tv::TListBox>(s, *this);
  AvailableList = ReadSubviewIndex<tv::TListBox>(s, *this);
  LinkButton = ReadSubviewIndex<tv::TButton>(s, *this);
  UnlinkButton = ReadSubviewIndex<tv::TButton>(s, *this);
}

// The two lists are both read back as tv::TListBox and the two buttons as tv::TButton, so swapping
// a pair in only one of the methods would cross the handles without a type mismatch.
void TLabelLinkDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, LinkedList);
  WriteSubviewIndex(s, *this, AvailableList);
  WriteSubviewIndex(s, *this, LinkButton);
  WriteSubviewIndex(s, *this, UnlinkButton);
}

TConstEditDialogBase::TConstEditDialogBase(tv::TStream& s) : TDialog(s) {
  ConstList = ReadSubviewIndex<tv::TListBox>(s, *this);
}

void TConstEditDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, ConstList);
}

TMenuEditDialogBase::TMenuEditDialogBase(tv::TStream& s) : TDialog(s) {
  // Resolved as the general viewer class, so a tree view derived from it fits the handle too.
  Tree = ReadSubviewIndex<tv::TOutlineViewer>(s, *this);
}

void TMenuEditDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, Tree);
}

TStatusEditDialogBase::TStatusEditDialogBase(tv::TStream& s) : TDialog(s) {
  // Both handles have the same type: DefList is the first index, ItemList the second, and only
  // that position tells them apart.
  DefList = ReadSubviewIndex<tv::TListViewer>(s, *this);
  ItemList = ReadSubviewIndex<tv::TListViewer>(s, *this);
}

void TStatusEditDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, DefList);
  WriteSubviewIndex(s, *this, ItemList);
}

TStatusItemDialogBase::TStatusItemDialogBase(tv::TStream& s) : TDialog(s) {
  // tv::TCluster is the common base of radio buttons and check boxes, so the handle does not fix
  // which of them the dialog holds.
  InsertButtons = ReadSubviewIndex<tv::TCluster>(s, *this);
  InsertLabel = ReadSubviewIndex<tv::TLabel>(s, *this);
  TextField = ReadSubviewIndex<tv::TInputLine>(s, *this);
}

void TStatusItemDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, InsertButtons);
  WriteSubviewIndex(s, *this, InsertLabel);
  WriteSubviewIndex(s, *this, TextField);
}

TStatusDefDialogBase::TStatusDefDialogBase(tv::TStream& s) : TDialog(s) {
  InsertButtons = ReadSubviewIndex<tv::TCluster>(s, *this);
}

void TStatusDefDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, InsertButtons);
}

TStringEditDialogBase::TStringEditDialogBase(tv::TStream& s) : TDialog(s) {
  // A single list box index follows the dialog part, the same layout as in the clipboard dialog
  // and the three option dialogs below.
  List = ReadSubviewIndex<tv::TListBox>(s, *this);
}

void TStringEditDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, List);
}

TClipboardDialogBase::TClipboardDialogBase(tv::TStream& s) : TDialog(s) {
  List = ReadSubviewIndex<tv::TListBox>(s, *this);
}

void TClipboardDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, List);
}

TListOptDialogBase::TListOptDialogBase(tv::TStream& s) : TDialog(s) {
  StringList = ReadSubviewIndex<tv::TListBox>(s, *this);
}

void TListOptDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, StringList);
}

TClusterOptDialogBase::TClusterOptDialogBase(tv::TStream& s) : TDialog(s) {
  StringList = ReadSubviewIndex<tv::TListBox>(s, *this);
}

void TClusterOptDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, StringList);
}

TMultiCheckOptDialogBase::TMultiCheckOptDialogBase(tv::TStream& s) : TDialog(s) {
  StringList = ReadSubviewIndex<tv::TListBox>(s, *this);
}

void TMultiCheckOptDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, StringList);
}

TResourceManagerBase::TResourceManagerBase(tv::TStream& s) : TDialog(s) {
  ListBox = ReadSubviewIndex<tv::TListBox>(s, *this);
  // CountText and NameText are both static texts, so CountText must stay second and NameText
  // third, as in Store.
  CountText = ReadSubviewIndex<tv::TStaticText>(s, *this);
  NameText = ReadSubviewIndex<tv::TStaticText>(s, *this);
}

void TResourceManagerBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, ListBox);
  WriteSubviewIndex(s, *this, CountText);
  WriteSubviewIndex(s, *this, NameText);
}

TMouseDialogBase::TMouseDialogBase(tv::TStream& s) : TDialog(s) {
  ScrollBar = ReadSubviewIndex<tv::TScrollBar>(s, *this);
}

void TMouseDialogBase::Store(tv::TStream& s) const {
  TDialog::Store(s);
  WriteSubviewIndex(s, *this, ScrollBar);
}

}  // namespace korm::streams
