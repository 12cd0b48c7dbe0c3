// The string list designer window, its list, the string dialogs and the undo
// actions.
#include "designers/string_list/string_designer.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "constants/constant_table.hpp"
#include "constants/ui/active_tables.hpp"
#include "constants/ui/number_field.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/common/local_menu.hpp"
#include "designers/common/resource_kind.hpp"
#include "designers/common/write_to_file.hpp"
#include "sourcegen/source_writer.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "streams/object_types.hpp"
#include "tv/desktop.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/msgbox.hpp"
#include "tv/param_text.hpp"
#include "tv/program.hpp"
#include "tv/string_field.hpp"
#include "tv/view_registration.hpp"

namespace korm::designers {

namespace {

using ids::msgDuplicatedKey;
using ids::msgDuplicateInList;
using ids::msgLoseChanges;
using ids::msgOutOfMemory;

// Posts a command to the program's event queue.
void PostCommand(uint16_t command, void* info = nullptr) {
  if (tv::TProgram::Application == nullptr) return;
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = command;
  e.Message.InfoPtr = info;
  tv::TProgram::Application->PutEvent(e);
}

// Runs a dialog of the program's resources with data (may be null); cmCancel
// when the resource is missing (LoadResource has said so).
uint16_t ExecuteResource(std::string_view key, void* data) {
  auto dialog = app::Services().LoadResourceAs<tv::TDialog>(key);
  if (dialog == nullptr || tv::TProgram::Application == nullptr) return tv::cmCancel;
  // release passes the dialog to ExecuteDialog, so nothing here may touch it after the call.
  // RunEntryDialog, which still needs its dialog afterwards, uses ExecView instead.
  return tv::TProgram::Application->ExecuteDialog(dialog.release(), data);
}

// An input line's data record: a length byte and up to 255 characters.
struct TLineData {
  uint8_t Bytes[256] = {};
  explicit TLineData(std::string_view text = {}) { Set(text); }
  void Set(std::string_view text) { tv::PutStringField(Bytes, text, 255); }
  std::string Get() const { return tv::GetStringField(Bytes, 255); }
};

// The record of "SelRangeDlg": two input lines of at most 5 characters.
struct TRangeRec {
  // Six bytes are a length byte and five characters, enough for the largest key, 65535. The limit
  // of 5 in PutLine and GetLine must stay one below the array size, or text would run past the
  // field.
  uint8_t Min[6] = {};
  uint8_t Max[6] = {};
};

void PutLine(uint8_t* field, std::string_view text) {
  tv::PutStringField(field, text, 5);
}

std::string GetLine(const uint8_t* field) {
  return tv::GetStringField(field, 5);
}

std::string TooLargeText(const TStringTableSize& size) {
  return tv::FormatStr(
      "\x03"
      "This string table cannot be stored: its strings need %d bytes (at most 65535) in %d "
      "index records (at most 1000).",
      {int32_t(size.StringBytes), int32_t(size.IndexRecords)});
}

}  // namespace

// ---- the list ----

TStringEntryCollection* TStringListBox::Entries() const {
  return dynamic_cast<TStringEntryCollection*>(List());
}

// Key 42 with the string "Open" gives four spaces, "42", the bar, a space and "Open": eight
// columns before the string. With maxLen 10 the row is cut after "Op". A row outside the table, or
// a list without a table, gives an empty text.
std::string TStringListBox::GetText(int item, int maxLen) {
  TStringEntryCollection* entries = Entries();
  if (entries == nullptr || item < 0 || item >= entries->Count()) return {};
  const TStringEntry& e = entries->At(item);
  std::string key = std::to_string(e.Key);
  std::string text = std::string(6 - std::min<size_t>(key.size(), 6), ' ') + key + "\xB3 " + e.Text;
  // A negative width has to become 0 before the cast to size_t, which would turn it into a huge
  // limit and leave the row uncut.
  if (maxLen < 0) maxLen = 0;
  if (text.size() > size_t(maxLen)) text.resize(size_t(maxLen));
  return text;
}

void TStringListBox::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evKeyDown &&
      (event.KeyDown.KeyCode == tv::kbIns || event.KeyDown.KeyCode == tv::kbDel)) {
    tv::TEvent post;
    post.What = tv::evCommand;
    post.Message.Command = event.KeyDown.KeyCode == tv::kbIns ? cmStrNew : cmStrDelete;
    PutEvent(post);
    ClearEvent(event);
    return;
  }
  TStringListBoxBase::HandleEvent(event);
}

