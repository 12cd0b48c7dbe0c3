// The view: geometry, drawing through the owners, state, focus, events,
// dragging and the process-wide command set.
#include "tv/view.hpp"

#include <algorithm>
#include <climits>

#include "tv/group.hpp"
#include "tv/keys.hpp"
#include "view_internal.hpp"

namespace tv {

namespace detail {
TView* TheTopView = nullptr;
TProgramHooks Hooks;
}  // namespace detail

namespace {

// The commands a new program starts with: all but the window commands, which
// a window enables while it is selected.
TCommandSet InitialCommands() {
  TCommandSet s = TCommandSet::All();
  s -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  return s;
}

TCommandSet& CurCommandSet() {
  static TCommandSet set = InitialCommands();
  return set;
}

bool CommandSetChangedFlag = false;

// Keeps bounds.A and clamps the size to [min, max].
void ClampSize(TRect& bounds, TPoint min, TPoint max) {
  bounds.B.X = int16_t(bounds.A.X + Range(bounds.B.X - bounds.A.X, min.X, max.X));
  bounds.B.Y = int16_t(bounds.A.Y + Range(bounds.B.Y - bounds.A.Y, min.Y, max.Y));
}

}  // namespace

// ---- TCommandSet ----

void TCommandSet::EnableRange(uint16_t first, uint16_t last) {
  for (uint32_t c = first; c <= last; ++c) Bits.set(c);
}

void TCommandSet::DisableRange(uint16_t first, uint16_t last) {
  for (uint32_t c = first; c <= last; ++c) Bits.reset(c);
}

// ---- construction and the record ----

TView::TView(const TRect& bounds) {
  SetBounds(bounds);
}

TView::TView(TStream& s) {
  Origin = s.ReadPoint();
  Size = s.ReadPoint();
  Cursor = s.ReadPoint();
  GrowMode = s.ReadByte();
  DragMode = s.ReadByte();
  HelpCtx = s.ReadWord();
  State = s.ReadWord();
  Options = s.ReadWord();
  EventMask = s.ReadWord();
}

TView::~TView() {
  if (Owner != nullptr) Owner->Delete(this);
  if (detail::TheTopView == this) detail::TheTopView = nullptr;
}

void TView::Store(TStream& s) const {
  s.WritePoint(Origin);
  s.WritePoint(Size);
  s.WritePoint(Cursor);
  s.WriteByte(GrowMode);
  s.WriteByte(DragMode);
  s.WriteWord(HelpCtx);
  s.WriteWord(State & ~uint16_t(sfRunTimeOnly));
  s.WriteWord(Options);
  s.WriteWord(EventMask);
}

// ---- geometry ----

TRect TView::GetBounds() const {
  return TRect(Origin, Origin + Size);
}

TRect TView::GetExtent() const {
  return TRect(0, 0, Size.X, Size.Y);
}

TRect TView::GetClipRect() const {
  TRect r = GetBounds();
  if (Owner != nullptr) r.Intersect(Owner->GetClipRect());
  r.Move(-Origin.X, -Origin.Y);
  return r;
}

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  const TPoint ownerSize = Owner != nullptr ? Owner->Size : Size;
  // The bounds are worked out from those the view had when it was last
  // placed by other means than its owner's resizes, for the whole change of
  // the owner's size since then, so that rounding and the minimum size never
  // add up over a sequence of resizes.
  if (CalcOwnerSize.X < 0 || GetBounds() != CalcResult) {
    CalcBase = GetBounds();
    CalcOwnerSize = ownerSize - delta;
  }
  const TPoint total = ownerSize - CalcOwnerSize;
  bounds = CalcBase;
  auto grow = [this](int16_t& v, int s, int d) {
    if ((GrowMode & gfGrowRel) == 0) {
      v = int16_t(v + d);
    } else if (s - d != 0) {
      v = int16_t((v * s + ((s - d) >> 1)) / (s - d));
    }
  };
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, ownerSize.X, total.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, ownerSize.X, total.X);
  if (bounds.B.X - bounds.A.X > MaxViewWidth) bounds.B.X = int16_t(bounds.A.X + MaxViewWidth);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, ownerSize.Y, total.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, ownerSize.Y, total.Y);
  TPoint min, max;
  SizeLimits(min, max);
  ClampSize(bounds, min, {INT16_MAX, INT16_MAX});
  CalcResult = bounds;
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (Owner != nullptr)
    max = Owner->Size;
  else
    max = {INT16_MAX, INT16_MAX};
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  ClampSize(bounds, min, max);
  TRect old = GetBounds();
  if (bounds == old) return;
  ChangeBounds(bounds);
  if (Owner != nullptr && (State & sfVisible)) {
    TRect r = old;
    r.Union(GetBounds());
    if (State & sfShadow) r = detail::WithShadow(r);
    Owner->DrawSubViews(NextView(), r);
  }
}

