// The subview designer window.
#include "designers/subview/subview_edit_dialog.hpp"

#include <algorithm>
#include <utility>

#include "app/services/clipboard.hpp"
#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/common/local_menu.hpp"
#include "designers/common/write_to_file.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/design_undo.hpp"
#include "designers/dialog/dialog_clipboard.hpp"
#include "designers/dialog/new_controls.hpp"
#include "sourcegen/subview_writer.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/keys.hpp"
#include "tv/view_registration.hpp"

namespace korm::designers::subview {

namespace {

// The history list of the subview designer's source files.
constexpr uint16_t hiWriteSubviewSource = 107;
constexpr size_t MaxKey = 30;

// The cast is tested before the pointer is released, so an object of another class is still owned
// by obj and is freed with it. A null obj gives null too.
template <class T>
std::unique_ptr<T> As(std::unique_ptr<tv::TObject> obj) {
  if (dynamic_cast<T*>(obj.get()) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(obj.release()));
}

// A pasted dialog deleted from the window: undo puts it back as the subview,
// redo takes it out again; the action owns it while it is out.
class TPastedDeleteUndo : public undo::TUndoAction {
 public:
  // The constructor does the deletion itself through Redo, so making the action is all
  // DeleteSubview needs to do for a pasted dialog.
  TPastedDeleteUndo(TSubviewEditDialog& window, tv::TView& view) : Window(&window), View(&view) {
    Redo();
  }
  // A view with no owner belongs to this action and is freed here. One that stands in the window
  // is the window's to free, and deleting it here as well would free it twice.
  ~TPastedDeleteUndo() override {
    if (View->Owner == nullptr) delete View;
  }
  void Undo() override {
    // When another subview has come in meanwhile, undo does nothing: the window keeps its single
    // subview and this view stays with the action.
    if (View->Owner != nullptr || Window->Subview != nullptr) return;
    Window->Insert(View);
    Window->Subview = View;
    View->Select();
  }
  void Redo() override {
    if (View->Owner != Window) return;
    Window->Delete(View);
    Window->Subview = nullptr;
    Window->Modified = true;
  }

