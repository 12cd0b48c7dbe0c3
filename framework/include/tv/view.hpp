// The view: a rectangle of the screen that draws itself and handles events,
// the root of every visible object, and the process-wide command set.
//
// View record (ObjType 1; every view starts with it), 22 bytes:
//   Origin     Point  top-left corner relative to the owner
//   Size       Point  width and height
//   Cursor     Point  cursor position inside the view
//   GrowMode   Byte   gf* bits
//   DragMode   Byte   dm* limit bits
//   HelpCtx    Word
//   State      Word   sf* bits; written without sfActive, sfSelected,
//                     sfFocused and sfExposed, read as stored
//   Options    Word   of* bits
//   EventMask  Word   ev* bits of the events the view receives
#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "tv/commands.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/event.hpp"
#include "tv/objects.hpp"
#include "tv/palette.hpp"
#include "tv/registry.hpp"
#include "tv/stream.hpp"

namespace tv {

class TGroup;

// A set of command codes. It covers the whole 16-bit range, so every command
// can be enabled and disabled; a new set is empty.
class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) Bits.set(c);
  }

  bool Has(uint16_t cmd) const { return Bits.test(cmd); }
  void EnableCmd(uint16_t cmd) { Bits.set(cmd); }
  void DisableCmd(uint16_t cmd) { Bits.reset(cmd); }
  // Every code from first to last, both included.
  void EnableRange(uint16_t first, uint16_t last);
  void DisableRange(uint16_t first, uint16_t last);
  void EnableCmd(const TCommandSet& s) { Bits |= s.Bits; }
  void DisableCmd(const TCommandSet& s) { Bits &= ~s.Bits; }
  bool IsEmpty() const { return Bits.none(); }
  // True when every command of s is in this set.
  bool Contains(const TCommandSet& s) const { return (Bits & s.Bits) == s.Bits; }
  // True when no command of s is in this set.
  bool Excludes(const TCommandSet& s) const { return (Bits & s.Bits).none(); }
  static TCommandSet All() {
    TCommandSet s;
    s.Bits.set();
    return s;
  }

  TCommandSet& operator+=(uint16_t cmd) {
    EnableCmd(cmd);
    return *this;
  }
  TCommandSet& operator-=(uint16_t cmd) {
    DisableCmd(cmd);
    return *this;
  }
  TCommandSet& operator+=(const TCommandSet& s) {
    EnableCmd(s);
    return *this;
  }
  TCommandSet& operator-=(const TCommandSet& s) {
    DisableCmd(s);
    return *this;
  }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<65536> Bits;
};

// Phases of a focused event's trip through a group (TGroup::Phase).
enum class TPhase : uint8_t { Focused, PreProcess, PostProcess };

class TView : public TObject {
 public:
  explicit TView(const TRect& bounds);
  // Load constructor: reads the view record.
  explicit TView(TStream& s);
  // A view still inserted in a group is taken out of it first.
  ~TView() override;

  void Store(TStream& s) const override;

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;  // (0, 0) to Size
  // The part of the view that its owners leave visible, in local coordinates.
  TRect GetClipRect() const;
  // Sets the bounds without redrawing.
  void SetBounds(const TRect& bounds);
  // New bounds; redraws. Groups also resize their subviews by GrowMode.
  virtual void ChangeBounds(const TRect& bounds);
  // The bounds this view takes when its owner's size changes by delta. Only
  // the view's minimum size limits it: a view larger than its owner stays
  // whole (and is clipped), so its subviews never end up on its frame. Any
  // sequence of resizes that brings the owner back to a size brings the
  // view back to the bounds it had at that size.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  // The smallest and largest size (default: none and the owner's size).
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves to bounds with the size clamped to SizeLimits, redrawing what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  // True when the screen point lies inside the view.
  bool MouseInView(TPoint mouse) const;