void TView::MoveTo(int x, int y) {
  Locate(TRect(x, y, x + Size.X, y + Size.Y));
}

void TView::GrowTo(int x, int y) {
  Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y));
}

TPoint TView::MakeGlobal(TPoint source) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) source = source + v->Origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) source = source - v->Origin;
  return source;
}

bool TView::MouseInView(TPoint mouse) const {
  return GetExtent().Contains(MakeLocal(mouse));
}

// ---- drawing ----

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

bool TView::Exposed() const {
  return (State & (sfVisible | sfExposed)) == (sfVisible | sfExposed) && Size.X > 0 && Size.Y > 0;
}

void TView::WriteRow(int y, int x, int count, const TScreenCell* cells) {
  if (y < 0 || y >= Size.Y || count <= 0) return;
  if (x < 0) {
    cells -= x;
    count += x;
    x = 0;
  }
  if (x + count > Size.X) count = Size.X - x;
  if (count <= 0 || (State & sfVisible) == 0) return;
  if (Owner != nullptr) {
    Owner->WriteChild(this, y + Origin.Y, x + Origin.X, count, cells);
  } else if (auto* g = dynamic_cast<TGroup*>(this)) {
    g->WriteOut(y, x, count, cells);
  }
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* buf) {
  for (int r = 0; r < h; ++r) WriteRow(y + r, x, w, buf + r * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TScreenCell* buf) {
  for (int r = 0; r < h; ++r) WriteRow(y + r, x, w, buf);
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), std::min(count, MaxViewWidth));
  WriteRow(y, x, std::min(count, MaxViewWidth), b.Data());
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, str, MapColor(color));
  WriteRow(y, x, n, b.Data());
}

void TView::DrawUnderView(bool withShadow) {
  if (Owner == nullptr) return;
  TRect r = GetBounds();
  if (withShadow && (State & sfShadow)) r = detail::WithShadow(r);
  Owner->DrawSubViews(NextView(), r);
}

void TView::DrawHide() {
  DrawUnderView(true);
}

void TView::DrawShow() {
  DrawView();
  if (State & sfShadow) DrawUnderView(true);
}

// ---- colours ----

TPalette TView::GetPalette() const {
  return {};
}

uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return ErrorAttr;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    TPalette p = v->GetPalette();
    if (p.empty()) continue;
    if (color > p.size()) return ErrorAttr;
    color = uint8_t(p[color - 1]);
    if (color == 0) return ErrorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(uint8_t(color));
  if (color >> 8) result |= uint16_t(MapColor(uint8_t(color >> 8)) << 8);
  return result;
}

// ---- cursor ----

void TView::SetCursor(int x, int y) {
  Cursor = {int16_t(x), int16_t(y)};
}

void TView::ShowCursor() {
  SetState(sfCursorVis, true);
}
void TView::HideCursor() {
  SetState(sfCursorVis, false);
}
void TView::NormalCursor() {
  SetState(sfCursorIns, false);
}
void TView::BlockCursor() {
  SetState(sfCursorIns, true);
}

void TView::ResetCursor() {}

// ---- state and selection ----

