// The menu views: the modal menu loop shared by bars and boxes, their drawing
// and geometry, popups at a point and the stream registration.
#include "tv/menu_view.hpp"

#include <algorithm>
#include <string_view>

#include "tv/commands.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"
#include "tv/status_line.hpp"

namespace tv {

namespace {

// Colour numbers of the menu palette: normal, disabled, hot letter, selected,
// selected disabled, selected hot letter.
constexpr char MenuPalette[] = "\x02\x03\x04\x05\x06\x07";
// Each value packs two palette entries: the low byte for plain text, the high byte for the hot
// letter. cNormal is entry 1 with hot letters in entry 3. The disabled pairs repeat one entry, so
// their hot letters do not stand out.
constexpr uint16_t cNormal = 0x0301, cSelect = 0x0604, cNormDisabled = 0x0202,
                   cSelDisabled = 0x0505;

// The letter (or digit) of an Alt key code, 0 for any other key.
char GetAltChar(uint16_t keyCode) {
  static constexpr std::string_view row1 = "QWERTYUIOP", row2 = "ASDFGHJKL", row3 = "ZXCVBNM",
                                    digits = "1234567890-=";
  // A nonzero low byte means that the key carries a character, so it is no Alt key. For 0x2100 the
  // scan code is 0x21, which is index 3 of row2 and gives F.
  if ((keyCode & 0xFF) != 0) return 0;
  unsigned scan = keyCode >> 8;
  if (scan >= 0x10 && scan < 0x10 + row1.size()) return row1[scan - 0x10];
  if (scan >= 0x1E && scan < 0x1E + row2.size()) return row2[scan - 0x1E];
  if (scan >= 0x2C && scan < 0x2C + row3.size()) return row3[scan - 0x2C];
  if (scan >= 0x78 && scan < 0x78 + digits.size()) return digits[scan - 0x78];
  return 0;
}

// The letter of a Ctrl key code (Ctrl+A is character 1), 0 for any other key.
char GetCtrlChar(uint16_t keyCode) {
  uint8_t c = uint8_t(keyCode & 0xFF);
  return (c >= 1 && c <= 26) ? char('A' + c - 1) : 0;
}

// Ctrl+E, X, S and D are the arrow keys in menus as everywhere else.
uint16_t CtrlToArrow(uint16_t keyCode) {
  // Only the character byte is compared; any other key is returned whole, scan code included.
  switch (keyCode & 0xFF) {
    case 0x05:
      return kbUp;
    case 0x18:
      return kbDown;
    case 0x13:
      return kbLeft;
    case 0x04:
      return kbRight;
    default:
      return keyCode;
  }
}

TEvent CommandEvent(uint16_t command) {
  TEvent e;
  e.What = evCommand;
  e.Message.Command = command;
  return e;
}

}  // namespace

// ---- TMenuView ----

TMenuView::TMenuView(const TRect& bounds, std::unique_ptr<TMenu> menu, TMenuView* parent)
    : TView(bounds), ParentMenu(parent), Menu(menu.get()), OwnedMenu(std::move(menu)) {
  // Members are initialised in the order of their declaration, so Menu must be declared before
  // OwnedMenu. The other way round, menu.get() would run after the move and yield null.
  Setup();
}

// The menu is only borrowed: OwnedMenu stays empty, and the caller must keep the menu alive as
// long as the view shows it.
TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TView(bounds), ParentMenu(parent), Menu(menu) {
  Setup();
}

TMenuView::TMenuView(TStream& s) : TView(s) {
  OwnedMenu = ReadMenuItemList(s);
  Menu = OwnedMenu.get();
}

TMenuView::~TMenuView() = default;

void TMenuView::Setup() {
  // Needed for cmCommandSetChanged, on which HandleEvent refreshes the disabled marks.
  EventMask |= evBroadcast;
}

// A borrowed menu is written out in full as well, so the view read back owns its own copy.
void TMenuView::Store(TStream& s) const {
  TView::Store(s);
  WriteMenuItemList(s, Menu);
}

void TMenuView::SetMenu(std::unique_ptr<TMenu> menu) {
  // Current points into the old menu, which the next assignment may free.
  Current = nullptr;
  OwnedMenu = std::move(menu);
  Menu = OwnedMenu.get();
}

void TMenuView::SetMenu(TMenu* menu) {
  Current = nullptr;
  // Passing the menu that the view already owns must not free it, since it is about to be shown.
  if (menu != OwnedMenu.get()) OwnedMenu.reset();
  Menu = menu;
}

// Gives up ownership and stops showing the menu. With a borrowed menu the result is null and the
// view keeps showing it.
std::unique_ptr<TMenu> TMenuView::TakeMenu() {
  Current = nullptr;
  if (Menu == OwnedMenu.get()) Menu = nullptr;
  return std::move(OwnedMenu);
}

TPalette TMenuView::GetPalette() const {
  return TPalette(MenuPalette, 6);
}

// The root of the chain answers Alt letters and hot keys for all open boxes, and creates their
// submenu views.
TMenuView* TMenuView::TopMenu() {
  TMenuView* p = this;
  while (p->ParentMenu != nullptr) p = p->ParentMenu;
  return p;
}

TMenuItem* TMenuView::FindItem(char ch) const {
  return Menu != nullptr ? FindHotLetter(*Menu, ch) : nullptr;
}

TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
  return Menu != nullptr ? FindKeyCode(*Menu, keyCode) : nullptr;
}

