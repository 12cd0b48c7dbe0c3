// Copy and paste of the designed dialog and of single controls.
#include "designers/dialog/dialog_clipboard.hpp"

#include <memory>
#include <optional>

#include "app/services/clipboard.hpp"
#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "tv/program.hpp"

namespace korm::designers::dialog {

namespace {

// Moves whole dialogs and single controls between the designer and the clipboard as independent
// copies. Copying asks for a description, then stores a standard version of the object. Pasting a
// control reads the chosen entry back with its design-time class and hands it to the dialog.
// Pasting a dialog changes nothing in place: it posts a command carrying the entry and ends the
// current designer run.
constexpr uint16_t mfWarningYesNoCancel = 0x0000 | 0x0100 | 0x0200 | 0x0800;
constexpr size_t MaxDescription = 30;

// Asks for a description in the box the clipboard commands share; false when
// it was not left with OK.
bool AskDescription(std::string& text) {
  // A resource key, title or static text can exceed the box's limit, so it is cut first: 42
  // characters become the first 30.
  if (text.size() > MaxDescription) text.resize(MaxDescription);
  return app::Services().InputBox("Description", "~D~escription", text, MaxDescription) == tv::cmOk;
}

template <class T>
bool Is(TDesignControl& c) {
  return dynamic_cast<T*>(&c) != nullptr;
}

}  // namespace

// The first matching class decides the result. Classes with a text of their own use it and fall
// back to a fixed name when it is empty, so a button without a title gives "Button". A control of
// none of these classes gives an empty string.
std::string CopyText(TDesignControl& control) {
  auto textOr = [](const std::string& text, const char* name) {
    return text.empty() ? std::string(name) : text;
  };
  if (auto* b = dynamic_cast<TDesignButton*>(&control)) return textOr(b->Title, "Button");
  if (auto* l = dynamic_cast<TDesignLabel*>(&control)) return textOr(l->Text, "Label");
  if (auto* p = dynamic_cast<TDesignParamText*>(&control)) return textOr(p->Text, "ParamText");
  if (auto* t = dynamic_cast<TDesignStaticText*>(&control)) return textOr(t->Text, "StaticText");
  if (Is<TDesignInputLine>(control)) return "InputLine";
  if (Is<TDesignMemo>(control)) return "Memo";
  if (Is<TDesignCheckBoxes>(control)) return "CheckBoxes";
  if (Is<TDesignRadioButtons>(control)) return "RadioButtons";
  if (Is<TDesignMultiCheckBoxes>(control)) return "MultiCheckBoxes";
  if (Is<TDesignListBox>(control) || Is<TDesignSortedListBox>(control)) return "ListBox";
  return {};
}

void CopyDialogToClipboard(TDesignDialog& dialog) {
  // The resource key is preferred; a null or empty key falls back to the dialog's title.
  std::string description = dialog.ResourceKey != nullptr && !dialog.ResourceKey->empty()
                                ? *dialog.ResourceKey
                                : dialog.Title;
  if (!AskDescription(description)) return;
  if (std::unique_ptr<tv::TObject> copy = dialog.StandardCopy())
    app::Services().AddToClipboard(std::move(copy), description);
}

void PasteDialogFromClipboard(TDesignDialog& dialog) {
  if (app::Services().Message(ids::msgPasteDialog, mfWarningYesNoCancel) != tv::cmYes) return;
  std::optional<app::TPasteChoice> chosen =
      app::Services().SelectClipboardEntry(*app::TClipboardFilter::Dialogs().Types);
  if (!chosen || chosen->Object == nullptr || tv::TProgram::Application == nullptr) return;
  // The entry's own dialog: the resource manager designs a copy of it and
  // leaves it to the clipboard.
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = app::cmDesignDialog;
  // The cast is needed only because InfoPtr is not const; the receiver must neither change nor
  // free the entry.
  e.Message.InfoPtr = const_cast<tv::TObject*>(chosen->Object);
  tv::TProgram::Application->PutEvent(e);
  // PutEvent only stores the event, so this modal run has to end for the command to be handled
  // outside it.
  dialog.EndModal(cmPasteDialog);
}

void CopyControl(TDesignControl& control, bool cut) {
  std::string description = CopyText(control);
  if (AskDescription(description)) {
    // Written alone, the control's peers (label link, scroll bars, history
    // icon) go as none.
    if (std::unique_ptr<tv::TObject> copy = CopyThroughSwap(control.View(), TCopyTo::Standard))
      app::Services().AddToClipboard(std::move(copy), description);
  }
  if (cut) PostCommand(cmDeleteItem);
}

void CopySelectedControl(TDesignDialog& dialog, bool cut) {
  if (TDesignControl* selected = dialog.Selected()) CopyControl(*selected, cut);
}

void PasteControl(TDesignDialog& dialog) {
  // Checked before the selection list opens, so a dialog already holding 255 controls is refused
  // without asking for an entry.
  if (dialog.ControlCount >= MaxControls) {
    app::Services().Message(ids::msgTooManyControls, app::mfErrorOk);
    return;
  }
  std::optional<app::TPasteChoice> chosen =
      app::Services().SelectClipboardEntry(*app::TClipboardFilter::Controls().Types);
  if (!chosen || chosen->Object == nullptr) return;
  // The clipboard's entry is only read from, so it can be pasted again.
  std::unique_ptr<tv::TObject> read = CopyThroughSwap(*chosen->Object, TCopyTo::Design);
  auto* view = dynamic_cast<tv::TView*>(read.get());
  if (view == nullptr || AsDesignControl(view) == nullptr) return;
  // Ownership passes on only after both checks; until here an unsuitable object is still freed by
  // read on return.
  read.release();
  std::unique_ptr<tv::TView> control(view);
  control->Origin = {3, 3};
  // Stream says that the design values were already taken during the read above, unlike a control
  // built in code.
  dialog.InsertControl(std::move(control), TInsertFrom::Stream);
}

}  // namespace korm::designers::dialog
