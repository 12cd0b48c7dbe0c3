// Status definitions and items, their stored list, and the status line view.
#include "tv/status_line.hpp"

#include <utility>

#include "tv/commands.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/group.hpp"
#include "tv/stream.hpp"

namespace tv {

namespace {

// Frees a chain linked through Next in a loop instead of one nested
// destructor call per element.
template <class T>
void FreeChain(std::unique_ptr<T>& head) {
  // The move assignment empties rest->Next before it deletes the old node, so that node's
  // destructor finds no chain to free and the depth of calls does not grow with the length of the
  // list.
  std::unique_ptr<T> rest = std::move(head);
  while (rest) rest = std::move(rest->Next);
}

}  // namespace

TStatusItem::~TStatusItem() {
  FreeChain(Next);
}
TStatusDef::~TStatusDef() {
  FreeChain(Next);
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
  auto def = std::make_unique<TStatusDef>();
  def->Next = std::move(next);
  def->Min = min;
  def->Max = max;
  def->Items = std::move(items);
  return def;
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
  auto item = std::make_unique<TStatusItem>();
  item->Next = std::move(next);
  item->Text = std::string(text);
  item->KeyCode = keyCode;
  item->Command = command;
  return item;
}

// Copies the definition and its items but leaves the copy's Next null; CopyStatusDefs links the
// copies.
std::unique_ptr<TStatusDef> CopyStatusDef(const TStatusDef& def) {
  auto copy = NewStatusDef(def.Min, def.Max, nullptr);
  // link is the pointer that the next item goes into, first Items and then the Next of the last
  // copy, which keeps the order without a special case for the first item.
  std::unique_ptr<TStatusItem>* link = &copy->Items;
  for (const TStatusItem* p = def.Items.get(); p; p = p->Next.get()) {
    *link = NewStatusKey(p->Text, p->KeyCode, p->Command);
    link = &(*link)->Next;
  }
  return copy;
}

std::unique_ptr<TStatusDef> CopyStatusDefs(const TStatusDef* first) {
  std::unique_ptr<TStatusDef> head;
  std::unique_ptr<TStatusDef>* link = &head;
  for (const TStatusDef* d = first; d; d = d->Next.get()) {
    *link = CopyStatusDef(*d);
    link = &(*link)->Next;
  }
  return head;
}

// The first definition that covers the context wins, so one with a narrow range has to stand
// before a wider one that includes it.
TStatusDef* FindStatusDef(TStatusDef* defs, uint16_t helpCtx) {
  for (TStatusDef* d = defs; d; d = d->Next.get())
    if (d->Covers(helpCtx)) return d;
  return nullptr;
}

std::unique_ptr<TStatusDef> ReadStatusDefList(TStream& s) {
  std::unique_ptr<TStatusDef> head;
  std::unique_ptr<TStatusDef>* defLink = &head;
  int16_t defCount = s.ReadInt();
  // Testing the status in both loops keeps a failed stream from adding zeroed entries up to the
  // count. The entry being read at the failure is still linked in, so only s.Status tells whether
  // the list is whole. A count of zero or less gives an empty list.
  for (int i = 0; i < defCount && s.Status == stOk; ++i) {
    auto def = std::make_unique<TStatusDef>();
    def->Min = s.ReadWord();
    def->Max = s.ReadWord();
    int16_t itemCount = s.ReadInt();
    std::unique_ptr<TStatusItem>* itemLink = &def->Items;
    for (int j = 0; j < itemCount && s.Status == stOk; ++j) {
      auto item = std::make_unique<TStatusItem>();
      item->Text = s.ReadStr();
      item->KeyCode = s.ReadWord();
      item->Command = s.ReadWord();
      *itemLink = std::move(item);
      itemLink = &(*itemLink)->Next;
    }
    *defLink = std::move(def);
    defLink = &(*defLink)->Next;
  }
  return head;
}

void WriteStatusDefList(TStream& s, const TStatusDef* defs) {
  int16_t defCount = 0;
  // The counts go out ahead of the entries because ReadStatusDefList has no end mark to look for.
  for (const TStatusDef* d = defs; d; d = d->Next.get()) ++defCount;
  s.WriteInt(defCount);
  for (const TStatusDef* d = defs; d; d = d->Next.get()) {
    s.WriteWord(d->Min);
    s.WriteWord(d->Max);
    int16_t itemCount = 0;
    for (const TStatusItem* p = d->Items.get(); p; p = p->Next.get()) ++itemCount;
    s.WriteInt(itemCount);
    for (const TStatusItem* p = d->Items.get(); p; p = p->Next.get()) {
      s.WriteStr(p->Text);
      s.WriteWord(p->KeyCode);
      s.WriteWord(p->Command);
    }
  }
}

// ---- TStatusLine ----

namespace {

// Colour numbers: normal, disabled, hot letter, selected, selected disabled,
// selected hot letter.
constexpr char StatusPalette[] = "\x02\x03\x04\x05\x06\x07";
// Each value packs two palette positions, the text colour in the low byte and the hot letter in
// the high one: 0x0301 is entry 1 with entry 3. The disabled pairs repeat one entry, so their hot
// letters do not stand out.
constexpr uint16_t cNormal = 0x0301, cSelect = 0x0604, cNormDisabled = 0x0202,
                   cSelDisabled = 0x0505;

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  // Preprocessing lets the line see keys before the focused view does, which its shortcuts depend
  // on.
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

// The record is taken as stored, event mask and options included.
TStatusLine::TStatusLine(TStream& s) : TView(s), Shown(HelpCtx) {
  Defs = ReadStatusDefList(s);
}

void TStatusLine::Store(TStream& s) const {
  TView::Store(s);
  WriteStatusDefList(s, Defs.get());
}

TPalette TStatusLine::GetPalette() const {
  return TPalette(StatusPalette, 6);
}

void TStatusLine::SetDefs(std::unique_ptr<TStatusDef> defs) {
  // This frees the old items, so pointers got from CurrentItems before the call are no longer
  // valid.
  Defs = std::move(defs);
  DrawView();
}

// Looks the list up anew on each call instead of keeping a pointer, so changes of Defs or Shown
// need no further bookkeeping. No covering definition gives null, which the loops treat as an
// empty list.
TStatusItem* TStatusLine::CurrentItems() const {
  TStatusDef* def = FindStatusDef(Defs.get(), Shown);
  return def != nullptr ? def->Items.get() : nullptr;
}

void TStatusLine::ShowHelpCtx(uint16_t helpCtx) {
  Shown = helpCtx;
  DrawView();
}

void TStatusLine::Update() {
  TView* top = TopView();
  uint16_t h = top != nullptr ? top->GetHelpCtx() : uint16_t(hcNoContext);
  // Drawing only on a change makes frequent calls cheap.
  if (h != Shown) ShowHelpCtx(h);
}

std::string TStatusLine::Hint(uint16_t) {
  return {};
}

void TStatusLine::Draw() {
  DrawSelect(nullptr);
}

// Compares selected by address with the current items; null highlights none.
void TStatusLine::DrawSelect(const TStatusItem* selected) {
  const uint16_t normal = GetColor(cNormal), select = GetColor(cSelect),
                 normDisabled = GetColor(cNormDisabled), selDisabled = GetColor(cSelDisabled);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(normal), Size.X);
  int i = 0;
  for (const TStatusItem* t = CurrentItems(); t; t = t->Next.get()) {
    // An item without text takes no room on the line, but its key still works in HandleEvent.
    if (t->Text.empty()) continue;
    int l = CStrLen(t->Text);
    // An item takes its text and a blank on each side: a length of 5 at column 0 fills columns 0
    // to 6 and the next item starts at 7. Once one does not fit, i has passed the edge and the
    // later ones are left out too.
    if (i + l < Size.X) {
      uint16_t color = CommandEnabled(t->Command) ? (t == selected ? select : normal)
                                                  : (t == selected ? selDisabled : normDisabled);
      b.MoveChar(i, ' ', uint8_t(color), 1);
      b.MoveCStr(i + 1, t->Text, color);
      b.MoveChar(i + l + 1, ' ', uint8_t(color), 1);
    }
    i += l + 2;
  }
  // The separator and its blank take two columns, so at least one must remain for the hint.
  if (i < Size.X - 2) {
    std::string hint = Hint(Shown);
    if (!hint.empty()) {
      b.MoveStr(i, "\xB3 ", uint8_t(normal));
      i += 2;
      b.MoveStr(i, hint, uint8_t(normal), Size.X - i);
    }
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TStatusItem* TStatusLine::ItemMouseIsIn(TPoint mouse) const {
  if (mouse.Y != 0) return nullptr;
  // The steps must match those in DrawSelect, or clicks would hit a different item from the one
  // shown.
  int i = 0;
  for (TStatusItem* t = CurrentItems(); t; t = t->Next.get()) {
    if (t->Text.empty()) continue;
    int l = CStrLen(t->Text);
    // Only items that are drawn can be hit.
    if (i + l < Size.X && mouse.X >= i && mouse.X < i + l + 2) return t;
    i += l + 2;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      if (event.Mouse.Wheel != mwNone) break;  // no release follows the wheel
      // Highlight the item under the mouse while the button is held; the
      // item under it at release fires.
      const TStatusItem* t = nullptr;
      do {
        const TStatusItem* under = ItemMouseIsIn(MakeLocal(event.Mouse.Where));
        // Redraws only when the mouse passes to another item or off the items.
        if (under != t) DrawSelect(t = under);
      } while (MouseEvent(event, evMouseMove));
      // A disabled item can be highlighted but does not fire. The command is posted as a new
      // event, since the mouse event is used up here.
      if (t != nullptr && CommandEnabled(t->Command)) {
        TEvent command;
        command.What = evCommand;
        command.Message.Command = t->Command;
        PutEvent(command);
      }
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown:
      // Pasted characters are text, so they must not set off shortcuts.
      if (event.KeyDown.Pasted) break;
      for (const TStatusItem* t = CurrentItems(); t; t = t->Next.get())
        if (t->KeyCode != 0 && event.KeyDown.KeyCode == t->KeyCode && CommandEnabled(t->Command)) {
          // The key event itself turns into the command and is not cleared, so the views that come
          // after this one get the command in place of the key. A disabled item does not end the
          // search, and a later item with the same key may still match.
          event.What = evCommand;
          event.Message.Command = t->Command;
          event.Message.InfoPtr = nullptr;
          event.Message.InfoInt = 0;
          return;
        }
      break;
    case evBroadcast:
      // Items are coloured by whether their command is enabled.
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace tv
