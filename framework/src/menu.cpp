// Menu items and menus: chain editing, the classic constructors and the stored
// item list.
#include "tv/menu.hpp"

#include <utility>

#include "tv/stream.hpp"
#include "tv/view.hpp"

namespace tv {

namespace {

// Texts longer than MaxMenuText lose their tail. A shorter or empty text passes whole, because
// substr from 0 clamps the length.
std::string Cut(std::string_view text) {
  return std::string(text.substr(0, MaxMenuText));
}

}  // namespace

TMenuItem::~TMenuItem() {
  // Unhook each following item before it dies so that a long chain is freed
  // in a loop rather than by one nested destructor call per item.
  std::unique_ptr<TMenuItem> rest = std::move(Next);
  while (rest) rest = std::move(rest->Next);
}

int TMenu::Count() const {
  int n = 0;
  for (const TMenuItem* p = Items.get(); p; p = p->Next.get()) ++n;
  return n;
}

// Null for an empty menu, otherwise the tail of the chain.
TMenuItem* TMenu::Last() const {
  TMenuItem* p = Items.get();
  while (p && p->Next) p = p->Next.get();
  return p;
}

// Null means either that the item heads the chain or that it is not in this menu. The test on item
// matters for a null argument, which would otherwise match the tail's empty Next.
TMenuItem* TMenu::Predecessor(const TMenuItem* item) const {
  for (TMenuItem* p = Items.get(); p; p = p->Next.get())
    if (p->Next.get() == item) return item ? p : nullptr;
  return nullptr;
}

bool TMenu::Contains(const TMenuItem* item) const {
  for (const TMenuItem* p = Items.get(); p; p = p->Next.get())
    if (p == item) return true;
  return false;
}

// Accepts a whole chain, not just one item, and returns its tail so that the caller can go on
// inserting there. Putting X, Y after A in A, C gives A, X, Y, C and returns Y. A null prev
// inserts at the front; a null item changes nothing.
TMenuItem* TMenu::InsertAfter(TMenuItem* prev, std::unique_ptr<TMenuItem> item) {
  if (!item) return prev;
  TMenuItem* last = item.get();
  while (last->Next) last = last->Next.get();
  std::unique_ptr<TMenuItem>& link = prev ? prev->Next : Items;
  // The new tail must take over the old followers first. Assigning link before this would destroy
  // them.
  last->Next = std::move(link);
  link = std::move(item);
  if (!Default) Default = Items.get();
  return last;
}

// Walks the owning links rather than the items, so the head and a middle item are removed in the
// same way. The caller receives the item alone, with its followers left in the menu; an item that
// is not here gives null.
std::unique_ptr<TMenuItem> TMenu::Unlink(TMenuItem* item) {
  if (!item) return nullptr;
  std::unique_ptr<TMenuItem>* link = &Items;
  while (*link && link->get() != item) link = &(*link)->Next;
  if (!*link) return nullptr;
  std::unique_ptr<TMenuItem> taken = std::move(*link);
  *link = std::move(taken->Next);
  // By now link holds the follower of the removed item. The default moves there, or to the first
  // item when the tail was taken, and becomes null when the menu is empty.
  if (Default == item) Default = link->get() ? link->get() : Items.get();
  return taken;
}

// Detaches everything behind item, or the whole chain when item is null, and hands it to the
// caller.
std::unique_ptr<TMenuItem> TMenu::CutAfter(TMenuItem* item) {
  std::unique_ptr<TMenuItem>& link = item ? item->Next : Items;
  std::unique_ptr<TMenuItem> rest = std::move(link);
  for (const TMenuItem* p = rest.get(); p; p = p->Next.get())
    if (p == Default) {
      // The default went away with the cut part. After a full cut Items is already empty, so this
      // stores null.
      Default = Items.get();
      break;
    }
  return rest;
}

std::unique_ptr<TMenuItem> NewItem(std::string_view name, std::string_view param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
  // An entry without a name or command is dropped and the rest of the chain is passed through, so
  // nested calls still build a complete list. Command 0 is refused because it marks a submenu
  // entry.
  if (name.empty() || command == 0) return next;
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  item->Name = Cut(name);
  item->Command = command;
  // This is a snapshot of the command set; UpdateDisabled refreshes it later.
  item->Disabled = !TView::CommandEnabled(command);
  item->KeyCode = keyCode;
  item->HelpCtx = helpCtx;
  item->Param = Cut(param);
  return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string_view name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
  if (name.empty() || !subMenu) return next;
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  item->Name = Cut(name);
  item->HelpCtx = helpCtx;
  item->SubMenu = std::move(subMenu);
  return item;
}

// The name stays empty, which is also how the stored list recognises an item with neither a
// parameter nor a submenu.
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
  return std::make_unique<TMenu>(std::move(items));
}

// The copy stands alone: Next is not followed, and CopyMenuItems does the linking.
std::unique_ptr<TMenuItem> CopyMenuItem(const TMenuItem& item) {
  auto copy = std::make_unique<TMenuItem>();
  if (item.IsSeparator()) return copy;
  copy->Name = item.Name;
  copy->Command = item.Command;
  copy->Disabled = item.Disabled;
  copy->KeyCode = item.KeyCode;
  copy->HelpCtx = item.HelpCtx;
  // Command decides which of the two is meaningful. Submenus are copied in depth, and a null one
  // becomes an empty menu.
  if (item.Command != 0)
    copy->Param = item.Param;
  else
    copy->SubMenu = CopyMenu(item.SubMenu.get());
  return copy;
}