void TStringListBox::SelectItem(int) {
  tv::Message(Owner, tv::evBroadcast, tv::cmDefault, nullptr);
}

void TStringListBox::ShowEntries(TStringEntryCollection* entries, int focus) {
  if (List() != entries) {
    tv::TListBoxRec rec;
    rec.List = entries;
    TListBox::SetData(&rec);
  }
  int count = entries != nullptr ? entries->Count() : 0;
  SetRange(count);
  // An empty table skips the focus call, since std::clamp needs its lower bound not above the
  // upper one, and count - 1 would be -1. With three rows left, a focus of 3 lands on row 2, so
  // callers may pass the row of an entry just deleted.
  if (count > 0) FocusItemNum(std::clamp(focus, 0, count - 1));
  DrawView();
}

// ---- undo actions ----

TStringUndoAction::TStringUndoAction(TKind kind, TStringEditDialog& owner, TStringEntry entry,
                                     TStringEntry replacing)
    : Kind(kind), Owner(&owner), Entry(std::move(entry)), Replacing(std::move(replacing)) {}

// Entries are found by key, not by row, so it does not matter where rows have moved. Undoing an
// edit that turned key 5 into key 8 takes out 8 and puts 5 back; Redo takes out 5 and puts in 8.
void TStringUndoAction::Undo() {
  switch (Kind) {
    case akInsert:
      Owner->RemoveEntry(Entry.Key);
      break;
    case akDelete:
      Owner->InsertEntry(Entry);
      break;
    case akEdit:
      // When the edit kept the key, both entries have the same one, so the replacing entry must go
      // first: InsertEntry leaves a key that is present as it is.
      Owner->RemoveEntry(Replacing.Key);
      Owner->InsertEntry(Entry);
      break;
  }
  Undone = true;
}

void TStringUndoAction::Redo() {
  switch (Kind) {
    case akInsert:
      Owner->InsertEntry(Entry);
      break;
    case akDelete:
      Owner->RemoveEntry(Entry.Key);
      break;
    case akEdit:
      Owner->RemoveEntry(Entry.Key);
      Owner->InsertEntry(Replacing);
      break;
  }
  Undone = false;
}

// ---- the string dialogs ----

tv::TInputLine* TStringEntryDialog::KeyField() const {
  const auto& views = Subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (auto* line = dynamic_cast<tv::TInputLine*>(*it)) return line;
  return nullptr;
}

tv::TInputLine* TStringEntryDialog::TextField() const {
  const auto& views = Subviews();
  // The first input line found is the key field and is passed over. A dialog with one input line
  // therefore has no string field, and Commit takes an empty string.
  bool first = true;
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    auto* line = dynamic_cast<tv::TInputLine*>(*it);
    if (line == nullptr) continue;
    if (!first) return line;
    first = false;
  }
  return nullptr;
}

void TStringEntryDialog::SetData(const void* rec) {
  TStringEntryRec r;
  std::memcpy(&r, rec, sizeof r);
  Window = r.Window;
  Entries = r.Entries;
  Load(r.Index);
}

void TStringEntryDialog::GetData(void* rec) {
  TStringEntryRec r{Window, Entries, Index};
  std::memcpy(rec, &r, sizeof r);
}