void TView::SetState(uint16_t aState, bool enable) {
  if (enable)
    State |= aState;
  else
    State &= ~aState;
  if (Owner == nullptr) return;
  switch (aState) {
    case sfVisible:
      if (Owner->State & sfExposed) SetState(sfExposed, enable);
      if (enable)
        DrawShow();
      else
        DrawHide();
      if (Options & ofSelectable) Owner->ResetCurrent();
      break;
    case sfShadow:
      DrawUnderView(true);
      break;
    case sfFocused:
      Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

void TView::Show() {
  if ((State & sfVisible) == 0) SetState(sfVisible, true);
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
  if ((Options & ofSelectable) == 0) return;
  if (Options & ofTopSelect)
    MakeFirst();
  else if (Owner != nullptr)
    Owner->SetCurrent(this, TSelectMode::Normal);
}

bool TView::Focus() {
  bool result = true;
  if ((State & (sfSelected | sfModal)) == 0 && Owner != nullptr) {
    result = Owner->Focus();
    if (result) {
      TView* cur = Owner->Current;
      if (cur == nullptr || (cur->Options & ofValidate) == 0 || cur->Valid(cmReleasedFocus))
        Select();
      else
        result = false;
    }
  }
  return result;
}

void TView::MakeFirst() {
  if (Owner != nullptr) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
  if (Owner == nullptr || target == this || target == NextView() ||
      (target != nullptr && target->Owner != Owner))
    return;
  TGroup* owner = Owner;
  owner->RemoveView(this);
  owner->InsertView(this, target);
  if (State & sfVisible) {
    TRect r = GetBounds();
    if (State & sfShadow) r = detail::WithShadow(r);
    owner->DrawSubViews(owner->First(), r);
    if (Options & ofSelectable) owner->ResetCurrent();
  }
}

TView* TView::NextView() const {
  if (Owner == nullptr) return nullptr;
  const auto& list = Owner->List;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it + 1 == list.end()) return nullptr;
  return *(it + 1);
}

TView* TView::PrevView() const {
  if (Owner == nullptr) return nullptr;
  const auto& list = Owner->List;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it == list.begin()) return nullptr;
  return *(it - 1);
}

TView* TView::TopView() {
  if (detail::TheTopView != nullptr) return detail::TheTopView;
  TView* p = this;
  while (p != nullptr && (p->State & sfModal) == 0) p = p->Owner;
  return p;
}

// ---- data ----

uint16_t TView::DataSize() {
  return 0;
}
void TView::GetData(void*) {}
void TView::SetData(const void*) {}
bool TView::Valid(uint16_t) {
  return true;
}

uint16_t TView::GetHelpCtx() {
  if (State & sfDragging) return hcDragging;
  return HelpCtx;
}

// ---- events ----

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && (State & (sfSelected | sfDisabled)) == 0 &&
      (Options & ofSelectable)) {
    if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (Owner != nullptr)
    Owner->GetEvent(event);
  else if (detail::Hooks.GetEvent != nullptr)
    detail::Hooks.GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner != nullptr)
    Owner->PutEvent(event);
  else if (detail::Hooks.PutEvent != nullptr)
    detail::Hooks.PutEvent(event);
}

bool TView::EventAvail() {
  return detail::Hooks.PeekEvent != nullptr && detail::Hooks.PeekEvent();
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.What != evKeyDown);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while ((event.What & (mask | evMouseUp)) == 0);
  return event.What != evMouseUp;
}

void TView::EndModal(uint16_t command) {
  TView* p = TopView();
  if (p != nullptr && p != this) p->EndModal(command);
}

uint16_t TView::Execute() {
  return cmCancel;
}

