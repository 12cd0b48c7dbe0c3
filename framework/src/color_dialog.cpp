// The colour dialog and its parts: how choosing a group, an item and a colour
// travels between them as broadcasts, and how the palette entry changes.
#include "tv/color_dialog.hpp"

#include <algorithm>
#include <cstring>

#include "tv/button.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"
#include "tv/program.hpp"
#include "tv/scroll_bar.hpp"

namespace tv {

namespace {

// Edits a palette held in the dialog, one attribute byte at a time, through parts that talk by
// broadcasts to their owner. Focusing a group sends its items to the item list; focusing an item
// sends its palette index, and the dialog points the display at that byte. The display then
// announces the attribute so that the selectors can show it. A colour chosen there comes back as a
// broadcast, and the display writes it through its pointer. Pal must therefore not be replaced
// while the display points into it.
constexpr uint8_t kMonoColors[] = {0x07, 0x0F, 0x01, 0x70};
constexpr int kRowWidth = 4;  // colours per row of a selector

}  // namespace

// ---- groups and items ----

TColorItem ColorItem(std::string_view name, uint8_t index) {
  return TColorItem{std::string(name), index};
}

TColorGroup ColorGroup(std::string_view name, std::vector<TColorItem> items) {
  // The zero is the item to focus when the group is first shown; the group list updates it later.
  return TColorGroup{std::string(name), 0, std::move(items)};
}

std::vector<TColorItem> DesktopColorItems() {
  return {ColorItem("Color", 1)};
}

std::vector<TColorItem> MenuColorItems() {
  return {ColorItem("Normal", 2),
          ColorItem("Disabled", 3),
          ColorItem("Shortcut", 4),
          ColorItem("Selected", 5),
          ColorItem("Selected disabled", 6),
          ColorItem("Shortcut selected", 7)};
}

std::vector<TColorItem> WindowColorItems(int palette) {
  // Each window palette takes eight entries, so the three kinds start at 8, 16 and 24, and a kind
  // outside 0 to 2 uses the nearest. Kind 1 gives the six items the indexes 16 to 21.
  const int base = 8 + 8 * std::clamp(palette, 0, 2);
  std::vector<TColorItem> items;
  int n = 0;
  for (const char* name : {"Frame passive", "Frame active", "Frame icons", "Scroll bar page",
                           "Scroll bar icons", "Normal text"})
    items.push_back(ColorItem(name, uint8_t(base + n++)));
  return items;
}

std::vector<TColorItem> DialogColorItems(int palette) {
  // Every other value than the two tested below uses this start.
  int base = 32;
  if (palette == dpBlueDialog) base = 64;
  if (palette == dpCyanDialog) base = 96;
  std::vector<TColorItem> items;
  int n = 0;
  // The order of the names is the order of the palette entries. From base 32 the thirty names get
  // the indexes 32 to 61, so a name put in the middle would shift all those after it.
  for (const char* name :
       {"Frame passive",     "Frame active",     "Frame icons",    "Scroll bar page",
        "Scroll bar icons",  "Static text",      "Label normal",   "Label selected",
        "Label shortcut",    "Button normal",    "Button default", "Button selected",
        "Button disabled",   "Button shortcut",  "Button shadow",  "Cluster normal",
        "Cluster selected",  "Cluster shortcut", "Input normal",   "Input selected",
        "Input arrow",       "History button",   "History sides",  "History bar page",
        "History bar icons", "List normal",      "List focused",   "List selected",
        "List divider",      "Information pane"})
    items.push_back(ColorItem(name, uint8_t(base + n++)));
  return items;
}

// ---- the colour selector ----

TColorSelector::TColorSelector(const TRect& bounds, uint8_t selType)
    : TView(bounds), SelType(selType) {
  Options |= ofSelectable | ofFirstClick | ofFramed;
  EventMask |= evBroadcast;
}

TColorSelector::TColorSelector(TStream& s) : TView(s) {
  Color = s.ReadByte();
  SelType = s.ReadByte();
}

void TColorSelector::Store(TStream& s) const {
  TView::Store(s);
  s.WriteByte(Color);
  s.WriteByte(SelType);
}

int TColorSelector::ColorCount() const {
  // Foreground offers all 16 colours whatever the height; otherwise the height decides, four to a
  // row. Two rows give 8, and the lower limit of one row keeps the count above zero.
  if (SelType == csForeground) return 16;
  return std::clamp(int(Size.Y) * kRowWidth, kRowWidth, 16);
}

void TColorSelector::Draw() {
  const int count = ColorCount();
  const uint8_t back = uint8_t(GetColor(1));
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', back, Size.X);
    for (int x = 0; x < kRowWidth; ++x) {
      const int c = y * kRowWidth + x;
      // Stops at the last colour offered and before a three-cell sample would leave the draw
      // buffer.
      if (c >= count || x * 3 + 2 >= MaxViewWidth) break;
      // A full block shows only its foreground, so the colour number serves directly as the
      // attribute.
      for (int k = 0; k < 3; ++k) b[x * 3 + k] = TScreenCell{0xDB, uint8_t(c)};
      // The chosen colour carries a mark, which black would hide.
      if (c == Color) b[x * 3 + 1] = TScreenCell{0x08, uint8_t(c == 0 ? 0x70 : c)};
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

// Redraws and reports the new colour to the owner; the command tells the listeners which half of
// the attribute it belongs to.
void TColorSelector::Choose(int color) {
  Color = uint8_t(color);
  DrawView();
  if (Owner != nullptr)
    MessageInt(Owner, evBroadcast,
               SelType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged,
               Color);
}

void TColorSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int count = ColorCount();
  const int last = count - 1;
  switch (event.What) {
    case evMouseDown:
      do {
        if (MouseInView(event.Mouse.Where)) {
          TPoint p = MakeLocal(event.Mouse.Where);
          // A sample is three cells wide: column 7 in row 1 gives 1 * 4 + 7 / 3 = 6.
          const int c = p.Y * kRowWidth + p.X / 3;
          // Ignores points to the right of the fourth sample, which would otherwise count into the
          // next row. The unchanged colour is skipped so that dragging within one sample sends
          // nothing.
          if (p.X / 3 < kRowWidth && c < count && c != Color) Choose(c);
        }
      } while (MouseEvent(event, evMouseMove));
      ClearEvent(event);
      break;
    case evKeyDown: {
      int c = Color;
      switch (event.KeyDown.KeyCode) {
        case kbLeft:
          c = c > 0 ? c - 1 : last;
          break;
        case kbRight:
          c = c < last ? c + 1 : 0;
          break;
        case kbUp:  // within the column, from the top row to the bottom one
          // With 16 colours, up from 2 gives 2 + 16 - 4 = 14, and down from 14 gives 14 % 4 = 2.
          c = c >= kRowWidth ? c - kRowWidth : c + count - kRowWidth;
          break;
        case kbDown:
          c = c + kRowWidth < count ? c + kRowWidth : c % kRowWidth;
          break;
        default:
          // Other keys leave the event untouched for the rest of the dialog.
          return;
      }
      // Color can be above the last one offered, since cmColorSet takes it from the palette
      // unchecked. With 8 colours and Color 15, left gives 14 and is held to 7.
      Choose(std::clamp(c, 0, last));
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      if (event.Message.Command == cmColorSet) {
        const uint8_t attr = uint8_t(event.Message.InfoInt);
        // The low half of the attribute is the foreground and the high half the background: 0x1E
        // shows as 14 and 1. Setting Color here without Choose keeps the selector from answering
        // with a change of its own.
        Color = SelType == csForeground ? (attr & 0x0F) : uint8_t(attr >> 4);
        DrawView();
      }
      break;
    default:
      break;
  }
}

// ---- the monochrome selector ----

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TCluster(bounds, {"Normal", "Highlight", "Underline", "Inverse"}) {
  EventMask |= evBroadcast;
}

TMonoSelector::TMonoSelector(TStream& s) : TCluster(s) {}

void TMonoSelector::Draw() {
  DrawBox(" ( ) ", '\x07');
}

bool TMonoSelector::Mark(int item) {
  // Value holds a whole attribute rather than a bit per item, so an attribute outside the table
  // leaves all four items unmarked.
  return item >= 0 && item < 4 && kMonoColors[item] == Value;
}

void TMonoSelector::NewColor() {
  if (Owner == nullptr) return;
  // The display accepts one half at a time, so the attribute is sent in two parts: 0x70 becomes
  // foreground 0 and background 7.
  MessageInt(Owner, evBroadcast, cmColorForegroundChanged, int32_t(Value & 0x0F));
  MessageInt(Owner, evBroadcast, cmColorBackgroundChanged, int32_t((Value >> 4) & 0x0F));
}

void TMonoSelector::MovedTo(int item) {
  // Moving to an item already chooses it, as with radio buttons. A hot key therefore sets the same
  // value twice, which does no harm.
  Press(item);
}

void TMonoSelector::Press(int item) {
  if (item < 0 || item >= 4) return;
  Value = kMonoColors[item];
  NewColor();
}

void TMonoSelector::HandleEvent(TEvent& event) {
  TCluster::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmColorSet) {
    // Assigned directly, as Press would broadcast the colour back to the display.
    Value = uint8_t(event.Message.InfoInt);
    DrawView();
  }
}

// ---- the display ----

TColorDisplay::TColorDisplay(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(text) {
  EventMask |= evBroadcast;
}

TColorDisplay::TColorDisplay(TStream& s) : TView(s) {
  Text = s.ReadStr();
}

void TColorDisplay::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Text);
}

void TColorDisplay::Draw() {
  // Without a palette entry to show, the error attribute makes that visible.
  const uint8_t attr = Color != nullptr ? *Color : ErrorAttr;
  TDrawBuffer b;
  const int width = std::min<int>(Size.X, MaxViewWidth);
  // The text is repeated to fill the width: "Text " in 14 cells gives "Text Text Text". Empty text
  // is tested first, as it would make the remainder a division by zero.
  for (int x = 0; x < width; ++x)
    b[x] = TScreenCell{Text.empty() ? uint8_t(' ') : uint8_t(Text[size_t(x) % Text.size()]), attr};
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TColorDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evBroadcast || Color == nullptr) return;
  // Each change replaces one half and keeps the other: background 4 on 0x1E gives 0x4E.
  const uint8_t c = uint8_t(event.Message.InfoInt & 0x0F);
  if (event.Message.Command == cmColorForegroundChanged) {
    *Color = uint8_t((*Color & 0xF0) | c);
    DrawView();
  } else if (event.Message.Command == cmColorBackgroundChanged) {
    *Color = uint8_t((*Color & 0x0F) | (c << 4));
    DrawView();
  }
}