void TStringEntryDialog::Load(int index) {
  if (Entries != nullptr && index >= 0 && index < Entries->Count()) {
    Entry = Entries->At(index);
    Index = index;
  } else {
    Entry.reset();
    Index = -1;
  }
  if (tv::TInputLine* key = KeyField())
    key->SetText(Entry ? std::to_string(Entry->Key) : std::string("0"));
  if (tv::TInputLine* text = TextField()) text->SetText(Entry ? Entry->Text : std::string());
  if (tv::TInputLine* key = KeyField()) key->Select();
}

// The checks come before the first change, so a refused commit leaves the table as it was. An
// accepted one takes out the old entry, if there is one, puts the new one in at its sorted place,
// and records the change for undo when a window is set.
bool TStringEntryDialog::Commit() {
  if (Entries == nullptr) return true;
  tv::TInputLine* keyField = KeyField();
  tv::TInputLine* textField = TextField();
  // A key that is no number is refused; the field keeps it.
  const std::optional<uint16_t> key =
      keyField != nullptr ? constants::ReadNumberField(*keyField) : uint16_t(0);
  if (!key) return false;
  TStringEntry entry{*key, textField != nullptr ? textField->Data : std::string()};
  // The entry's own key does not count as a duplicate: keeping 7 as 7 passes although the table
  // holds 7, while changing 7 to 9 is refused when 9 is there. A new string has no key of its own,
  // so its key is looked up in any case.
  if ((!Entry || entry.Key != Entry->Key) && IndexOfKey(*Entries, entry.Key) >= 0) {
    app::Services().Message(msgDuplicatedKey, app::mfErrorOk, {int32_t(entry.Key)});
    return false;
  }
  std::unique_ptr<TStringUndoAction> action;
  if (Entry) {
    int at = IndexOfKey(*Entries, Entry->Key);
    if (at >= 0) Entries->AtFree(at);
    // The action copies the old value from Entry, so it has to be made before Entry is overwritten
    // below.
    if (Window != nullptr)
      action =
          std::make_unique<TStringUndoAction>(TStringUndoAction::akEdit, *Window, *Entry, entry);
  } else if (Window != nullptr) {
    action = std::make_unique<TStringUndoAction>(TStringUndoAction::akInsert, *Window, entry);
  }
  int at;
  // The old entry is gone and duplicates were refused, so the key is absent and Search sets at to
  // the place that keeps the table sorted. A changed key can move the entry to another row.
  Entries->Search(entry.Key, at);
  Entries->AtInsert(at, entry);
  // From here on the dialog edits a stored entry, even if it was opened for a new string; a
  // further Commit replaces that entry instead of adding a second one.
  Entry = std::move(entry);
  Index = at;
  if (Window != nullptr) {
    Window->Modified = true;
    Window->ShowEntries(at);
  }
  undo::PushUndo(std::move(action));
  return true;
}

void TStringEntryDialog::MoveBy(int delta) {
  // The window's list clamps the row, and its Focused is taken over so that list and dialog agree.
  // On row 4 of rows 0 to 4 a delta of 1 asks for 5, the list stays on 4, and row 4 is loaded
  // again. Without a window the clamp below does the same.
  int row = Index + delta;
  if (Window != nullptr) {
    Window->ShowEntries(row);
    if (TStringListBox* list = Window->StringList()) row = list->Focused;
  }
  if (Entries != nullptr && Entries->Count() > 0) Load(std::clamp(row, 0, Entries->Count() - 1));
}

