// The Mouse options dialog and its double-click test text.
#include "app/options/mouse_dialog.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/options/option_dialogs.hpp"
#include "streams/object_types.hpp"
#include "tv/event_queue.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Lets the user try a double-click speed while choosing it. Each change of the scroll bar goes
// straight to tv::TEventQueue::DoubleDelay, and the text flips its colour when a double click
// arrives. ExecuteMouseOptions remembers the interval beforehand and restores it unless the dialog
// ends with cmOk, whereas the button swap travels through the data record and is taken over only
// on cmOk.
void TDoubleClickText::Draw() {
  const uint8_t color = uint8_t(GetColor(Highlighted ? 2 : 1));
  std::vector<tv::TTextLine> lines = tv::BreakText(GetText(), Size.X, Size.Y);
  tv::TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', color, Size.X);
    if (size_t(y) < lines.size()) {
      const tv::TTextLine& line = lines[size_t(y)];
      // A centred line starts at half the spare width: 27 characters in a width of 31 start at
      // column 2.
      int x = line.Centred ? std::max(0, (Size.X - int(line.Text.size())) / 2) : 0;
      b.MoveStr(x, line.Text, color, Size.X - x);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

tv::TPalette TDoubleClickText::GetPalette() const {
  static constexpr char p[] = "\x06\x08";
  return tv::TPalette(p, 2);
}

void TDoubleClickText::HandleEvent(tv::TEvent& event) {
  TDoubleClickTextBase::HandleEvent(event);
  if (event.What == tv::evMouseDown && event.Mouse.Double && MouseInView(event.Mouse.Where)) {
    Highlighted = !Highlighted;
    DrawView();
    ClearEvent(event);
  }
}

void TMouseDialog::Awaken() {
  TMouseDialogBase::Awaken();
  if (ScrollBar != nullptr) ScrollBar->SetValue(tv::TEventQueue::DoubleDelay);
}

void TMouseDialog::HandleEvent(tv::TEvent& event) {
  TMouseDialogBase::HandleEvent(event);
  // Other scroll bars send the same broadcast, so InfoPtr must point to this dialog's own bar.
  if (event.What == tv::evBroadcast && event.Message.Command == tv::cmScrollBarChanged &&
      ScrollBar != nullptr && event.Message.InfoPtr == ScrollBar)
    tv::TEventQueue::DoubleDelay = uint16_t(std::max<int>(ScrollBar->Value, 0));
}

namespace {

tv::TStreamRec RDoubleClickText =
    tv::MakeViewStreamRec<TDoubleClickText>(streams::otDoubleClickText);
tv::TStreamRec RMouseDialog = tv::MakeViewStreamRec<TMouseDialog>(streams::otMouseDialog);

}  // namespace

void RegisterOptionsDialogs() {
  // Must run before the Mouse dialog is loaded, or its stream types would not create these
  // classes.
  tv::ReplaceRegistration(RDoubleClickText);
  tv::ReplaceRegistration(RMouseDialog);
}

uint16_t ExecuteMouseOptions(TStateHost& host, TOptions& options) {
  const uint16_t startDelay = tv::TEventQueue::DoubleDelay;
  TDialogRecord rec;
  rec.PutWord(0, tv::TEventQueue::MouseReverse ? 1 : 0);
  const uint16_t result = ExecuteOptionDialog(host, "MouseSettingsDlg", rec);
  if (result == tv::cmOk) {
    tv::TEventQueue::MouseReverse = rec.Word(0) != 0;
  } else {
    tv::TEventQueue::DoubleDelay = startDelay;
  }
  // Filled from the queue after either outcome, so the options match what is in force even after a
  // cancel.
  options.MouseReverse = tv::TEventQueue::MouseReverse;
  options.DoubleDelay = tv::TEventQueue::DoubleDelay;
  return result;
}

}  // namespace korm::app
