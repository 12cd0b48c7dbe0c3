// Menus in memory: items chained into menus, submenus nested in items, the
// constructors that build them and the stored form of an item list.
//
// Menu item list, as stored, repeated until its end byte:
//   token     Byte    0 ends the list; any other value announces an item (we write 255)
//   name      string  the item text with "~" around the hot letter; length 0 = separator
//   command   Word    command posted when chosen; 0 = the item opens a submenu
//   disabled  Byte    0 or 1
//   key code  Word    key that fires the command from anywhere, 0 = none
//   help ctx  Word    help context while the item is highlighted
//   then, only when the name is present: for a command item its parameter text
//   (string, length 0 = none); for a submenu item (command 0) the submenu as a
//   nested item list with its own end byte.
// Command, disabled and key code are written as they stand in memory for every
// item, separators included, so that a list read from a file stores back to the
// same bytes whatever other writers left in those fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class TStream;
struct TMenu;

// Names and parameter texts built by NewItem and NewSubMenu keep at most this
// many characters.
inline constexpr size_t MaxMenuText = 31;

// Submenus nest at most this deep in a stored list; deeper nesting is taken for
// a damaged record.
inline constexpr int MaxMenuDepth = 64;

// One entry of a menu. An item owns the items after it (Next) and, for a
// submenu item, its submenu. An empty Name makes the item a separator line.
struct TMenuItem {
  std::unique_ptr<TMenuItem> Next;
  std::string Name;
  uint16_t Command = 0;
  uint8_t Disabled = 0;  // 0 or 1; an item read from a file keeps the byte it had
  uint16_t KeyCode = 0;
  uint16_t HelpCtx = 0;
  std::string Param;               // command items: right-aligned text such as "Alt+X"
  std::unique_ptr<TMenu> SubMenu;  // submenu items (Command 0, Name present)

  TMenuItem() = default;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;
  // Frees the chain after this item without recursing once per item.
  ~TMenuItem();

  bool IsSeparator() const { return Name.empty(); }
  bool IsSubMenu() const { return !Name.empty() && Command == 0; }
};

// A menu: its first item and its default item, the one highlighted when the
// menu opens. Default points into the chain or is null; it is not owned.
struct TMenu {
  std::unique_ptr<TMenuItem> Items;
  TMenuItem* Default = nullptr;

  TMenu() = default;
  explicit TMenu(std::unique_ptr<TMenuItem> items)
      : Items(std::move(items)), Default(Items.get()) {}
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  int Count() const;
  TMenuItem* Last() const;
  // The item before item in this menu; null when item is first or absent.
  TMenuItem* Predecessor(const TMenuItem* item) const;
  bool Contains(const TMenuItem* item) const;

  // Links item (and whatever chain hangs after it) in after prev, or at the
  // front when prev is null. Returns the last item of the inserted chain.
  TMenuItem* InsertAfter(TMenuItem* prev, std::unique_ptr<TMenuItem> item);
  void Append(std::unique_ptr<TMenuItem> item) { InsertAfter(Last(), std::move(item)); }
  // Takes item out of the chain (its Next is cleared) and hands it over. A
  // default item that leaves moves on to the following item, or to the first
  // one when it was last. Null when the item is not in this menu.
  std::unique_ptr<TMenuItem> Unlink(TMenuItem* item);
  // Cuts the chain after item (the first item when null) and hands over the
  // rest; a default item in the cut part becomes the first item.
  std::unique_ptr<TMenuItem> CutAfter(TMenuItem* item);
};

// The constructors of the classic framework; each returns the new head of the
// chain (the new item in front of next). NewItem marks the item disabled when
// its command is disabled in the command set at that moment.
std::unique_ptr<TMenuItem> NewItem(std::string_view name, std::string_view param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string_view name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);

// Deep copies. An item is copied with its name, command, disabled flag, key
// code, help context and its parameter text or submenu; a separator copies as
// a separator with every field 0. CopyMenuItem copies one item (the copy has
// no Next), CopyMenuItems the chain from first, CopyMenu a menu whose default
// item is its first one.
std::unique_ptr<TMenuItem> CopyMenuItem(const TMenuItem& item);
std::unique_ptr<TMenuItem> CopyMenuItems(const TMenuItem* first);
std::unique_ptr<TMenu> CopyMenu(const TMenu* menu);

// Reads an item list into a new menu whose default item is its first item.
// A damaged list leaves the stream's Status set and returns what was read.
std::unique_ptr<TMenu> ReadMenuItemList(TStream& s);
// Writes menu's items and the end byte; a null menu is the empty list.
void WriteMenuItemList(TStream& s, const TMenu* menu);

// The first enabled item of menu whose hot letter is ch (either case), or null.
TMenuItem* FindHotLetter(const TMenu& menu, char ch);
// The first enabled command item, submenus searched where they stand, whose
// key code is keyCode; null for kbNoKey or when none has it.
TMenuItem* FindKeyCode(const TMenu& menu, uint16_t keyCode);
// The first item in the tree, submenus searched where they stand, whose
// command is command; holder (when given) receives the menu that holds it.
TMenuItem* FindCommand(TMenu& menu, uint16_t command, TMenu** holder = nullptr);
// Sets the disabled flag of every command item, submenus included, from the
// command set; true when any flag changed.
bool UpdateDisabled(TMenu& menu);

// The letter after the first "~" of an item text, upper-cased; 0 when none.
char HotLetter(std::string_view text);

}  // namespace tv