void TStringEntryDialog::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evKeyDown &&
      (event.KeyDown.KeyCode == tv::kbUp || event.KeyDown.KeyCode == tv::kbDown) &&
      (event.KeyDown.ShiftState & (tv::kbLeftShift | tv::kbRightShift)) != 0) {
    int delta = event.KeyDown.KeyCode == tv::kbDown ? 1 : -1;
    ClearEvent(event);
    if (Commit()) MoveBy(delta);
    return;
  }
  if (event.What == tv::evCommand) {
    switch (event.Message.Command) {
      case tv::cmOk:
        // Clearing the event keeps the base class from ending the dialog; after a successful
        // commit the event goes on to it and the dialog can close with cmOk.
        if (!Commit()) {
          ClearEvent(event);
          return;
        }
        break;
      case cmStrNext:
      case cmStrPrev: {
        int delta = event.Message.Command == cmStrNext ? 1 : -1;
        ClearEvent(event);
        if (Commit()) MoveBy(delta);
        return;
      }
      // Nothing is committed here: the text in the fields is dropped, but strings committed
      // earlier with Next or Prev stay in the table.
      case tv::cmUndo:
        ClearEvent(event);
        EndModal(tv::cmCancel);
        return;
      default:
        break;
    }
  }
  TStringEntryDialogBase::HandleEvent(event);
}

// ---- the window ----

TStringEditDialog::TStringEditDialog(tv::TStream& s) : TDesignerWindow(s) {}

TStringEditDialog::~TStringEditDialog() {
  // The designer's actions refer to this window: they go before it does.
  OwnUndo.Release();
  // The list lets go of the table before the table goes; the list itself
  // lives until the group frees its subviews.
  if (TStringListBox* list = StringList()) list->ShowEntries(nullptr, 0);
}

void TStringEditDialog::SetData(const void* rec) {
  const TDesignerRec r = ReadDesignerRec(rec);
  ResourceKey = RecordKey(r);
  Entries = NewStringTable();
  if (r.Source != nullptr) ReadTable(*r.Source);
  Modified = false;
  ShowEntries(0);
}

void TStringEditDialog::ReadTable(tv::TStream& s) {
  const tv::TRect box = tv::CentredBoxBounds(60, 10);
  auto ask = [&](const std::string& oldText, const std::string& newText) {
    return tv::MessageBoxRect(box, app::Services().MessageText(msgDuplicateInList),
                              std::vector<tv::TFormatArg>{oldText, newText},
                              tv::mfWarning | tv::mfYesButton | tv::mfNoButton) == tv::cmYes;
  };
  TReadResult result = ReadStringTable(s, *Entries, ask);
  bool lowMemory = tv::TProgram::Application != nullptr && tv::TProgram::Application->LowMemory();
  if (result == TReadResult::Damaged) {
    tv::MessageBox(
        "\x03"
        "This string table is damaged and cannot be edited.",
        tv::mfError | tv::mfOKButton);
  } else if (result == TReadResult::TooMany) {
    tv::MessageBox(tv::FormatStr("\x03"
                                 "This string table holds more than %d strings and cannot be "
                                 "edited.",
                                 {int32_t(tv::MaxCollectionSize)}),
                   tv::mfError | tv::mfOKButton);
  } else if (lowMemory) {
    app::Services().Message(msgOutOfMemory, app::mfErrorOk);
  }
  // The stored resource stays as it is; the designer closes without a change.
  if (s.Status != tv::stOk) s.Reset();
  // SetData is still running at this point, so the window is not closed directly but through the
  // queue. A Turbo Vision window takes a cmClose that carries its own address as meant for itself.
  if (result != TReadResult::Ok || lowMemory) PostCommand(tv::cmClose, this);
}

void TStringEditDialog::GetData(void* rec) {
  PutDesignerResult(rec, MakeResult());
}

std::unique_ptr<tv::TStrListMaker> TStringEditDialog::MakeResult() {
  TStringTableSize size = MeasureStringTable(*Entries);
  if (!size.Fits()) {
    tv::MessageBox(TooLargeText(size), tv::mfError | tv::mfOKButton);
    return nullptr;
  }
  return MakeStringList(*Entries);
}