// ---- dragging ----

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  auto moveGrow = [&](TPoint p, TPoint s) {
    s.X = int16_t(std::min<int>(std::max<int>(s.X, minSize.X), maxSize.X));
    s.Y = int16_t(std::min<int>(std::max<int>(s.Y, minSize.Y), maxSize.Y));
    p.X = int16_t(std::min(std::max(p.X, int16_t(limits.A.X - s.X + 1)), int16_t(limits.B.X - 1)));
    p.Y = int16_t(std::min(std::max(p.Y, int16_t(limits.A.Y - s.Y + 1)), int16_t(limits.B.Y - 1)));
    if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
    if (mode & dmLimitHiX) p.X = std::min(p.X, int16_t(limits.B.X - s.X));
    if (mode & dmLimitHiY) p.Y = std::min(p.Y, int16_t(limits.B.Y - s.Y));
    Locate(TRect(p.X, p.Y, p.X + s.X, p.Y + s.Y));
  };
  auto ownerLocal = [this](TPoint where) {
    return Owner != nullptr ? Owner->MakeLocal(where) : where;
  };

  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    if (mode & dmDragMove) {
      TPoint offset = Origin - ownerLocal(event.Mouse.Where);
      do {
        moveGrow(ownerLocal(event.Mouse.Where) + offset, Size);
      } while (MouseEvent(event, evMouseMove));
    } else {
      TPoint offset = Size - ownerLocal(event.Mouse.Where);
      do {
        moveGrow(Origin, ownerLocal(event.Mouse.Where) + offset);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    TRect saved = GetBounds();
    do {
      TPoint p = Origin, s = Size;
      KeyEvent(event);
      bool shift = (event.KeyDown.ShiftState & (kbLeftShift | kbRightShift)) != 0;
      auto change = [&](int dx, int dy) {
        if ((mode & dmDragMove) && !shift) {
          p.X = int16_t(p.X + dx);
          p.Y = int16_t(p.Y + dy);
        } else if ((mode & dmDragGrow) && shift) {
          s.X = int16_t(s.X + dx);
          s.Y = int16_t(s.Y + dy);
        }
      };
      auto update = [&](int x, int y) {
        if (mode & dmDragMove) p = {int16_t(x), int16_t(y)};
      };
      switch (event.KeyDown.KeyCode & 0xFF00) {
        case kbLeft:
          change(-1, 0);
          break;
        case kbRight:
          change(1, 0);
          break;
        case kbUp:
          change(0, -1);
          break;
        case kbDown:
          change(0, 1);
          break;
        case kbCtrlLeft:
          change(-8, 0);
          break;
        case kbCtrlRight:
          change(8, 0);
          break;
        case kbHome:
          update(limits.A.X, p.Y);
          break;
        case kbEnd:
          update(limits.B.X - s.X, p.Y);
          break;
        case kbPgUp:
          update(p.X, limits.A.Y);
          break;
        case kbPgDn:
          update(p.X, limits.B.Y - s.Y);
          break;
        default:
          break;
      }
      moveGrow(p, s);
    } while (event.KeyDown.KeyCode != kbEnter && event.KeyDown.KeyCode != kbEsc);
    if (event.KeyDown.KeyCode == kbEsc) Locate(saved);
  }
  SetState(sfDragging, false);
}

// ---- commands ----

bool TView::CommandEnabled(uint16_t command) {
  return CurCommandSet().Has(command);
}

void TView::EnableCommand(uint16_t command) {
  if (!CurCommandSet().Has(command)) CommandSetChangedFlag = true;
  CurCommandSet().EnableCmd(command);
}

void TView::DisableCommand(uint16_t command) {
  if (CurCommandSet().Has(command)) CommandSetChangedFlag = true;
  CurCommandSet().DisableCmd(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
  if (!CurCommandSet().Contains(commands)) CommandSetChangedFlag = true;
  CurCommandSet() += commands;
}

void TView::DisableCommands(const TCommandSet& commands) {
  if (!CurCommandSet().Excludes(commands)) CommandSetChangedFlag = true;
  CurCommandSet() -= commands;
}

void TView::SetCmdState(const TCommandSet& commands, bool enable) {
  if (enable)
    EnableCommands(commands);
  else
    DisableCommands(commands);
}

void TView::GetCommands(TCommandSet& commands) {
  commands = CurCommandSet();
}

void TView::SetCommands(const TCommandSet& commands) {
  if (!(CurCommandSet() == commands)) CommandSetChangedFlag = true;
  CurCommandSet() = commands;
}

void TView::InitCommands() {
  CurCommandSet() = InitialCommands();
  CommandSetChangedFlag = false;
}

bool TView::TakeCommandSetChanged() {
  bool changed = CommandSetChangedFlag;
  CommandSetChangedFlag = false;
  return changed;
}

// ---- messages ----

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoPtr = infoPtr;
  receiver->HandleEvent(e);
  return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}

bool SendMessage(TView* receiver, TEvent& event) {
  if (receiver == nullptr) return false;
  receiver->HandleEvent(event);
  return event.What == evNothing;
}

bool MessageInt(TView* receiver, uint16_t what, uint16_t command, int32_t infoInt,
                int32_t* answer) {
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoInt = infoInt;
  bool answered = SendMessage(receiver, e);
  if (answer != nullptr) *answer = e.Message.InfoInt;
  return answered;
}

void Destroy(TView* view) {
  if (view == nullptr) return;
  if (view->Owner != nullptr) view->Owner->Delete(view);
  if (detail::Hooks.DeferDelete != nullptr)
    detail::Hooks.DeferDelete(view);
  else
    delete view;
}

}  // namespace tv