// The plain view has no item layout, so TrackMouse finds nothing here. Bars and boxes supply real
// rectangles that must agree with their Draw.
TRect TMenuView::GetItemRect(const TMenuItem*) const {
  return TRect(0, 0, 0, 0);
}

// The new box borrows the menu, and the caller has to delete the box. Execute calls this on the
// top menu, so an override there governs submenus at every depth.
TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TMenuBox(bounds, menu, parentMenu);
}

bool TMenuView::Selectable(const TMenuItem* item) const {
  return item != nullptr && !item->IsSeparator() && !item->Disabled;
}

void TMenuView::TrackKey(bool forwards) {
  // Walk round the menu from the highlighted item at most once, so that a
  // menu without a selectable item leaves the highlight where it was.
  TMenuItem* start = Current != nullptr ? Current : (forwards ? Menu->Last() : Menu->Items.get());
  // Without a highlight the walk starts at the far end: forwards from the last item, so that the
  // first step wraps round to the first. The menu must not be empty; Execute makes sure of that
  // before its loop.
  TMenuItem* p = start;
  do {
    if (forwards) {
      p = p->Next ? p->Next.get() : Menu->Items.get();
    } else {
      // No predecessor means p is the first item, so going backwards wraps to the last.
      TMenuItem* prev = Menu->Predecessor(p);
      p = prev != nullptr ? prev : Menu->Last();
    }
    if (Selectable(p)) {
      Current = p;
      return;
    }
  } while (p != start);
}

void TMenuView::TrackMouse(const TEvent& event, bool& mouseActive) {
  TPoint mouse = MakeLocal(event.Mouse.Where);
  // Cleared first, so that a mouse outside the items leaves nothing highlighted. A separator row
  // of a box can become current here, which is why Execute tests for separators before it acts.
  Current = nullptr;
  for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get())
    if (GetItemRect(p).Contains(mouse)) {
      Current = p;
      // Set but never cleared: Execute uses it to know that the mouse has touched an item at some
      // time during this run.
      mouseActive = true;
      return;
    }
}

// True while the mouse is on the bar entry that opened this box. A height of 1 is what tells a bar
// from a box throughout this code.
bool TMenuView::MouseInOwner(const TEvent& event) const {
  if (ParentMenu == nullptr || ParentMenu->Size.Y != 1 || ParentMenu->Current == nullptr)
    return false;
  TPoint mouse = ParentMenu->MakeLocal(event.Mouse.Where);
  return ParentMenu->GetItemRect(ParentMenu->Current).Contains(mouse);
}