  // Drawing.
  virtual void Draw();
  // Draws the view when it is exposed.
  void DrawView();
  bool Exposed() const;
  // buf holds h rows of w cells.
  void WriteBuf(int x, int y, int w, int h, const TScreenCell* buf);
  // From a draw buffer only the rows that lie wholly inside it are written,
  // and no row is longer than the buffer.
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    w = std::min(w, MaxViewWidth);
    if (w > 0) WriteBuf(x, y, w, std::min(h, MaxViewWidth / w), buf.Data());
  }
  // Writes the same line h times. A line from a draw buffer ends with the
  // buffer, also in a view wider than MaxViewWidth.
  void WriteLine(int x, int y, int w, int h, const TScreenCell* buf);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    WriteLine(x, y, std::min(w, MaxViewWidth), h, buf.Data());
  }
  // color is a colour number of the view's palette.
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);

  // Colours.
  virtual TPalette GetPalette() const;
  // Maps colour numbers: the low byte and the high byte of color each give a
  // colour number; the result holds their attributes in the same bytes.
  uint16_t GetColor(uint16_t color) const;
  uint8_t MapColor(uint8_t color) const;

  // Cursor. It reaches the screen only from the focused view, while sfCursorVis.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();  // underline
  void BlockCursor();   // sfCursorIns
  // Nothing to do: the program places the cursor of the focused view anew at
  // every screen flush, so a moved cursor needs no notice.
  void ResetCursor();

  // State and selection.
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (State & aState) == aState; }
  void Show();
  void Hide();
  // Makes the view the current one of its owner (brings it to the top first
  // when it has ofTopSelect).
  void Select();
  // Selects the view and every owner up the chain; false when the view that
  // had the focus refuses to let it go.
  bool Focus();
  void MakeFirst();
  // Moves the view directly in front of target (null: to the bottom).
  void PutInFrontOf(TView* target);
  // The next view below this one in the owner, or null at the bottom.
  TView* NextView() const;
  // The next view above this one, or null at the top.
  TView* PrevView() const;
  // The modal view this view runs under.
  TView* TopView();

  // Data records (GetData/SetData copy DataSize bytes).
  virtual uint16_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx();
  // Runs once after the whole object tree this view belongs to was read from a
  // stream. Register view classes with MakeViewStreamRec so that it runs.
  virtual void Awaken() {}
  // Idle-time refresh for views that follow outside state (the status line,
  // clocks); the program calls it on its status line.
  virtual void Update() {}

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  bool EventAvail();
  // Clears the event; a message then answers with this view.
  void ClearEvent(TEvent& event);
  // Waits for the next key press.
  void KeyEvent(TEvent& event);
  // Waits for the next mouse event in mask or a release; false on release.
  bool MouseEvent(TEvent& event, uint16_t mask);
  virtual void EndModal(uint16_t command);
  virtual uint16_t Execute();

  // Dragging: moves and/or resizes the view with the mouse (event is the
  // press) or the keyboard until release, Enter or Esc (which restores the
  // bounds). mode holds dmDragMove/dmDragGrow and the dm* limits; limits and
  // the sizes are in the owner's coordinates.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // The process-wide command set. Changes are broadcast (cmCommandSetChanged)
  // at the next idle time.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void SetCmdState(const TCommandSet& commands, bool enable);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // True once after the command set changed; TProgram::Idle uses it.
  static bool TakeCommandSetChanged();
  // Back to the set a new program starts with: everything but the window
  // commands (cmZoom, cmClose, cmResize, cmNext, cmPrev).
  static void InitCommands();

  // The group that holds the view; null while it is not inserted. The owner
  // owns the view.
  TGroup* Owner = nullptr;
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

 protected:
  // Redraws what lies under the view's area (and its shadow) in the owner.
  void DrawUnderView(bool withShadow);
  void DrawHide();
  void DrawShow();

 private:
  friend class TGroup;
  void WriteRow(int y, int x, int count, const TScreenCell* cells);

  // What CalcBounds works from: the bounds the view had at the owner's size
  // CalcOwnerSize (X < 0: none yet), and the bounds it gave last, which
  // tell whether the view was placed otherwise since.
  TRect CalcBase;
  TPoint CalcOwnerSize{-1, -1};
  TRect CalcResult;
};

// A registration record for a view class whose load constructor is T(TStream&):
// after the outermost view of a Get has been read, its Awaken runs.
template <class T>
TStreamRec MakeViewStreamRec(uint16_t objType) {
  TStreamRec rec = MakeStreamRec<T>(objType);
  rec.Load = [](TStream& s) -> std::unique_ptr<TObject> {
    bool outermost = s.Peers == nullptr;
    auto view = std::make_unique<T>(s);
    if (outermost && s.Status == stOk) view->Awaken();
    return view;
  };
  return rec;
}

// Sends an event to receiver. Returns the InfoPtr of the event as the view
// that cleared it left it (ClearEvent puts the view itself there), or null
// when nobody cleared it.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
// The same for a complete event; true when a view cleared it. The answer
// (InfoPtr, InfoInt) stays in the event.
bool SendMessage(TView* receiver, TEvent& event);
// The command-set change broadcast and the other messages with an integer info.
bool MessageInt(TView* receiver, uint16_t what, uint16_t command, int32_t infoInt,
                int32_t* answer = nullptr);

// Frees a view: it is taken out of its owner at once and deleted when the
// program fetches its next event (at once when no program runs), so that the
// event handlers on the stack never see freed memory.
void Destroy(TView* view);

// Writes x clamped to [lo, hi].
inline int Range(int x, int lo, int hi) {
  return x < lo ? lo : (x > hi ? hi : x);
}

}  // namespace tv