 private:
  TSubviewEditDialog* Window;  // not owned
  tv::TView* View;             // owned while it is out of the window
};

}  // namespace

// ---- the run ----

TSubviewEditDialog::~TSubviewEditDialog() {
  // The designer's actions refer to the subview: they go before it does.
  OwnUndo.Release();
}

// Modified is cleared last, so nothing set while the stored control is read in makes an untouched
// window ask about lost changes.
void TSubviewEditDialog::SetData(const void* rec) {
  const TDesignerRec r = ReadDesignerRec(rec);
  ResourceKey = RecordKey(r);
  if (r.Source != nullptr) ReadSubview(*r.Source);
  Modified = false;
}

void TSubviewEditDialog::ReadSubview(tv::TStream& s) {
  // The stream stands just after the object's ObjType word.
  s.Seek(s.GetPos() - 2);
  std::unique_ptr<tv::TObject> obj;
  {
    // Held only for the Get in this block: it is gone before the message is shown or the view is
    // inserted.
    auto designTime = dialog::DesignTimeClasses();
    obj = s.Get();
  }
  if (s.Status != tv::stOk) {
    // The error number is saved before Reset clears it. It is a signed 16-bit value, so the cast
    // through uint16_t is needed to show a high type number properly: 65100 is held as -436 and
    // comes out as 65100 again.
    const int16_t info = s.ErrorInfo;
    s.Reset();
    app::Services().Message(ids::msgUnregisteredType, app::mfErrorOk, {int32_t(uint16_t(info))});
    return;
  }
  if (std::unique_ptr<tv::TView> view = As<tv::TView>(std::move(obj)))
    InsertCentred(view.release());
}

// The window takes over view. With a window 40 wide and a view 45 wide, Origin.X is -5 / 2 = -2,
// so two columns stick out on the left and three on the right.
void TSubviewEditDialog::InsertCentred(tv::TView* view) {
  // Integer division truncates toward zero: a subview wider than the window
  // sticks out on both sides.
  view->Origin = {int16_t((Size.X - view->Size.X) / 2), int16_t((Size.Y - view->Size.Y) / 2)};
  Insert(view);
  Subview = view;
  view->Select();
}

void TSubviewEditDialog::GetData(void* rec) {
  PutDesignerResult(rec, MakeResult());
}

std::unique_ptr<tv::TView> TSubviewEditDialog::MakeResult() const {
  if (Subview == nullptr) return nullptr;
  std::unique_ptr<tv::TView> result =
      As<tv::TView>(dialog::CopyThroughSwap(*Subview, dialog::TCopyTo::Standard));
  // Only the copy is moved to the corner; the subview on screen keeps its place, so writing it out
  // does not disturb the design.
  if (result != nullptr) result->Origin = {0, 0};
  return result;
}

bool TSubviewEditDialog::Valid(uint16_t command) {
  if (command == tv::cmOk && Subview == nullptr) {
    app::Services().Message(ids::msgNoSubview, app::mfErrorOk);
    return false;
  }
  // Only Yes lets the window close; No and Cancel both keep it open. An unmodified window goes
  // straight to the inherited check.
  if (command == tv::cmCancel && Modified)
    return app::Services().Message(ids::msgLoseChanges, app::mfConfirmYesNoCancel) == tv::cmYes;
  return TSubviewEditDialogBase::Valid(command);
}

void TSubviewEditDialog::SetState(uint16_t aState, bool enable) {
  TSubviewEditDialogBase::SetState(aState, enable);
  // aState can hold several bits, so the selected bit is tested by mask. The write commands are on
  // only while this window is the selected one.
  if ((aState & tv::sfSelected) != 0) SetWriteCommands(enable);
}

// ---- the surface of the control ----

int TSubviewEditDialog::AnnounceControl(dialog::TDesignControl& control) {
  Subview = &control.View();
  return control.TabNumber;
}

bool TSubviewEditDialog::RoomForControl() {
  if (Subview == nullptr) return true;
  app::Services().Message(ids::msgOneSubview, app::mfErrorOk);
  return false;
}

dialog::TDesignControl* TSubviewEditDialog::AddNewControl(std::unique_ptr<tv::TView> view) {
  dialog::TDesignControl* control = dialog::AsDesignControl(view.get());
  // The class is tested first, so the one-subview message appears only for a real design control.
  // On either refusal view is still owned here and is freed on return.
  if (control == nullptr || !RoomForControl()) return nullptr;
  Lock();
  control->BeginDesign();
  Subview = view.release();
  Insert(Subview);
  Subview->Select();
  undo::PushUndo(std::make_unique<dialog::TInsertUndo>(*this, *control));
  Modified = true;
  Unlock();
  return control;
}

// Takes the control out without freeing it. The views attached to it go too and are noted in
// OutWith, from which ReinsertControl brings them back. The owner test makes a second removal do
// nothing, so OutWith never gets the same views twice from it.
void TSubviewEditDialog::RemoveControl(dialog::TDesignControl& control) {
  tv::TView& view = control.View();
  if (view.Owner != this) return;
  Lock();
  for (tv::TView* attached : control.AttachedViews()) {
    Delete(attached);
    control.OutWith.push_back(attached);
  }
  Delete(&view);
  if (Subview == &view) Subview = nullptr;
  Redraw();
  Unlock();
  Modified = true;
}

void TSubviewEditDialog::ReinsertControl(dialog::TDesignControl& control) {
  tv::TView& view = control.View();
  if (view.Owner != nullptr) return;
  Lock();
  Insert(&view);
  // The attached views follow their control into the window, and the list is then emptied so that
  // the next removal starts afresh.
  for (tv::TView* attached : control.OutWith) Insert(attached);
  control.OutWith.clear();
  Subview = &view;
  view.Select();
  Redraw();
  Unlock();
}

// ---- the commands ----

void TSubviewEditDialog::DeleteSubview() {
  if (Subview == nullptr) return;
  if (dialog::TDesignControl* control = dialog::AsDesignControl(Subview))
    undo::PushUndo(std::make_unique<dialog::TDeleteUndo>(*this, *control));
  else
    undo::PushUndo(std::make_unique<TPastedDeleteUndo>(*this, *Subview));
  Modified = true;
}

// A control is cut by CopyControl itself. For a pasted dialog the deletion is posted as a command,
// which returns through HandleEvent to DeleteSubview and so can be undone like Del.
void TSubviewEditDialog::CopySubview(bool cut) {
  if (dialog::TDesignControl* control = dialog::AsDesignControl(Subview)) {
    dialog::CopyControl(*control, cut);
  } else if (auto* pasted = dynamic_cast<dialog::TDesignDialog*>(Subview)) {
    dialog::CopyDialogToClipboard(*pasted);
    if (cut) PostCommand(dialog::cmDeleteItem);
  }
}

void TSubviewEditDialog::PasteDialog() {
  // Asked before the clipboard is shown, so nobody picks an entry that could not be inserted.
  if (!RoomForControl()) return;
  std::optional<app::TPasteChoice> chosen =
      app::Services().SelectClipboardEntry(*app::TClipboardFilter::Dialogs().Types);
  if (!chosen || chosen->Object == nullptr) return;
  // Read back as a design-time dialog, which numbers its own controls as it
  // awakens.
  std::unique_ptr<tv::TView> view =
      As<tv::TView>(dialog::CopyThroughSwap(*chosen->Object, dialog::TCopyTo::Design));
  if (view == nullptr) return;
  view->Origin = {3, 3};
  Subview = view.release();
  Insert(Subview);
  Subview->Select();
  Modified = true;
}

// An absent and an empty resource key both give the default name. A longer key is cut at the end:
// one of 34 characters loses its last four.
std::string TSubviewEditDialog::KeyToWrite() const {
  std::string key = ResourceKey && !ResourceKey->empty() ? *ResourceKey : std::string("SubView");
  if (key.size() > MaxKey) key.resize(MaxKey);
  return key;
}

void TSubviewEditDialog::WriteToResourceFile() {
  const std::string key = KeyToWrite();
  const std::string name = AskResourceFileName();
  // An empty name ends the command before any copy of the subview is made.
  if (name.empty()) return;
  std::unique_ptr<tv::TView> result = MakeResult();
  if (result == nullptr) return;
  tv::TMemoryStream image;
  image.Put(result.get());
  PutInResourceFile(name, key, image.Bytes());
}

void TSubviewEditDialog::WriteToSourceFile() {
  const std::string key = KeyToWrite();
  std::unique_ptr<tv::TView> result = MakeResult();
  if (result == nullptr) return;
  // The function passed on refers to the local result and key, so it must run before this method
  // returns and must not be kept.
  AskAndWriteSourceFile("*.SUB", hiWriteSubviewSource,
                        [&](sourcegen::TSourceWriter& out, const sourcegen::TSourceTables& tables) {
                          sourcegen::WriteSubview(out, *result, key, sourcegen::gpCode, tables);
                        });
}

// ---- events ----

void TSubviewEditDialog::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evMouseDown && LocalMenuOnRightClick(*this, event, app::lmSubview)) return;
  // The event is cleared even when no view is current, so the inherited handler never sees Enter.
  if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEnter) {
    // Enter goes to the subview only, never to a default button.
    if (Current != nullptr) Current->HandleEvent(event);
    ClearEvent(event);
    return;
  }
  if (event.What == tv::evCommand) {
    // Before the subview sees them: a pasted dialog would take them for itself.
    const uint16_t command = event.Message.Command;
    // Commands count as handled unless a case says otherwise; a handled one is cleared and goes no
    // further, any other passes to the inherited handler.
    bool handled = true;
    switch (command) {
      case dialog::cmDeleteItem:
        DeleteSubview();
        break;
      case tv::cmCopy:
      case tv::cmCut:
        CopySubview(command == tv::cmCut);
        break;
      case tv::cmPaste:
        PasteDialog();
        break;
      case app::cmWriteResource:
        WriteToResourceFile();
        break;
      case app::cmWriteSource:
        WriteToSourceFile();
        break;
      case dialog::cmLocalMenu:
        ExecLocalMenu(app::lmSubview, MakeGlobal({10, 6}));
        break;
      // The empty case still clears the event, whether or not there is a subview. The cut and copy
      // query below is cleared only while there is one.
      case app::cmQueryClipboard:
        break;
      case app::cmQueryCutCopy:
        handled = Subview != nullptr;
        break;
      default:
        handled =
            std::find(std::begin(dialog::NewControlCommands), std::end(dialog::NewControlCommands),
                      command) != std::end(dialog::NewControlCommands);
        // The command is used up even when the control is refused because the window already has a
        // subview.
        if (handled) dialog::InsertNewControl(*this, command);
        break;
    }
    if (handled) {
      ClearEvent(event);
      return;
    }
  }
  TSubviewEditDialogBase::HandleEvent(event);
}

// ---- registration ----

tv::TStreamRec& SubviewEditDialogRec() {
  // Built on the first call, so it does not depend on the order in which static objects of
  // different source files are set up. Each call returns the same record.
  static tv::TStreamRec rec =
      tv::MakeViewStreamRec<TSubviewEditDialog>(streams::otSubviewEditDialog);
  return rec;
}

void RegisterSubviewDesigner() {
  tv::ReplaceRegistration(SubviewEditDialogRec());
  RegisterDesigner(rkSubview, ResourceDesigner("SubEditDlg"));
}

}  // namespace korm::designers::subview
