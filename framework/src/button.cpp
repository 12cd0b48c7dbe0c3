// The push button: drawing with its shadow, the default-button protocol, mouse
// presses and hot keys.
#include "tv/button.hpp"

#include "controls_keys.hpp"
#include "tv/group.hpp"

namespace tv {

using controls::IsHotKey;

// Turns a mouse press, a hot key, the space bar or a cmDefault broadcast into the button's
// command; all of them end in Press. The disabled state mirrors whether the command is enabled,
// first set on construction or loading and then kept in step by cmCommandSetChanged. The default
// role moves between buttons by broadcast: a button that gains the focus grabs it from the
// bfDefault button and releases it when the focus leaves.
TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(title.substr(0, 255)),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

TButton::TButton(TStream& s) : TView(s) {
  Title = s.ReadStr();
  Command = s.ReadWord();
  Flags = s.ReadByte();
  AmDefault = s.ReadBool();
  // The disabled bit follows the running program, not the file.
  if (CommandEnabled(Command))
    State &= ~sfDisabled;
  else
    State |= sfDisabled;
}

void TButton::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Title);
  s.WriteWord(Command);
  s.WriteByte(Flags);
  s.WriteBool(AmDefault);
}

TPalette TButton::GetPalette() const {
  static constexpr char p[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
  return TPalette(p, 8);
}

void TButton::Draw() {
  DrawState(false);
}

void TButton::DrawState(bool down) {
  // The low byte colours the face and plain title text, the high byte the title's marked shortcut.
  uint16_t cButton = GetColor(0x0501);
  if (State & sfDisabled) {
    cButton = GetColor(0x0404);
  } else if (State & sfActive) {
    if (State & sfSelected)
      cButton = GetColor(0x0703);
    else if (AmDefault)
      cButton = GetColor(0x0602);
  }
  const uint8_t cShadow = uint8_t(GetColor(8));
  // The last column and the last row belong to the shadow, so the face is one cell smaller each
  // way.
  const int s = Size.X - 1;
  const int titleRow = Size.Y / 2 - 1;
  char bottom = ' ';
  TDrawBuffer b;
  for (int y = 0; y <= Size.Y - 2; ++y) {
    b.MoveChar(0, ' ', uint8_t(cButton), Size.X);
    b.PutAttribute(0, cShadow);
    int i;
    // A pressed button moves one cell to the right over its shadow: column 1 turns to shadow, the
    // right-hand shadow disappears and the title starts one cell later.
    if (down) {
      b.PutAttribute(1, cShadow);
      bottom = ' ';
      i = 2;
    } else {
      b.PutAttribute(s, cShadow);
      b.PutChar(s, y == 0 ? '\xDC' : '\xDB');
      bottom = '\xDF';
      i = 1;
    }
    if (y == titleRow && !Title.empty()) {
      int l = 1;
      // Centres the title on the face, but not before offset 1. With a width of 10 and "O~K~", s
      // is 9 and the text length 2, so l is (9 - 2 - 1) / 2 = 3 and the title starts in column 4
      // when up.
      if ((Flags & bfLeftJust) == 0) l = std::max(1, (s - CStrLen(Title) - 1) / 2);
      b.MoveCStr(i + l, Title, cButton);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  if (Size.Y >= 1) {
    b.MoveChar(0, ' ', cShadow, 2);
    b.MoveChar(2, bottom, cShadow, s - 1);
    WriteLine(0, Size.Y - 1, Size.X, 1, b);
  }
}

void TButton::HandleEvent(TEvent& event) {
  TRect clickRect = GetExtent();
  // Leaves out the blank left column and the shadow, so that a click there is swallowed below
  // without pressing the button.
  ++clickRect.A.X;
  --clickRect.B.X;
  --clickRect.B.Y;
  if (event.What == evMouseDown && !clickRect.Contains(MakeLocal(event.Mouse.Where)))
    ClearEvent(event);
  // Without bfGrabFocus the event skips TView's handling.
  if (Flags & bfGrabFocus) TView::HandleEvent(event);

  switch (event.What) {
    case evMouseDown: {
      if ((State & sfDisabled) == 0) {
        // The pressed face is drawn one cell further right, so the tracked area grows to match it.
        ++clickRect.B.X;
        bool down = false;
        do {
          bool inside = clickRect.Contains(MakeLocal(event.Mouse.Where));
          if (down != inside) {
            down = inside;
            DrawState(down);
          }
        } while (MouseEvent(event, evMouseMove));
        // Only a release inside the area presses; dragging out before letting go cancels.
        if (down) {
          Press();
          DrawState(false);
        }
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      // A letter without Alt counts as a hot key only after the focused view has had its chance to
      // take it as text.
      bool plain = Owner != nullptr && Owner->Phase == TPhase::PostProcess;
      bool space = (State & sfFocused) && event.KeyDown.CharCode() == ' ' && !event.KeyDown.Pasted;
      if ((State & sfDisabled) == 0 && (IsHotKey(event, Title, plain) || space)) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && (State & sfDisabled) == 0) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the bfDefault button reacts, giving the role up on a grab and taking it back on a
          // release.
          if (Flags & bfDefault) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          // Equality here means the two disagree, as disabled is compared with enabled.
          if (((State & sfDisabled) != 0) == CommandEnabled(Command)) {
            SetState(sfDisabled, !CommandEnabled(Command));
            DrawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::MakeDefault(bool enable) {
  // The bfDefault button gets and loses the role through the broadcasts alone, not through its own
  // focus.
  if (Flags & bfDefault) return;
  if (Owner != nullptr)
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::Press() {
  if (Owner == nullptr) return;
  TView* owner = Owner;
  // Sent before the command, so input histories can record their text before the command is acted
  // on.
  Message(owner, evBroadcast, cmRecordHistory, nullptr);
  // A broadcast reaches the owner's views at once, while a command is queued and handled on a
  // later pass through the event loop.
  if (Flags & bfBroadCast) {
    Message(owner, evBroadcast, Command, this);
  } else {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = Command;
    e.Message.InfoPtr = this;
    PutEvent(e);
  }
}

TStreamRec RButton = MakeViewStreamRec<TButton>(12);

}  // namespace tv