// Keeps the pointer without owning it, so the byte must outlive its use here; later colour changes
// are written straight into it. Null detaches the display, and the selectors then keep their last
// colours.
void TColorDisplay::SetColor(uint8_t* color) {
  Color = color;
  if (Color != nullptr && Owner != nullptr) MessageInt(Owner, evBroadcast, cmColorSet, *Color);
  DrawView();
}

// ---- the group list ----

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* scrollBar,
                                 std::vector<TColorGroup> groups)
    : TListViewer(bounds, 1, nullptr, scrollBar), Groups(std::move(groups)) {
  // Uses the member, as the parameter has already been moved from.
  SetRange(int(Groups.size()));
}

TColorGroupList::TColorGroupList(TStream& s) : TListViewer(s) {
  const uint16_t count = s.ReadWord();
  // Both loops also watch the stream status, so a damaged or shortened record ends the reading
  // early rather than running through the whole count.
  for (uint16_t g = 0; g < count && s.Status == stOk; ++g) {
    TColorGroup group;
    group.Name = s.ReadStr();
    group.Index = s.ReadByte();
    const uint16_t items = s.ReadWord();
    for (uint16_t i = 0; i < items && s.Status == stOk; ++i) {
      TColorItem item;
      item.Name = s.ReadStr();
      item.Index = s.ReadByte();
      group.Items.push_back(std::move(item));
    }
    Groups.push_back(std::move(group));
  }
  // A record whose Range disagrees with its groups shows only the groups.
  Range = int16_t(std::clamp<int>(Range, 0, int(Groups.size())));
  // Keeps the focus within the reduced range; with no groups it is 0, and FocusItem checks for
  // that.
  if (Focused >= Range) Focused = 0;
}