// Looks only at the enclosing menus, not at this view itself.
bool TMenuView::MouseInMenus(const TEvent& event) const {
  for (const TMenuView* p = ParentMenu; p; p = p->ParentMenu)
    if (p->MouseInView(event.Mouse.Where)) return true;
  return false;
}

// Runs the menu modally and returns the chosen command, or 0. Each round turns one event into an
// action, redraws if the highlight moved, then opens a submenu or picks a command. A submenu runs
// in a nested call through ExecView, and its nonzero result ends the outer loops as well. With
// autoSelect on, a bar opens the box of an entry as soon as it is highlighted.
uint16_t TMenuView::Execute() {
  bool autoSelect = false;
  bool mouseActive = false;
  uint16_t result = 0;
  const TMenuItem* itemShown = nullptr;
  TEvent e;

  // An empty menu has nothing to run.
  if (Menu == nullptr || Menu->Items == nullptr) return 0;
  // Default holds the highlight of the previous run. If that item cannot be selected now, the next
  // one that can is taken.
  Current = Menu->Default;
  if (!Selectable(Current)) TrackKey(true);
  // Show the highlight at once: the first event may be a long time coming.
  itemShown = Current;
  DrawView();
  CurrentChanged();
  do {
    TAction action = TAction::Nothing;
    GetEvent(e);
    switch (e.What) {
      case evMouseDown:
        if (e.Mouse.Wheel != mwNone) {
          // The wheel steps through a box; no release follows it.
          if (Size.Y != 1 && MouseInView(e.Mouse.Where)) TrackKey(e.Mouse.Wheel == mwDown);
        } else if (MouseInView(e.Mouse.Where) || MouseInOwner(e)) {
          TrackMouse(e, mouseActive);
          if (Size.Y == 1) autoSelect = true;
        } else {
          // A press outside ends this menu. A box puts the event back on leaving, so its parent
          // can act on the same press.
          action = TAction::Return;
        }
        break;
      case evMouseUp:
        TrackMouse(e, mouseActive);
        if (MouseInOwner(e)) {
          // Releasing the button on the bar entry that opened the box leaves the box open, so a
          // simple click is enough to open it.
          Current = Menu->Default;
        } else if (Current != nullptr && !Current->IsSeparator()) {
          action = TAction::Select;
        } else if (mouseActive || MouseInView(e.Mouse.Where)) {
          action = TAction::Return;
        } else {
          // The mouse was released outside without having touched an item, so the menu stays open
          // and gets its highlight back.
          Current = Menu->Default != nullptr ? Menu->Default : Menu->Items.get();
        }
        break;
      case evMouseMove:
        if (e.Mouse.Buttons != 0) {
          TrackMouse(e, mouseActive);
          // Dragging onto an enclosing menu closes this box, and that menu receives the same move
          // event.
          if (!(MouseInView(e.Mouse.Where) || MouseInOwner(e)) && MouseInMenus(e))
            action = TAction::Return;
        }
        break;
      case evKeyDown: {
        const uint16_t key = CtrlToArrow(e.KeyDown.KeyCode);
        switch (key) {
          case kbUp:
          case kbDown:
            if (Size.Y != 1)
              TrackKey(key == kbDown);
            else if (key == kbDown)
              autoSelect = true;
            break;
          case kbLeft:
          case kbRight:
            // In a box these keys close it and are put back. They travel up to the bar, which
            // moves its highlight and, with autoSelect still on, opens the neighbouring box. A
            // menu without a parent just moves its own highlight.
            if (ParentMenu == nullptr)
              TrackKey(key == kbRight);
            else
              action = TAction::Return;
            break;
          case kbHome:
          case kbEnd:
            if (Size.Y != 1) {
              bool home = key == kbHome;
              // TrackKey steps before it tests, so Home starts from the last item and wraps
              // forwards to the first selectable one. End does the reverse.
              Current = home ? Menu->Last() : Menu->Items.get();
              TrackKey(home);
            }
            break;
          case kbEnter:
            if (Size.Y == 1) autoSelect = true;
            action = TAction::Select;
            break;
          case kbEsc:
            action = TAction::Return;
            // Directly below a bar the key is kept, so it is put back and closes the bar too. In a
            // deeper box it is cleared, and only that box closes.
            if (ParentMenu == nullptr || ParentMenu->Size.Y != 1) ClearEvent(e);
            break;
          default: {
            // A plain character is looked up in this menu, an Alt letter in the top menu. Pasted
            // characters are ignored, so that pasted text does not trigger items.
            TMenuView* target = this;
            char ch = GetAltChar(e.KeyDown.KeyCode);
            if (ch == 0)
              ch = char(e.KeyDown.CharCode());
            else
              target = TopMenu();
            if (e.KeyDown.Pasted) break;
            TMenuItem* p = target->FindItem(ch);
            if (p == nullptr) {
              // No hot letter fits, so the key codes of the whole menu tree are tried. A match
              // ends the run with its command without highlighting the item.
              p = TopMenu()->HotKey(e.KeyDown.KeyCode);
              if (p != nullptr && CommandEnabled(p->Command)) {
                result = p->Command;
                action = TAction::Return;
              }
            } else if (target == this) {
              if (Size.Y == 1) autoSelect = true;
              action = TAction::Select;
              Current = p;
            } else if (ParentMenu != target || ParentMenu->Current != p) {
              // Alt + a letter of the bar while a box is open: the box closes
              // and hands the key to the bar, which opens that entry.
              action = TAction::Return;
            }
            break;
          }
        }
        break;
      }
      case evCommand:
        // cmMenu closes the boxes one by one, since each puts it back for its parent. The top menu
        // stays active with autoSelect off, so no box reopens by itself.
        if (e.Message.Command == cmMenu) {
          autoSelect = false;
          if (ParentMenu != nullptr) action = TAction::Return;
        } else {
          action = TAction::Return;
        }
        break;
      default:
        break;
    }

    if (itemShown != Current) {
      itemShown = Current;
      DrawView();
      CurrentChanged();
    }

    // autoSelect counts only when the event asked for nothing else; a Return must not open another
    // box.
    if ((action == TAction::Select || (action == TAction::Nothing && autoSelect)) &&
        Current != nullptr && !Current->IsSeparator()) {
      if (Current->Command == 0) {
        TGroup* boxOwner = BoxOwner();
        // A submenu without items opens no box: it would end at once and
        // hand back the event that opened it, which would open it again.
        if (Current->SubMenu != nullptr && Current->SubMenu->Items != nullptr &&
            boxOwner != nullptr) {
          // The box's own loop has to see this mouse event, otherwise a press or drag that opened
          // it would not reach its items.
          if (e.What & (evMouseDown | evMouseMove)) PutEvent(e);
          TRect r = GetItemRect(Current);
          // Converts to the owner's coordinates and puts the top of the box on the row below the
          // item. For a bar at the origin with an entry from column 1, the box area starts at
          // column 0, row 1. The owner's size is the far corner, which BoxRect then shrinks to
          // fit.
          r.A.X = int16_t(r.A.X + Origin.X);
          r.A.Y = int16_t(r.B.Y + Origin.Y);
          r.B = boxOwner->Size;
          if (Size.Y == 1) --r.A.X;
          TMenuView* box = TopMenu()->NewSubView(r, Current->SubMenu.get(), this);
          // The box borrows the submenu of Current, so that menu must survive this call.
          result = boxOwner->ExecView(box);
          delete box;
        }
      } else if (action == TAction::Select && !Current->Disabled) {
        result = Current->Command;
      }
    }

    if (result != 0 && CommandEnabled(result)) {
      action = TAction::Return;
      // The event has done its work; clearing it keeps the exit code below from putting it back.
      ClearEvent(e);
    } else {
      result = 0;
    }
    if (action == TAction::Return) break;
  } while (true);

  // A box returns any unused event to its parent. The top menu returns only commands, so a key or
  // click that closed it is consumed.
  if (e.What != evNothing && (ParentMenu != nullptr || e.What == evCommand)) PutEvent(e);
  if (Current != nullptr) {
    // Remembers the highlight for the next run of this menu.
    if (Menu != nullptr) Menu->Default = Current;
    Current = nullptr;
    DrawView();
  }
  return result;
}

