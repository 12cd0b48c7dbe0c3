// The attribute snapshots of the design-time controls: what an option dialog
// may change, written before it runs and read back by Undo and Redo of the
// options undo record. Objects (validators, scroll bars, history icons,
// collections) are written with Put and read with Get while the design-time
// classes are in force; each class writes its own fields, then the stored
// attributes (TDesignControl).
//
// The labels linked to a control are kept as references: a count (Word) and
// the labels' addresses. A label is linked again only while it is still a
// label of the dialog.
#include <cstdint>
#include <vector>

#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/option_dialogs.hpp"
#include "tv/validator.hpp"

namespace korm::designers::dialog {

namespace {

void WriteLinkedLabels(tv::TStream& s, const TDesignControl& control) {
  std::vector<uint64_t> labels;
  const tv::TView& view = control.View();
  if (view.Owner != nullptr)
    for (tv::TView* v : view.Owner->Subviews())
      if (auto* label = dynamic_cast<tv::TLabel*>(v); label && label->Link == &view)
        labels.push_back(reinterpret_cast<uintptr_t>(label));
  s.WriteWord(uint16_t(labels.size()));
  for (uint64_t label : labels) s.Write(&label, sizeof label);
}

// The labels linked to the control now are unlinked; those of the snapshot
// that are still labels of the dialog are linked to it.
void RestoreLinkedLabels(tv::TStream& s, TDesignControl& control) {
  std::vector<uint64_t> labels(s.ReadWord());
  for (uint64_t& label : labels) s.Read(&label, sizeof label);
  tv::TView& view = control.View();
  if (view.Owner == nullptr) return;
  for (tv::TView* v : view.Owner->Subviews()) {
    auto* label = dynamic_cast<tv::TLabel*>(v);
    if (label == nullptr) continue;
    const bool linked =
        std::find(labels.begin(), labels.end(), reinterpret_cast<uintptr_t>(label)) != labels.end();
    tv::TView* link = linked ? &view : (label->Link == &view ? nullptr : label->Link);
    if (link == label->Link) continue;
    label->Link = link;
    label->Light = link != nullptr && link->GetState(tv::sfFocused);
    label->DrawView();
  }
}

template <class T>
std::unique_ptr<T> GetObject(tv::TStream& s) {
  std::unique_ptr<tv::TObject> obj = s.Get();
  if (auto* typed = dynamic_cast<T*>(obj.get())) {
    obj.release();
    return std::unique_ptr<T>(typed);
  }
  return nullptr;
}

// An attached view read back, inserted behind after (see InsertAttached);
// after moves on to it.
template <class T>
T* GetAttached(tv::TStream& s, tv::TView*& after) {
  T* view = GetObject<T>(s).release();
  if (view != nullptr && after != nullptr) {
    InsertAttached(*after, view);
    after = view;
  }
  return view;
}

void SaveCluster(tv::TStream& s, const tv::TCluster& cluster) {
  s.WriteLong(int32_t(cluster.EnableMask));
  s.Put(cluster.Strings.get());
  s.WriteLong(int32_t(cluster.Value));
}

void RestoreCluster(tv::TStream& s, tv::TCluster& cluster) {
  cluster.EnableMask = uint32_t(s.ReadLong());
  std::unique_ptr<tv::TStringCollection> strings = GetObject<tv::TStringCollection>(s);
  cluster.Strings =
      strings != nullptr ? std::move(strings) : std::make_unique<tv::TStringCollection>(0, 3);
  cluster.Value = uint32_t(s.ReadLong());
}

template <class List>
void SaveList(tv::TStream& s, const List& list) {
  s.Put(list.List());
  s.Put(list.HScrollBar);
  s.Put(list.VScrollBar == list.HScrollBar ? nullptr : list.VScrollBar);
  s.WriteInt(list.NumCols);
  s.WriteInt(list.Range);
}

template <class List>
void RestoreList(tv::TStream& s, List& list) {
  list.NewList(s.Get());
  tv::TScrollBar* h = std::exchange(list.HScrollBar, nullptr);
  tv::TScrollBar* v = std::exchange(list.VScrollBar, nullptr);
  FreeAttached(h);
  if (v != h) FreeAttached(v);
  tv::TView* after = &list;
  list.HScrollBar = GetAttached<tv::TScrollBar>(s, after);
  list.VScrollBar = GetAttached<tv::TScrollBar>(s, after);
  list.NumCols = s.ReadInt();
  list.SetRange(s.ReadInt());
}

// A control with items (a cluster or a list box): its own part, the labels
// linked to it, the stored attributes.
template <class C, class Save>
void SaveWithLabels(tv::TStream& s, const C& control, Save&& save) {
  save(s, control);
  WriteLinkedLabels(s, control);
  control.TDesignControl::SaveAttributes(s);
}

template <class C, class Restore>
void RestoreWithLabels(tv::TStream& s, C& control, Restore&& restore) {
  restore(s, control);
  RestoreLinkedLabels(s, control);
  control.TDesignControl::RestoreAttributes(s);
}

}  // namespace

void TDesignButton::SaveAttributes(tv::TStream& s) const {
  s.WriteByte(Flags);
  s.WriteWord(Command);
  s.WriteStr(Title);
  TDesignControl::SaveAttributes(s);
}

void TDesignButton::RestoreAttributes(tv::TStream& s) {
  Flags = s.ReadByte();
  Command = s.ReadWord();
  Title = s.ReadStr();
  AmDefault = (Flags & tv::bfDefault) != 0;
  TDesignControl::RestoreAttributes(s);
}

void TDesignStaticText::SaveAttributes(tv::TStream& s) const {
  s.WriteStr(Text);
  TDesignControl::SaveAttributes(s);
}

void TDesignStaticText::RestoreAttributes(tv::TStream& s) {
  Text = s.ReadStr();
  TDesignControl::RestoreAttributes(s);
}

void TDesignLabel::SaveAttributes(tv::TStream& s) const {
  s.WriteStr(Text);
  TDesignControl::SaveAttributes(s);
}

void TDesignLabel::RestoreAttributes(tv::TStream& s) {
  Text = s.ReadStr();
  TDesignControl::RestoreAttributes(s);
}

void TDesignParamText::SaveAttributes(tv::TStream& s) const {
  s.WriteInt(ParamCount);
  s.WriteStr(Text);
  TDesignControl::SaveAttributes(s);
}

void TDesignParamText::RestoreAttributes(tv::TStream& s) {
  ParamCount = s.ReadInt();
  Text = s.ReadStr();
  TDesignControl::RestoreAttributes(s);
}

void TDesignInputLine::SaveAttributes(tv::TStream& s) const {
  s.Put(Validator.get());
  s.WriteInt(MaxLen);
  std::vector<tv::TView*> icons = AttachedViews();
  s.Put(icons.empty() ? nullptr : icons.front());
  WriteLinkedLabels(s, *this);
  TDesignControl::SaveAttributes(s);
}

void TDesignInputLine::RestoreAttributes(tv::TStream& s) {
  SetValidator(GetObject<tv::TValidator>(s));
  MaxLen = s.ReadInt();
  Data.clear();
  CurPos = FirstPos = SelStart = SelEnd = 0;
  for (tv::TView* icon : AttachedViews()) FreeAttached(icon);
  tv::TView* after = this;
  if (auto* icon = GetAttached<tv::THistory>(s, after)) icon->Link = this;
  RestoreLinkedLabels(s, *this);
  TDesignControl::RestoreAttributes(s);
}

void TDesignMemo::SaveAttributes(tv::TStream& s) const {
  s.Put(VScrollBar);
  s.Put(HScrollBar);
  WriteLinkedLabels(s, *this);
  s.WriteWord(BufSize);
  TDesignControl::SaveAttributes(s);
}

void TDesignMemo::RestoreAttributes(tv::TStream& s) {
  FreeAttached(std::exchange(VScrollBar, nullptr));
  FreeAttached(std::exchange(HScrollBar, nullptr));
  tv::TView* after = this;
  VScrollBar = GetAttached<tv::TScrollBar>(s, after);
  HScrollBar = GetAttached<tv::TScrollBar>(s, after);
  RestoreLinkedLabels(s, *this);
  const uint16_t bufSize = s.ReadWord();
  if (bufSize != BufSize) SetBufSize(bufSize);
  TDesignControl::RestoreAttributes(s);
}

void TDesignCheckBoxes::SaveAttributes(tv::TStream& s) const {
  SaveWithLabels(s, *this, SaveCluster);
}

void TDesignCheckBoxes::RestoreAttributes(tv::TStream& s) {
  RestoreWithLabels(s, *this, RestoreCluster);
}

void TDesignRadioButtons::SaveAttributes(tv::TStream& s) const {
  SaveWithLabels(s, *this, SaveCluster);
}

void TDesignRadioButtons::RestoreAttributes(tv::TStream& s) {
  RestoreWithLabels(s, *this, RestoreCluster);
}

void TDesignMultiCheckBoxes::SaveAttributes(tv::TStream& s) const {
  s.WriteStr(States);
  s.WriteByte(SelRange);
  s.WriteWord(Flags);
  SaveWithLabels(s, *this, SaveCluster);
}

void TDesignMultiCheckBoxes::RestoreAttributes(tv::TStream& s) {
  States = s.ReadStr();
  SelRange = s.ReadByte();
  Flags = s.ReadWord();
  RestoreWithLabels(s, *this, RestoreCluster);
}

void TDesignListBox::SaveAttributes(tv::TStream& s) const {
  SaveWithLabels(s, *this, SaveList<TDesignListBox>);
}

void TDesignListBox::RestoreAttributes(tv::TStream& s) {
  RestoreWithLabels(s, *this, RestoreList<TDesignListBox>);
}

void TDesignSortedListBox::SaveAttributes(tv::TStream& s) const {
  SaveWithLabels(s, *this, SaveList<TDesignSortedListBox>);
}

void TDesignSortedListBox::RestoreAttributes(tv::TStream& s) {
  RestoreWithLabels(s, *this, RestoreList<TDesignSortedListBox>);
}

}  // namespace korm::designers::dialog