bool TStringEditDialog::Valid(uint16_t command) {
  if (command == tv::cmOk) {
    // The size is tested while the window is still open, so the user can shorten the table;
    // otherwise GetData would hand back null after the window had ended.
    TStringTableSize size = MeasureStringTable(*Entries);
    if (!size.Fits()) {
      tv::MessageBox(TooLargeText(size), tv::mfError | tv::mfOKButton);
      return false;
    }
  } else if (command == tv::cmCancel) {
    if (Modified)
      return app::Services().Message(msgLoseChanges, app::mfConfirmYesNoCancel) == tv::cmYes;
    return true;
  }
  return TStringEditDialogBase::Valid(command);
}

void TStringEditDialog::SetState(uint16_t aState, bool enable) {
  TStringEditDialogBase::SetState(aState, enable);
  // aState may carry several flags, hence the bit test. The clipboard and write commands go on
  // when this window becomes selected and off when it loses the selection.
  if ((aState & tv::sfSelected) != 0) {
    tv::TCommandSet clipboard{tv::cmCopy, tv::cmCut, tv::cmPaste};
    SetCmdState(clipboard, enable);
    designers::SetWriteCommands(enable);
  }
}

void TStringEditDialog::ShowEntries(int focus) {
  if (TStringListBox* list = StringList()) list->ShowEntries(Entries.get(), focus);
}

void TStringEditDialog::InsertEntry(const TStringEntry& entry) {
  int at;
  // Search sets at in both cases: to the row of the key, or to the place where it belongs. An
  // entry whose key is already present is left as it is, and the focus goes to it.
  if (!Entries->Search(entry.Key, at)) Entries->AtInsert(at, entry);
  Modified = true;
  ShowEntries(at);
}

void TStringEditDialog::RemoveEntry(uint16_t key) {
  int at;
  if (Entries->Search(key, at)) Entries->AtFree(at);
  Modified = true;
  ShowEntries(at);
}

void TStringEditDialog::ClearHistory() {
  // The actions describe single entries and count on the table they left. Cutting a range or
  // pasting is not recorded as an action, so older actions would no longer match and both stacks
  // are emptied. The commands are refreshed last, when the stacks are empty.
  undo::TUndoStacks& stacks = undo::UndoStacks();
  stacks.UndoTop.reset();
  stacks.RedoTop.reset();
  undo::UpdateUndoCommands();
}

void TStringEditDialog::HandleEvent(tv::TEvent& event) {
  if (LocalMenuOnRightClick(*this, event, app::lmString)) return;
  TStringEditDialogBase::HandleEvent(event);
  if (event.What != tv::evCommand) return;
  switch (event.Message.Command) {
    case cmStrNew:
      NewString();
      break;
    case cmStrEdit:
      EditString();
      break;
    case cmStrDelete:
      DeleteString();
      break;
    case cmStrOptimize:
      Optimize();
      break;
    case tv::cmCopy:
      CopyRange(false);
      break;
    case tv::cmCut:
      CopyRange(true);
      break;
    case tv::cmPaste:
      Paste();
      break;
    case app::cmWriteResource:
      WriteToResourceFile();
      break;
    case app::cmWriteSource:
      WriteToSourceFile();
      break;
    case cmLocalMenu:
      ExecLocalMenu(app::lmString, MakeGlobal({10, 6}));
      break;
    // The two queries are answered by the clearing at the end: a cleared event means yes. An empty
    // table leaves cmQueryCutCopy uncleared, since there is nothing to cut or copy.
    case app::cmQueryClipboard:
      break;
    case app::cmQueryCutCopy:
      if (Entries->Count() == 0) return;
      break;
    default:
      return;
  }
  ClearEvent(event);
}

void TStringEditDialog::RunEntryDialog(std::string_view key, int index) {
  auto dialog = app::Services().LoadResourceAs<TStringEntryDialog>(key);
  if (dialog == nullptr || tv::TProgram::Application == nullptr) return;
  TStringEntryRec rec{this, Entries.get(), index};
  dialog->SetData(&rec);
  // ExecView runs the dialog without taking it over, so Index can still be read below; the
  // unique_ptr frees it at the end. The dialog works on the table itself, so cancelling does not
  // take back what Next or Prev has committed.
  uint16_t result = tv::TProgram::Application->Desktop->ExecView(dialog.get());
  if (result == tv::cmOk) {
    Modified = true;
    ShowEntries(dialog->Index);
    Redraw();
  }
}