void TMenuView::DoSelect(TEvent& event) {
  if (Menu->Items == nullptr || Owner == nullptr) return;
  // Execute reads the opening event again as its first one, and so opens the right entry at once.
  PutEvent(event);
  uint16_t command = Owner->ExecView(this);
  ClearEvent(event);
  // The command is posted as a new event instead of being handled here, and only if it is still
  // enabled after the menu has closed.
  if (command != 0 && CommandEnabled(command)) PutEvent(CommandEvent(command));
}

void TMenuView::HandleEvent(TEvent& event) {
  if (Menu == nullptr) return;
  switch (event.What) {
    case evMouseDown:
      if (event.Mouse.Wheel == mwNone) DoSelect(event);
      break;
    case evKeyDown: {
      if (event.KeyDown.Pasted) break;
      // Keys other than Alt letters give 0 here, and FindHotLetter never matches 0.
      if (FindItem(GetAltChar(event.KeyDown.KeyCode)) != nullptr) {
        DoSelect(event);
        break;
      }
      // The items' key codes give the focused view the first say: a view
      // that takes both phases answers them after the focused view did not.
      bool prePhase = Owner != nullptr && Owner->Phase == TPhase::PreProcess;
      if (prePhase && (Options & ofPostProcess)) break;
      TMenuItem* p = HotKey(event.KeyDown.KeyCode);
      if (p != nullptr && CommandEnabled(p->Command)) {
        PutEvent(CommandEvent(p->Command));
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.Message.Command == cmMenu) DoSelect(event);
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged && UpdateDisabled(*Menu)) DrawView();
      break;
    default:
      break;
  }
}