std::unique_ptr<TMenuItem> CopyMenuItems(const TMenuItem* first) {
  std::unique_ptr<TMenuItem> head;
  // Points at the empty slot where the next copy belongs, which keeps the order without searching
  // for the tail.
  std::unique_ptr<TMenuItem>* link = &head;
  for (const TMenuItem* p = first; p; p = p->Next.get()) {
    *link = CopyMenuItem(*p);
    link = &(*link)->Next;
  }
  return head;
}

std::unique_ptr<TMenu> CopyMenu(const TMenu* menu) {
  return std::make_unique<TMenu>(menu != nullptr ? CopyMenuItems(menu->Items.get()) : nullptr);
}

namespace {

std::unique_ptr<TMenu> ReadList(TStream& s, int depth) {
  auto menu = std::make_unique<TMenu>();
  // Bounds the recursion, so that damaged data cannot nest without limit.
  if (depth > MaxMenuDepth) {
    s.Error(stReadError, 0);
    return menu;
  }
  TMenuItem* last = nullptr;
  // A nonzero byte announces an item and a zero byte ends the list. The status is tested first, so
  // a failed stream ends the loop.
  while (s.Status == stOk && s.ReadByte() != 0) {
    auto item = std::make_unique<TMenuItem>();
    item->Name = s.ReadStr();
    item->Command = s.ReadWord();
    item->Disabled = s.ReadByte();
    item->KeyCode = s.ReadWord();
    item->HelpCtx = s.ReadWord();
    if (!item->Name.empty()) {
      if (item->Command != 0)
        item->Param = s.ReadStr();
      else
        item->SubMenu = ReadList(s, depth + 1);
    }
    TMenuItem* added = item.get();
    std::unique_ptr<TMenuItem>& link = last ? last->Next : menu->Items;
    link = std::move(item);
    last = added;
  }
  // The default is not part of the stored form, so a loaded menu starts at its first item.
  menu->Default = menu->Items.get();
  return menu;
}

}  // namespace

std::unique_ptr<TMenu> ReadMenuItemList(TStream& s) {
  return ReadList(s, 0);
}

// The order and width of the fields must match ReadList. A null menu writes just the end byte and
// is read back as an empty menu.
void WriteMenuItemList(TStream& s, const TMenu* menu) {
  for (const TMenuItem* p = menu ? menu->Items.get() : nullptr; p; p = p->Next.get()) {
    s.WriteByte(0xFF);
    s.WriteStr(p->Name);
    s.WriteWord(p->Command);
    s.WriteByte(p->Disabled);
    s.WriteWord(p->KeyCode);
    s.WriteWord(p->HelpCtx);
    if (!p->Name.empty()) {
      if (p->Command != 0)
        s.WriteStr(p->Param);
      else
        WriteMenuItemList(s, p->SubMenu.get());
    }
  }
  s.WriteByte(0);
}

TMenuItem* FindHotLetter(const TMenu& menu, char ch) {
  if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  // HotLetter gives 0 for a name without a marked letter, so a search for 0 would hit such an
  // item.
  if (ch == 0) return nullptr;
  for (TMenuItem* p = menu.Items.get(); p; p = p->Next.get())
    if (!p->IsSeparator() && !p->Disabled && HotLetter(p->Name) == ch) return p;
  return nullptr;
}

// Searches submenus depth first, in chain order. Only enabled command items can match; the key
// code of a submenu entry is ignored.
TMenuItem* FindKeyCode(const TMenu& menu, uint16_t keyCode) {
  if (keyCode == 0) return nullptr;
  for (TMenuItem* p = menu.Items.get(); p; p = p->Next.get()) {
    if (p->IsSeparator()) continue;
    if (p->Command == 0) {
      if (p->SubMenu)
        if (TMenuItem* found = FindKeyCode(*p->SubMenu, keyCode)) return found;
    } else if (!p->Disabled && p->KeyCode == keyCode) {
      return p;
    }
  }
  return nullptr;
}

// On success holder receives the menu that directly contains the item, which may be a nested one.
// On failure it is left untouched. Disabled items are found too.
TMenuItem* FindCommand(TMenu& menu, uint16_t command, TMenu** holder) {
  for (TMenuItem* p = menu.Items.get(); p; p = p->Next.get()) {
    if (p->IsSubMenu()) {
      if (p->SubMenu)
        if (TMenuItem* found = FindCommand(*p->SubMenu, command, holder)) return found;
    } else if (!p->IsSeparator() && p->Command == command) {
      if (holder != nullptr) *holder = &menu;
      return p;
    }
  }
  return nullptr;
}

bool UpdateDisabled(TMenu& menu) {
  bool changed = false;
  for (TMenuItem* p = menu.Items.get(); p; p = p->Next.get()) {
    if (p->IsSeparator()) continue;
    if (p->Command == 0) {
      // The |= always evaluates the call. A short-circuiting || would skip the remaining submenus
      // after the first change.
      if (p->SubMenu) changed |= UpdateDisabled(*p->SubMenu);
    } else {
      uint8_t disabled = TView::CommandEnabled(p->Command) ? 0 : 1;
      // Compared as truth values, since a loaded item may hold any nonzero byte here.
      if ((p->Disabled != 0) != (disabled != 0)) {
        p->Disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

// Takes the character after the first tilde in upper case: "E~x~it" gives X. Without a tilde, or
// with nothing behind it, the result is 0.
char HotLetter(std::string_view text) {
  size_t p = text.find('~');
  if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
  char c = text[p + 1];
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace tv