void TStringEditDialog::NewString() {
  RunEntryDialog("NewStrDlg", -1);
}

void TStringEditDialog::EditString() {
  TStringListBox* list = StringList();
  if (Entries->Count() == 0 || list == nullptr) return;
  RunEntryDialog("EditStrDlg", std::clamp<int>(list->Focused, 0, Entries->Count() - 1));
}

void TStringEditDialog::DeleteString() {
  TStringListBox* list = StringList();
  if (Entries->Count() == 0 || list == nullptr) return;
  int at = std::clamp<int>(list->Focused, 0, Entries->Count() - 1);
  TStringEntry entry = Entries->AtTake(at);
  undo::PushUndo(
      std::make_unique<TStringUndoAction>(TStringUndoAction::akDelete, *this, std::move(entry)));
  Modified = true;
  ShowEntries(at);
}

void TStringEditDialog::Optimize() {
  // The focus is kept by row number, so another string can stand there afterwards; if the table
  // has become shorter, the list clamps the row.
  int focus = StringList() != nullptr ? StringList()->Focused : 0;
  OptimizeStringTable(*Entries);
  Modified = true;
  ShowEntries(focus);
}

void TStringEditDialog::CopyRange(bool cut) {
  std::string description = "StrTable";
  if (tv::InputBox("Description", "~D~escription", description, 30) == tv::cmCancel) return;
  TRangeRec range;
  PutLine(range.Min, "0");
  PutLine(range.Max, "65535");
  uint16_t min = 0, max = 0;
  // Until both ends are numbers: the dialog shows again with what was typed.
  for (;;) {
    if (ExecuteResource("SelRangeDlg", &range) == tv::cmCancel) return;
    const std::string minText = GetLine(range.Min), maxText = GetLine(range.Max);
    // The lower end is tested first, the upper one when the lower is a number, so one wrong text
    // is reported per round. Leaving the loop means that both calls succeeded and min and max are
    // set.
    const std::string* wrong = !constants::NumberFieldValue(minText, min)   ? &minText
                               : !constants::NumberFieldValue(maxText, max) ? &maxText
                                                                            : nullptr;
    if (wrong == nullptr) break;
    constants::ReportNotANumber(*wrong);
  }
  app::Services().AddToClipboard(CopyKeyRange(*Entries, min, max), description);
  if (!cut) return;
  RemoveKeyRange(*Entries, min, max);
  ClearHistory();
  Modified = true;
  ShowEntries(StringList() != nullptr ? StringList()->Focused : 0);
}

void TStringEditDialog::Paste() {
  std::optional<app::TPasteChoice> chosen =
      app::Services().SelectClipboardEntry(PasteTypes(rkStringList));
  auto* from = chosen ? dynamic_cast<const TStringEntryCollection*>(chosen->Object) : nullptr;
  if (from == nullptr) return;
  uint16_t what = 0;  // Replace
  if (ExecuteResource("WhatToDoDlg", &what) == tv::cmCancel) return;
  auto ask = [](const std::string& oldText, const std::string& newText) {
    auto dialog = app::Services().LoadResourceAs<tv::TDialog>("ConfirmChangeStr");
    if (dialog == nullptr || tv::TProgram::Application == nullptr) return TPasteAnswer::Cancel;
    // The question names both strings; its parameter text cannot carry texts,
    // so a static text with the question filled in takes its place.
    auto* question = dynamic_cast<tv::TParamText*>(dialog->FirstThat(
        [](tv::TView* v) { return dynamic_cast<tv::TParamText*>(v) != nullptr; }));
    if (question != nullptr) {
      auto* text = new tv::TStaticText(question->GetBounds(),
                                       tv::FormatStr(question->Text, {oldText, newText}));
      // The new text goes in before the old one is removed, which fixes its place; the dialog then
      // owns it. Delete takes the old view out of the dialog without freeing it, hence the delete
      // that follows.
      dialog->InsertBefore(text, question);
      dialog->Delete(question);
      delete question;
    }
    switch (tv::TProgram::Application->ExecuteDialog(dialog.release(), nullptr)) {
      case tv::cmOk:
        return TPasteAnswer::YesToAll;
      case tv::cmYes:
        return TPasteAnswer::Yes;
      case tv::cmNo:
        return TPasteAnswer::No;
      default:
        return TPasteAnswer::Cancel;
    }
  };
  // The value 1 keeps the string in the table, 2 asks, and 0 or another value replaces.
  TDuplicateChoice choice = what == 1
                                ? TDuplicateChoice::Keep
                                : (what == 2 ? TDuplicateChoice::Ask : TDuplicateChoice::Replace);
  // A cancelled paste still leaves the strings pasted before it, so the steps below run in either
  // case.
  PasteEntries(*Entries, *from, choice, ask);
  ShowEntries(StringList() != nullptr ? StringList()->Focused : 0);
  ClearHistory();
  Modified = true;
}