void TColorGroupList::Store(TStream& s) const {
  TListViewer::Store(s);
  // Each count goes ahead of its entries, in the order the stream constructor reads them.
  s.WriteWord(uint16_t(Groups.size()));
  for (const TColorGroup& group : Groups) {
    s.WriteStr(group.Name);
    s.WriteByte(group.Index);
    s.WriteWord(uint16_t(group.Items.size()));
    for (const TColorItem& item : group.Items) {
      s.WriteStr(item.Name);
      s.WriteByte(item.Index);
    }
  }
}

std::string TColorGroupList::GetText(int item, int maxLen) {
  if (item < 0 || item >= int(Groups.size())) return {};
  return Groups[size_t(item)].Name.substr(0, size_t(std::max(maxLen, 0)));
}

void TColorGroupList::FocusItem(int item) {
  // The base call updates Focused, which the message below relies on. The message carries a
  // pointer into Groups that the item list holds on to, so the vector must not be changed while
  // the dialog is in use.
  TListViewer::FocusItem(item);
  if (Owner != nullptr && Focused >= 0 && Focused < int(Groups.size()))
    Message(Owner, evBroadcast, cmNewColorItem, &Groups[size_t(Focused)]);
}

void TColorGroupList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  // Sent by the item list whenever an item is focused. Keeping the position in the group lets a
  // return to this group focus the same item again.
  if (event.What == evBroadcast && event.Message.Command == cmSaveColorIndex && Focused >= 0 &&
      Focused < int(Groups.size()))
    Groups[size_t(Focused)].Index = uint8_t(event.Message.InfoInt);
}