// The innermost highlighted item with a help context wins, then those of the enclosing menus. The
// view's own context is the fallback.
uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* c = this; c; c = c->ParentMenu)
    if (c->Current != nullptr && c->Current->HelpCtx != hcNoContext && !c->Current->IsSeparator())
      return c->Current->HelpCtx;
  return HelpCtx;
}

// ---- TMenuBar ----

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, std::move(menu)) {
  Setup();
}

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu) {
  Setup();
}

void TMenuBar::Setup() {
  GrowMode = gfGrowHiX;
  // With both phases set, Alt letters open the bar before the focused view sees them, while item
  // key codes wait for the second phase.
  Options |= ofPreProcess | ofPostProcess;
}

void TMenuBar::Draw() {
  const uint16_t normal = GetColor(cNormal), select = GetColor(cSelect),
                 normDisabled = GetColor(cNormDisabled), selDisabled = GetColor(cSelDisabled);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(normal), Size.X);
  int x = 1;
  for (const TMenuItem* p = Menu != nullptr ? Menu->Items.get() : nullptr; p; p = p->Next.get()) {
    if (p->IsSeparator()) continue;
    int l = CStrLen(p->Name);
    // An entry is drawn only if its text fits, but x advances regardless. An entry of four visible
    // characters at x = 1 covers columns 1 to 6, and the next starts at 7. GetItemRect must use
    // the same steps.
    if (x + l < Size.X) {
      uint16_t color = p->Disabled ? (p == Current ? selDisabled : normDisabled)
                                   : (p == Current ? select : normal);
      b.MoveChar(x, ' ', uint8_t(color), 1);
      b.MoveCStr(x + 1, p->Name, color);
      b.MoveChar(x + l + 1, ' ', uint8_t(color), 1);
    }
    x += l + 2;
  }
  WriteBuf(0, 0, Size.X, 1, b);
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
  TRect r(1, 0, 1, 1);
  for (const TMenuItem* p = Menu != nullptr ? Menu->Items.get() : nullptr; p; p = p->Next.get()) {
    r.A.X = r.B.X;
    // A separator takes no room in a bar, so its rectangle has zero width.
    if (!p->IsSeparator()) r.B.X = int16_t(r.B.X + CStrLen(p->Name) + 2);
    if (p == item) return r;
  }
  return TRect(0, 0, 0, 0);
}