void TStringEditDialog::WriteToResourceFile() {
  std::string key = ResourceKey.value_or("Strings");
  if (tv::InputBox("Resource Key", "~K~ey", key, 30) == tv::cmCancel) return;
  const std::string name = AskResourceFileName();
  if (name.empty()) return;
  std::unique_ptr<tv::TStrListMaker> maker = MakeResult();
  if (maker == nullptr) return;

  // The record with its ObjType, written here: whether 52 writes string lists
  // in the registry does not matter.
  tv::TMemoryStream image;
  image.WriteWord(52);
  maker->Store(image);

  PutInResourceFile(name, key, image.Bytes());
}

void TStringEditDialog::WriteToSourceFile() {
  std::string key = ResourceKey.value_or("Strings");
  const std::string name = AskSourceFileName("*.STR", hiWriteObjectToSource);
  if (name.empty()) return;
  uint16_t what = 0;
  if (ExecuteResource("GenStrOptDlg", &what) == tv::cmCancel) return;
  static constexpr uint16_t keyChoices[] = {sourcegen::skHelpCtxNames, sourcegen::skDecimal,
                                            sourcegen::skHexadecimal};
  // A choice of 0 selects the help context names and 1 decimal keys; min holds larger values at
  // the last entry, hexadecimal. gpCode is added in each case.
  const uint16_t options = uint16_t(keyChoices[std::min<uint16_t>(what, 2)] | sourcegen::gpCode);
  WriteSourceFile(name, [&](sourcegen::TSourceWriter& out, const sourcegen::TSourceTables& tables) {
    sourcegen::WriteStringList(out, *Entries, key, options, tables);
  });
}

// ---- registration ----

tv::TStreamRec& StringEditDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStringEditDialog>(streams::otStringEditDialog);
  return rec;
}

tv::TStreamRec& StringListBoxRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStringListBox>(streams::otStringListBox);
  return rec;
}

tv::TStreamRec& StringEntryDialogRec() {
  static tv::TStreamRec rec =
      tv::MakeViewStreamRec<TStringEntryDialog>(streams::otStringEntryDialog);
  return rec;
}

void RegisterStringListDesigner() {
  // Once these records are in force, a stored dialog with one of these types loads as the
  // designer's class; RunEntryDialog depends on that when it asks for a TStringEntryDialog.
  tv::ReplaceRegistration(StringEditDialogRec());
  tv::ReplaceRegistration(StringListBoxRec());
  tv::ReplaceRegistration(StringEntryDialogRec());
  TDesignerPlugin plugin = ResourceDesigner("StringEditDlg");
  plugin.StoredType = 52;  // the string list that loads what the maker stores
  RegisterDesigner(rkStringList, std::move(plugin));
}

}  // namespace korm::designers