// ---- the item list ----

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 1, nullptr, scrollBar) {
  // The list stays empty until the first group is announced.
  SetRange(0);
}

// Items is not part of the record; it stays null until a group is focused, and the methods here
// check for that.
TColorItemList::TColorItemList(TStream& s) : TListViewer(s) {}

std::string TColorItemList::GetText(int item, int maxLen) {
  if (Items == nullptr || item < 0 || item >= int(Items->size())) return {};
  return (*Items)[size_t(item)].Name.substr(0, size_t(std::max(maxLen, 0)));
}

void TColorItemList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (Owner == nullptr || Items == nullptr || Focused < 0 || Focused >= int(Items->size())) return;
  // The position in the list goes to the group list and the palette index to the dialog. They are
  // different numbers: in the menu group, position 0 has index 2.
  MessageInt(Owner, evBroadcast, cmSaveColorIndex, Focused);
  MessageInt(Owner, evBroadcast, cmNewColorIndex, (*Items)[size_t(Focused)].Index);
}

void TColorItemList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmNewColorItem &&
      event.Message.InfoPtr != nullptr) {
    const auto* group = static_cast<const TColorGroup*>(event.Message.InfoPtr);
    // Borrows the group's own vector. It must be set before the range and the focus, as FocusItem
    // looks the item up in it.
    Items = &group->Items;
    SetRange(int(Items->size()));
    // Goes back to the item last used in this group, held within the list. FocusItem sends the
    // palette index on, which updates the display and the selectors.
    if (Range > 0) FocusItem(std::clamp<int>(group->Index, 0, Range - 1));
    DrawView();
  }
}

// ---- the dialog ----

TColorDialog::TColorDialog(std::string_view palette, std::vector<TColorGroup> groups)
    : TDialog(TRect(0, 0, 61, 21), "Colors"), Pal(palette) {
  Options |= ofCentered;

  // The scroll bar is made before the list, which takes it as an argument, and each list before
  // the label that links to it.
  auto* groupBar = new TScrollBar(TRect(18, 3, 19, 17));
  Insert(groupBar);
  Groups = new TColorGroupList(TRect(3, 3, 18, 17), groupBar, std::move(groups));
  Insert(Groups);
  Insert(new TLabel(TRect(2, 2, 8, 3), "~G~roup", Groups));

  auto* itemBar = new TScrollBar(TRect(41, 3, 42, 17));
  Insert(itemBar);
  auto* items = new TColorItemList(TRect(21, 3, 41, 17), itemBar);
  Insert(items);
  Insert(new TLabel(TRect(20, 2, 25, 3), "~I~tem", items));

  ForSel = new TColorSelector(TRect(45, 3, 57, 7), csForeground);
  Insert(ForSel);
  ForLabel = new TLabel(TRect(45, 2, 57, 3), "~F~oreground", ForSel);
  Insert(ForLabel);
  BakSel = new TColorSelector(TRect(45, 10, 57, 14), csBackground);
  Insert(BakSel);
  BakLabel = new TLabel(TRect(45, 9, 57, 10), "~B~ackground", BakSel);
  Insert(BakLabel);

  Display = new TColorDisplay(TRect(44, 15, 58, 17), "Text ");
  Insert(Display);

  // Shares its place with the foreground selector, so one of the two sets has to be hidden; colour
  // is the initial choice and SetMonochrome swaps them.
  MonoSel = new TMonoSelector(TRect(44, 3, 59, 7));
  MonoSel->Hide();
  Insert(MonoSel);
  MonoLabel = new TLabel(TRect(43, 2, 49, 3), "Color", MonoSel);
  MonoLabel->Hide();
  Insert(MonoLabel);

  Insert(new TButton(TRect(36, 18, 46, 20), "O~K~", cmOk, bfDefault));
  Insert(new TButton(TRect(48, 18, 58, 20), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
  // With no palette yet there is nothing to point the display at, and SetData does this step
  // later.
  if (!Pal.empty()) ShowFocusedEntry();
}

// Restores the links from subview indexes, in the order Store writes them. The palette is not in
// the record, so it stays empty until SetData.
TColorDialog::TColorDialog(TStream& s) : TDialog(s) {
  Display = dynamic_cast<TColorDisplay*>(At(s.ReadWord()));
  Groups = dynamic_cast<TColorGroupList*>(At(s.ReadWord()));
  ForLabel = dynamic_cast<TLabel*>(At(s.ReadWord()));
  ForSel = dynamic_cast<TColorSelector*>(At(s.ReadWord()));
  BakLabel = dynamic_cast<TLabel*>(At(s.ReadWord()));
  BakSel = dynamic_cast<TColorSelector*>(At(s.ReadWord()));
  MonoLabel = dynamic_cast<TLabel*>(At(s.ReadWord()));
  MonoSel = dynamic_cast<TMonoSelector*>(At(s.ReadWord()));
}

void TColorDialog::Store(TStream& s) const {
  TDialog::Store(s);
  // This order is part of the record and must match the stream constructor; a link added at the
  // end there has to be added here as well.
  for (const TView* v : std::initializer_list<const TView*>{Display, Groups, ForLabel, ForSel,
                                                            BakLabel, BakSel, MonoLabel, MonoSel})
    s.WriteWord(uint16_t(IndexOf(v)));
}

void TColorDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex && Display != nullptr) {
    const int index = event.Message.InfoInt;
    // Palette indexes count from 1, so index 1 is the first byte of Pal. An index outside the
    // palette detaches the display rather than pointing it beyond the string.
    if (index >= 1 && index <= int(Pal.size()))
      Display->SetColor(reinterpret_cast<uint8_t*>(&Pal[size_t(index - 1)]));
    else
      Display->SetColor(nullptr);
  }
}