// ---- TMenuBox ----

TMenuBox::TMenuBox(const TRect& bounds, std::unique_ptr<TMenu> menu, TMenuView* parentMenu)
    : TMenuView(bounds, std::move(menu), parentMenu) {
  Setup(bounds);
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(bounds, menu, parentMenu) {
  Setup(bounds);
}

void TMenuBox::Setup(const TRect& bounds) {
  // The base constructor has already set Menu, so the box can be measured here. The bounds given
  // are the space available, not the final size.
  SetBounds(BoxRect(bounds, Menu));
  State |= sfShadow;
  Options |= ofPreProcess;
}

// The 6 extra columns are three on each side for margin, frame and padding. A submenu needs 3 more
// for its arrow, a parameter 2 more as a gap. A name of 4 with a parameter of 6 gives 4 + 6 + 6 +
// 2 = 18. The height starts at 2 for the top and bottom lines.
TPoint TMenuBox::BoxSize(const TMenu* menu) {
  int w = 10, h = 2;
  for (const TMenuItem* p = menu != nullptr ? menu->Items.get() : nullptr; p; p = p->Next.get()) {
    if (!p->IsSeparator()) {
      int l = CStrLen(p->Name) + 6;
      if (p->Command == 0)
        l += 3;
      else if (!p->Param.empty())
        l += CStrLen(p->Param) + 2;
      w = std::max(w, l);
    }
    ++h;
  }
  return {int16_t(std::min(w, MaxViewWidth)), int16_t(std::min(h, 0x7FFF))};
}

// Keeps the upper left corner if the box fits, otherwise moves the box against the right or bottom
// edge. With columns 70 to 80 available and a width of 18, the left edge becomes 62.
TRect TMenuBox::BoxRect(const TRect& bounds, const TMenu* menu) {
  TPoint size = BoxSize(menu);
  TRect r = bounds;
  if (r.A.X + size.X < r.B.X)
    r.B.X = int16_t(r.A.X + size.X);
  else
    r.A.X = int16_t(r.B.X - size.X);
  if (r.A.Y + size.Y < r.B.Y)
    r.B.Y = int16_t(r.A.Y + size.Y);
  else
    r.A.Y = int16_t(r.B.Y - size.Y);
  return r;
}

void TMenuBox::Draw() {
  // Frame pieces: left corner, fill and right corner of the top line, an item
  // line, a separator line and the bottom line.
  struct TFrameLine {
    char Left, Fill, Right;
  };
  // Line-drawing characters of code page 437.
  constexpr TFrameLine top{'\xDA', '\xC4', '\xBF'}, item{'\xB3', ' ', '\xB3'},
      separator{'\xC3', '\xC4', '\xB4'}, bottom{'\xC0', '\xC4', '\xD9'};
  const uint16_t normal = GetColor(cNormal), select = GetColor(cSelect),
                 normDisabled = GetColor(cNormDisabled), selDisabled = GetColor(cSelDisabled);
  TDrawBuffer b;
  auto frameLine = [&](const TFrameLine& l, uint16_t color) {
    b.MoveChar(0, ' ', uint8_t(normal), 1);
    b.MoveChar(1, l.Left, uint8_t(normal), 1);
    // Only the inner part takes the item's colour, so a highlight does not spread onto the frame.
    b.MoveChar(2, l.Fill, uint8_t(color), Size.X - 4);
    b.MoveChar(Size.X - 2, l.Right, uint8_t(normal), 1);
    b.MoveChar(Size.X - 1, ' ', uint8_t(normal), 1);
  };

  int y = 0;
  frameLine(top, normal);
  WriteBuf(0, y++, Size.X, 1, b);
  for (const TMenuItem* p = Menu != nullptr ? Menu->Items.get() : nullptr; p && y < Size.Y;
       p = p->Next.get()) {
    if (p->IsSeparator()) {
      frameLine(separator, normal);
    } else {
      uint16_t color = p->Disabled ? (p == Current ? selDisabled : normDisabled)
                                   : (p == Current ? select : normal);
      frameLine(item, color);
      b.MoveCStr(3, p->Name, color);
      if (p->Command == 0)
        b.PutChar(Size.X - 4, '\x10');
      else if (!p->Param.empty())
        b.MoveStr(Size.X - 3 - CStrLen(p->Param), p->Param, uint8_t(color));
    }
    WriteBuf(0, y++, Size.X, 1, b);
  }
  frameLine(bottom, normal);
  WriteBuf(0, y, Size.X, 1, b);
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  // Row 0 is the top line. Separators count as rows, as they do in Draw.
  int y = 1;
  for (const TMenuItem* p = Menu != nullptr ? Menu->Items.get() : nullptr; p; p = p->Next.get()) {
    if (p == item) return TRect(2, y, Size.X - 2, y + 1);
    ++y;
  }
  return TRect(0, 0, 0, 0);
}

// ---- TMenuPopup ----

TMenuPopup::TMenuPopup(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuBox(bounds, std::move(menu), nullptr) {}

// Having no parent makes a popup the top menu of its own chain, so Left and Right move its
// highlight instead of closing it.
TMenuPopup::TMenuPopup(const TRect& bounds, TMenu* menu) : TMenuBox(bounds, menu, nullptr) {}

void TMenuPopup::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && Menu != nullptr && !event.KeyDown.Pasted) {
    // A popup also answers Ctrl plus a hot letter, so Ctrl+F picks the item marked F. The key
    // codes are tried next.
    TMenuItem* p = FindItem(GetCtrlChar(event.KeyDown.KeyCode));
    if (p == nullptr) p = HotKey(event.KeyDown.KeyCode);
    if (p != nullptr && p->Command != 0 && CommandEnabled(p->Command)) {
      PutEvent(CommandEvent(p->Command));
      ClearEvent(event);
    } else if (GetAltChar(event.KeyDown.KeyCode) != 0) {
      // An Alt letter that led to no command is swallowed here, so the base class does not open
      // the menu for it.
      ClearEvent(event);
    }
  }
  if (event.What != evNothing) TMenuBox::HandleEvent(event);
}

