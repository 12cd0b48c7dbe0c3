// The dialog designer's edit surface: the designed dialog itself.
#include "designers/dialog/design_dialog.hpp"

#include <algorithm>
#include <vector>

#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/common/local_menu.hpp"
#include "designers/common/write_to_file.hpp"
#include "designers/dialog/design_commands.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_undo.hpp"
#include "tv/frame.hpp"
#include "tv/keys.hpp"
#include "tv/program.hpp"

namespace korm::designers::dialog {

TDesignDialog* DesignDialogOf(tv::TView* v) {
  if (auto* d = dynamic_cast<TDesignDialog*>(v)) return d;
  return v != nullptr ? dynamic_cast<TDesignDialog*>(v->Owner) : nullptr;
}

// ---- construction ----

TDesignDialog::TDesignDialog() : TFrameClipped(tv::TRect(10, 5, 70, 15), "DIALOG") {
  BeginDesign();
}

TDesignDialog::TDesignDialog(tv::TStream& s) : TFrameClipped(s) {
  BeginDesign();
}

TDesignDialog::~TDesignDialog() {
  // The designer's actions refer to its controls: they go first.
  OwnUndo.Release();
}

void TDesignDialog::BeginDesign() {
  Stored = TUserValues::Of(*this);
  StoredFlags = Flags;
  StoredOrigin = Origin;
  ApplyDesignValues();
}

void TDesignDialog::ApplyDesignValues() {
  Flags = DesignWindowFlags;
  HelpCtx = hcDialogDesigner;
}

void TDesignDialog::Awaken() {
  // Numbered in the order of the data record: from the bottom subview up.
  const std::vector<tv::TView*> views = Subviews();
  StoredOrder = views;
  for (auto it = views.rbegin(); it != views.rend(); ++it) (*it)->Awaken();
  // The stored current subview stays current where it stands, so that the
  // subview order (and with it the stored bytes) is what the file holds.
  if (Current == nullptr)
    if (TDesignControl* first = ControlAt(1)) SetCurrent(&first->View(), tv::TSelectMode::Normal);
}

// ---- writing ----

std::vector<tv::TView*> TDesignDialog::WriteOrder() const {
  // The subviews in the order last read or written; views inserted since
  // come first, views taken out are left out.
  // (A view that left may have been freed: it is only compared.)
  const std::vector<tv::TView*>& now = Subviews();
  auto in = [](const std::vector<tv::TView*>& list, const tv::TView* v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  std::vector<tv::TView*> order;
  for (tv::TView* v : now)
    if (!in(StoredOrder, v)) order.push_back(v);
  for (tv::TView* v : StoredOrder)
    if (in(now, v)) order.push_back(v);
  // The controls take the places that controls hold, in tab-number order.
  std::vector<size_t> slots;
  std::vector<TDesignControl*> controls;
  for (size_t i = 0; i < order.size(); ++i) {
    TDesignControl* c = AsDesignControl(order[i]);
    if (c == nullptr || c->Attached() || c->TabNumber <= 0) continue;
    slots.push_back(i);
    controls.push_back(c);
  }
  std::stable_sort(
      controls.begin(), controls.end(),
      [](const TDesignControl* a, const TDesignControl* b) { return a->TabNumber > b->TabNumber; });
  for (size_t k = 0; k < slots.size(); ++k) order[slots[k]] = &controls[k]->View();
  return order;
}

void TDesignDialog::PutControlsInTabOrder() {
  std::vector<tv::TView*> order = WriteOrder();
  StoredOrder = order;
  if (order == Subviews()) return;
  tv::TView* current = Current;
  Lock();
  for (size_t i = order.size(); i-- > 0;)
    order[i]->PutInFrontOf(i + 1 < order.size() ? order[i + 1] : nullptr);
  // The current control stays current without coming to the front.
  SetCurrent(current, tv::TSelectMode::Normal);
  Unlock();
}

void TDesignDialog::Store(tv::TStream& s) const {
  // Store is const, but the dialog writes its user's values through its own
  // live fields (and puts its controls in order) and is back as it was
  // afterwards.
  auto* self = const_cast<TDesignDialog*>(this);
  self->PutControlsInTabOrder();
  const TUserValues live = TUserValues::Of(*self);
  const uint16_t state = State;
  const uint8_t flags = Flags;
  const tv::TPoint origin = Origin;
  Stored.PutInto(*self);
  // It writes itself while it runs (a copy for the clipboard, another file or
  // Try dialog): being modal or dragged is not the user's State.
  self->State &= uint16_t(~RunTimeStateBits);
  self->Flags = StoredFlags;
  if (Stored.Options & tv::ofCenterX) self->Origin.X = StoredOrigin.X;
  if (Stored.Options & tv::ofCenterY) self->Origin.Y = StoredOrigin.Y;
  TDialog::Store(s);
  live.PutInto(*self);
  self->State = state;
  self->Flags = flags;
  self->Origin = origin;
}

// ---- the run ----

uint16_t TDesignDialog::Execute() {
  if (Count() > MaxControls) {
    app::Services().Message(ids::msgTooManySubviews, app::mfErrorOk);
    return tv::cmCancel;
  }
  return OwnUndo.Run([this] { return TDialog::Execute(); });
}

uint16_t TDesignDialog::DataSize() {
  return sizeof(TDesignerRec);
}

void TDesignDialog::SetData(const void* rec) {
  ResourceKey = ReadDesignerRec(rec).Key;
}

void TDesignDialog::GetData(void* rec) {
  PutDesignerResult(rec, StandardCopy());
}

std::unique_ptr<tv::TObject> TDesignDialog::StandardCopy() const {
  return CopyThroughSwap(*this, TCopyTo::Standard);
}

void TDesignDialog::SetState(uint16_t aState, bool enable) {
  TDialog::SetState(aState, enable);
  if ((aState & tv::sfSelected) != 0) SetWriteCommands(enable);
}

bool TDesignDialog::Valid(uint16_t command) {
  if (command == tv::cmCancel && Modified)
    return app::Services().Message(ids::msgLoseChanges, app::mfConfirmYesNoCancel) == tv::cmYes;
  return TDialog::Valid(command);
}

// ---- tab numbers and selection ----

TDesignControl* TDesignDialog::ControlAt(int tab) const {
  for (tv::TView* v : Subviews())
    if (TDesignControl* c = AsDesignControl(v); c && !c->Attached() && c->TabNumber == tab)
      return c;
  return nullptr;
}

TDesignControl* TDesignDialog::Selected() const {
  TDesignControl* c = AsDesignControl(Current);
  return c != nullptr && !c->Attached() ? c : nullptr;
}

void TDesignDialog::SelectTab(int tab) {
  if (TDesignControl* c = ControlAt(tab)) c->View().Select();
}

void TDesignDialog::SelectNextTab(bool forwards) {
  if (ControlCount <= 0) return;
  const TDesignControl* selected = Selected();
  int n = (selected != nullptr ? selected->TabNumber : 0) + (forwards ? 1 : -1);
  if (n > ControlCount) n = 1;
  if (n < 1) n = ControlCount;
  SelectTab(n);
}

void TDesignDialog::MoveTabNumber(TDesignControl& control, int n) {
  n = std::clamp(n, 1, std::max(ControlCount, 1));
  const int old = control.TabNumber;
  if (n == old) return;
  for (tv::TView* v : Subviews()) {
    TDesignControl* c = AsDesignControl(v);
    if (c == nullptr || c == &control || c->Attached() || c->TabNumber <= 0) continue;
    if (n < old && c->TabNumber >= n && c->TabNumber < old) ++c->TabNumber;
    if (n > old && c->TabNumber <= n && c->TabNumber > old) --c->TabNumber;
  }
  control.TabNumber = n;
  if (ShowTabOrder) Redraw();
}

// ---- removing and putting back ----

tv::TView* TDesignDialog::UnlinkLabels(const tv::TView* view) {
  tv::TView* first = nullptr;
  for (tv::TView* v : Subviews()) {
    auto* label = dynamic_cast<tv::TLabel*>(v);
    if (label == nullptr || label->Link != view) continue;
    label->Link = nullptr;
    label->Light = false;
    label->DrawView();
    if (first == nullptr) first = label;
  }
  return first;
}

bool TDesignDialog::RoomForControl() {
  if (ControlCount < MaxControls) return true;
  app::Services().Message(ids::msgTooManyControls, app::mfErrorOk);
  return false;
}

TDesignControl* TDesignDialog::InsertControl(std::unique_ptr<tv::TView> view, TInsertFrom from) {
  TDesignControl* control = AsDesignControl(view.get());
  if (control == nullptr || !RoomForControl()) return nullptr;
  Lock();
  if (from == TInsertFrom::Code) control->BeginDesign();
  control->TabNumber = NewTabNumber();
  Insert(view.release());
  if (from == TInsertFrom::Stream) control->Centre();
  control->View().Select();
  undo::PushUndo(std::make_unique<TInsertUndo>(*this, *control));
  Modified = true;
  Unlock();
  return control;
}

void TDesignDialog::DeleteSelected() {
  TDesignControl* selected = Selected();
  if (selected == nullptr) return;
  Lock();
  SelectNextTab(false);
  // The removal unlinks the labels and remembers the first, so that undoing
  // the deletion links it again.
  undo::PushUndo(std::make_unique<TDeleteUndo>(*this, *selected));
  Unlock();
  Modified = true;
}

void TDesignDialog::RemoveControl(TDesignControl& control) {
  tv::TView& view = control.View();
  if (view.Owner != this) return;
  control.LinkedLabel = UnlinkLabels(&view);
  view.Select();

  Lock();
  for (tv::TView* attached : control.AttachedViews()) {
    Delete(attached);
    control.OutWith.push_back(attached);
  }
  const int t = control.TabNumber;
  SelectNextTab(false);
  for (int n = t + 1; n <= ControlCount; ++n)
    if (TDesignControl* c = ControlAt(n)) c->TabNumber = n - 1;
  --ControlCount;
  Delete(&view);
  Redraw();
  Unlock();
  Modified = true;
}

void TDesignDialog::ReinsertControl(TDesignControl& control) {
  tv::TView& view = control.View();
  if (view.Owner != nullptr) return;
  Lock();
  // The numbers stay dense even if the dialog changed in between.
  const int t = std::clamp(control.TabNumber, 1, ControlCount + 1);
  control.TabNumber = t;
  for (tv::TView* v : Subviews())
    if (TDesignControl* c = AsDesignControl(v); c && !c->Attached() && c->TabNumber >= t)
      ++c->TabNumber;
  ++ControlCount;
  Insert(&view);
  for (tv::TView* attached : control.OutWith) Insert(attached);
  control.OutWith.clear();
  // The control gets back the label that was linked to it, if that is still
  // a label of the dialog.
  if (auto* label = dynamic_cast<tv::TLabel*>(control.LinkedLabel);
      label != nullptr && label->Owner == this)
    label->Link = &view;
  control.LinkedLabel = nullptr;
  // The control put back is the selected one.
  view.Select();
  Redraw();
  Unlock();
}

// ---- events ----

void TDesignDialog::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evMouseDown) {
    // Wherever the press is, also on a control, which stays unselected.
    if (LocalMenuOnRightClick(*this, event, app::lmDialog)) return;
    if (event.Mouse.Double && MakeLocal(event.Mouse.Where).Y == 0) {
      ClearEvent(event);
      PostCommand(cmDialogOptions);
      return;
    }
  } else if (event.What == tv::evKeyDown) {
    const uint16_t key = event.KeyDown.KeyCode;
    if (key == tv::kbTab || key == tv::kbShiftTab) {
      SelectNextTab(key == tv::kbTab);
      ClearEvent(event);
      return;
    }
    if (key == tv::kbEnter) {
      // Enter goes to the selected control only, never to a default button.
      if (Current != nullptr) Current->HandleEvent(event);
      ClearEvent(event);
      return;
    }
  } else if (event.What == tv::evBroadcast && event.Message.Command == cmTabNew) {
    ClearEvent(event);
    event.Message.InfoInt = NewTabNumber() & 0xFF;
    return;
  }
  TDialog::HandleEvent(event);
  if (event.What == tv::evCommand && HandleDesignerCommand(event)) ClearEvent(event);
}

bool TDesignDialog::HandleDesignerCommand(tv::TEvent& event) {
  switch (event.Message.Command) {
    case cmSaveExit:
      EndModal(tv::cmOk);
      return true;
    case cmExitNoSave:
      EndModal(tv::cmCancel);
      return true;
    case cmShowTabOrder:
      ShowTabOrder = !ShowTabOrder;
      Redraw();
      return true;
    case cmDeleteItem:
      DeleteSelected();
      return true;
    case cmLocalMenu:
      ExecLocalMenu(app::lmDialog, MakeGlobal({10, 1}));
      return true;
    case app::cmQueryClipboard:
      return true;
    case app::cmQueryCutCopy:
      return Selected() != nullptr;
    default:
      break;
  }
  if (const TDesignCommand* command = FindDesignCommand(event.Message.Command)) {
    (*command)(*this, event);
    return true;
  }
  return false;
}

// ---- registration ----

tv::TStreamRec& DesignDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TDesignDialog>(10);
  return rec;
}

}  // namespace korm::designers::dialog