// Focusing the current group again restarts the chain of broadcasts down to the display; without
// groups the display is detached.
void TColorDialog::ShowFocusedEntry() {
  if (Groups != nullptr && Groups->Range > 0)
    Groups->FocusItem(Groups->Focused);
  else if (Display != nullptr)
    Display->SetColor(nullptr);
}

void TColorDialog::SetMonochrome(bool mono) {
  // Each view is switched only when its visibility is not yet the wanted one, so a repeated call
  // changes nothing. Null links from a loaded record are skipped.
  for (TView* v : std::initializer_list<TView*>{ForLabel, ForSel, BakLabel, BakSel})
    if (v != nullptr && v->GetState(sfVisible) == mono) mono ? v->Hide() : v->Show();
  for (TView* v : std::initializer_list<TView*>{MonoLabel, MonoSel})
    if (v != nullptr && v->GetState(sfVisible) != mono) mono ? v->Show() : v->Hide();
}

uint16_t TColorDialog::DataSize() {
  return sizeof(TColorDialogRec);
}

void TColorDialog::GetData(void* rec) {
  TColorDialogRec r;
  // The length goes with the entries, so a palette shorter than the array is returned at its true
  // size.
  r.Length = uint8_t(std::min<size_t>(Pal.size(), sizeof r.Entries));
  std::memcpy(r.Entries, Pal.data(), r.Length);
  std::memcpy(rec, &r, sizeof r);
}

void TColorDialog::SetData(const void* rec) {
  TColorDialogRec r;
  std::memcpy(&r, rec, sizeof r);
  // The display points into the palette, which is about to be replaced.
  if (Display != nullptr) Display->Color = nullptr;
  // The assignment can move the string's storage, which would leave an older pointer into it
  // dangling.
  Pal.assign(reinterpret_cast<const char*>(r.Entries), r.Length);
  SetMonochrome(TProgram::Application != nullptr &&
                TProgram::Application->AppPalette == apMonochrome);
  // Connects the display to the new palette, and the broadcasts that follow bring the visible
  // selectors up to date.
  ShowFocusedEntry();
}

// The numbers identify these types in a stream, so changing one would make existing records
// unreadable.
TStreamRec RColorSelector = MakeViewStreamRec<TColorSelector>(21);
TStreamRec RMonoSelector = MakeViewStreamRec<TMonoSelector>(22);
TStreamRec RColorDisplay = MakeViewStreamRec<TColorDisplay>(23);
TStreamRec RColorGroupList = MakeViewStreamRec<TColorGroupList>(24);
TStreamRec RColorItemList = MakeViewStreamRec<TColorItemList>(25);
TStreamRec RColorDialog = MakeViewStreamRec<TColorDialog>(26);

}  // namespace tv
