// The colour dialog: it edits a palette (a string of attribute bytes) through
// named groups of named items, each item naming the palette entry it edits,
// with selectors for the foreground and background colours (or the monochrome
// attributes) and a sample of the result.
//
// Records (each starts with the record of its base class):
//   Colour selector (ObjType 21): the view record, Color (Byte: the colour
//     chosen), SelType (Byte: csBackground or csForeground).
//   Monochrome selector (ObjType 22): the cluster record.
//   Colour display (ObjType 23): the view record, Text (string record: the
//     sample, repeated across the view).
//   Colour group list (ObjType 24): the list viewer record, then Count (Word)
//     and Count groups, each Name (string record), Index (Byte: the item
//     focused last), ItemCount (Word) and ItemCount items of Name (string
//     record) and Index (Byte: the 1-based palette entry).
//   Colour item list (ObjType 25): the list viewer record.
//   Colour dialog (ObjType 26): the dialog record, then the subview indexes
//     (Word each) of the display, the group list, the foreground label and
//     selector, the background label and selector, and the monochrome label
//     and selector.
//
// Data record (TColorDialogRec): the palette as a length byte and up to 255
// attribute bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/cluster.hpp"
#include "tv/dialog.hpp"
#include "tv/label.hpp"
#include "tv/list_viewer.hpp"

namespace tv {

// Broadcasts inside the colour dialog (InfoInt carries the colour, attribute or
// index; cmNewColorItem carries a TColorGroup*).
enum : uint16_t {
  cmColorForegroundChanged = 71,
  cmColorBackgroundChanged = 72,
  cmColorSet = 73,
  cmNewColorItem = 74,
  cmNewColorIndex = 75,
  cmSaveColorIndex = 76,
};

enum : uint8_t {
  csBackground = 0,
  csForeground = 1,
};

struct TColorItem {
  std::string Name;
  uint8_t Index = 0;  // 1-based palette entry
};

struct TColorGroup {
  std::string Name;
  uint8_t Index = 0;  // the item focused last
  std::vector<TColorItem> Items;
};

TColorItem ColorItem(std::string_view name, uint8_t index);
TColorGroup ColorGroup(std::string_view name, std::vector<TColorItem> items);

// The items of the standard palettes' parts: the desktop, the menus, a window
// of kind wp* and a dialog of kind dp*.
std::vector<TColorItem> DesktopColorItems();
std::vector<TColorItem> MenuColorItems();
std::vector<TColorItem> WindowColorItems(int palette);
std::vector<TColorItem> DialogColorItems(int palette);

struct TColorDialogRec {
  uint8_t Length = 0;
  uint8_t Entries[255] = {};
};

// A grid of colours, four to a row: 16 foreground colours, or as many
// background colours as its rows hold (two rows: 8, four rows: 16).
class TColorSelector : public TView {
 public:
  TColorSelector(const TRect& bounds, uint8_t selType);
  explicit TColorSelector(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  // Arrows and the mouse choose a colour and broadcast it; cmColorSet shows
  // the colour of an attribute.
  void HandleEvent(TEvent& event) override;
  int ColorCount() const;

  uint8_t Color = 0;
  uint8_t SelType = csForeground;

 private:
  void Choose(int color);
};

// Normal, Highlight, Underline and Inverse for monochrome screens.
class TMonoSelector : public TCluster {
 public:
  explicit TMonoSelector(const TRect& bounds);
  explicit TMonoSelector(TStream& s);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  bool Mark(int item) override;
  void MovedTo(int item) override;
  void Press(int item) override;

 private:
  void NewColor();
};

// The sample text in the attribute being edited.
class TColorDisplay : public TView {
 public:
  TColorDisplay(const TRect& bounds, std::string_view text);
  explicit TColorDisplay(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  // The selectors' broadcasts change the attribute's colours.
  void HandleEvent(TEvent& event) override;
  // Edits the attribute at color (an entry of the dialog's palette; null:
  // none) and tells the selectors its colours.
  void SetColor(uint8_t* color);

  std::string Text;
  uint8_t* Color = nullptr;  // not owned
};

class TColorGroupList : public TListViewer {
 public:
  TColorGroupList(const TRect& bounds, TScrollBar* scrollBar, std::vector<TColorGroup> groups);
  explicit TColorGroupList(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText(int item, int maxLen) override;
  // Tells the item list which group to show (cmNewColorItem).
  void FocusItem(int item) override;
  void HandleEvent(TEvent& event) override;

  std::vector<TColorGroup> Groups;
};

class TColorItemList : public TListViewer {
 public:
  TColorItemList(const TRect& bounds, TScrollBar* scrollBar);
  explicit TColorItemList(TStream& s);

  std::string GetText(int item, int maxLen) override;
  // Tells the dialog which palette entry to edit (cmNewColorIndex).
  void FocusItem(int item) override;
  void HandleEvent(TEvent& event) override;

  // The items of the group shown; they belong to the group list.
  const std::vector<TColorItem>* Items = nullptr;
};

class TColorDialog : public TDialog {
 public:
  // palette may be empty; SetData gives the dialog its palette.
  TColorDialog(std::string_view palette, std::vector<TColorGroup> groups);
  explicit TColorDialog(TStream& s);
  void Store(TStream& s) const override;

  void HandleEvent(TEvent& event) override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  // Takes the palette and shows the focused item's entry; the monochrome
  // selector replaces the colour ones while the program uses the monochrome
  // palette.
  void SetData(const void* rec) override;

  // Shows the monochrome selector instead of the colour selectors, or back.
  void SetMonochrome(bool mono);

  std::string Pal;
  // Subviews; null only in a damaged record.
  TColorDisplay* Display = nullptr;
  TColorGroupList* Groups = nullptr;
  TLabel* ForLabel = nullptr;
  TColorSelector* ForSel = nullptr;
  TLabel* BakLabel = nullptr;
  TColorSelector* BakSel = nullptr;
  TLabel* MonoLabel = nullptr;
  TMonoSelector* MonoSel = nullptr;

 private:
  void ShowFocusedEntry();
};

extern TStreamRec RColorSelector;
extern TStreamRec RMonoSelector;
extern TStreamRec RColorDisplay;
extern TStreamRec RColorGroupList;
extern TStreamRec RColorItemList;
extern TStreamRec RColorDialog;

}  // namespace tv