// Runs the popup with its corner at a point given in screen coordinates. If it would cross the
// right or bottom edge it flips to the other side of the point: in an owner 80 wide, a popup of 20
// at column 70 moves to 50.
uint16_t TMenuPopup::ExecAt(TGroup& owner, TPoint where) {
  TPoint size = BoxSize(Menu);
  TPoint p = owner.MakeLocal(where);
  if (p.X + size.X > owner.Size.X) p.X = int16_t(p.X - size.X);
  if (p.Y + size.Y > owner.Size.Y) p.Y = int16_t(p.Y - size.Y);
  // Pulls the popup back inside after a flip. One larger than the owner starts at 0.
  p.X = int16_t(std::max(0, std::min<int>(p.X, owner.Size.X - size.X)));
  p.Y = int16_t(std::max(0, std::min<int>(p.Y, owner.Size.Y - size.Y)));
  SetBounds(TRect(p, p + size));
  return owner.ExecView(this);
}

// ---- registration ----

void RegisterMenus() {
  static TStreamRec menuBar = MakeViewStreamRec<TMenuBar>(40);
  static TStreamRec menuBox = MakeViewStreamRec<TMenuBox>(41);
  static TStreamRec statusLine = MakeViewStreamRec<TStatusLine>(42);
  static TStreamRec menuPopup = MakeViewStreamRec<TMenuPopup>(43);
  static bool registered = false;
  // Repeated calls do nothing, so each type is registered once.
  if (registered) return;
  registered = true;
  RegisterType(menuBar);
  RegisterType(menuBox);
  RegisterType(statusLine);
  RegisterType(menuPopup);
}

}  // namespace tv
