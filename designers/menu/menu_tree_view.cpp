// The menu designer's item tree and the menu tree walks.
#include "designers/menu/menu_tree_view.hpp"

#include <algorithm>
#include <cstring>

#include "designers/menu/menu_commands.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"

namespace korm::designers::menu {

// Presents a menu as an outline and keeps the item fields in step with its focus. A node is an
// untyped pointer, either to the root menu or to an item, so it is compared with Root before it is
// used as an item. Moving the focus first commits the fields to the old item, then loads the new
// one. The walks recurse depth first through the submenus; this one returns null for an item that
// is not under root.
tv::TMenu* MenuOf(tv::TMenu& root, const tv::TMenuItem* item) {
  if (item == nullptr) return nullptr;
  for (tv::TMenuItem* p = root.Items.get(); p; p = p->Next.get()) {
    if (p == item) return &root;
    if (p->IsSubMenu() && p->SubMenu != nullptr)
      if (tv::TMenu* found = MenuOf(*p->SubMenu, item)) return found;
  }
  return nullptr;
}

// Counts the submenu levels below the chain itself: plain items give 0, an item with an empty
// submenu 1, and a submenu item inside that submenu 2.
int NestingOf(const tv::TMenuItem* first) {
  int deepest = 0;
  for (const tv::TMenuItem* p = first; p; p = p->Next.get())
    if (p->IsSubMenu())
      deepest = std::max(deepest, 1 + (p->SubMenu ? NestingOf(p->SubMenu->Items.get()) : 0));
  return deepest;
}

// The root is level 0 and -1 means not found. Only a level of 0 or more is passed up with 1 added;
// otherwise a miss one level down would come back as 0, the root's level.
int LevelOf(tv::TMenu& root, const tv::TMenu* menu) {
  if (&root == menu) return 0;
  for (tv::TMenuItem* p = root.Items.get(); p; p = p->Next.get())
    if (p->IsSubMenu() && p->SubMenu != nullptr)
      if (int level = LevelOf(*p->SubMenu, menu); level >= 0) return level + 1;
  return -1;
}

namespace {

// The menu whose items are the children of node; null when it has none.
tv::TMenu* ChildMenu(tv::TMenu* root, void* node) {
  if (node == nullptr) return nullptr;
  // Must come before the cast, because the root is a TMenu and not a TMenuItem.
  if (node == root) return root;
  auto* item = static_cast<tv::TMenuItem*>(node);
  return item->IsSubMenu() ? item->SubMenu.get() : nullptr;
}

}  // namespace

int TMenuTreeView::GetNumChildren(void* node) {
  tv::TMenu* menu = ChildMenu(Root, node);
  return menu != nullptr ? menu->Count() : 0;
}

void* TMenuTreeView::GetChild(void* node, int i) {
  tv::TMenu* menu = ChildMenu(Root, node);
  if (menu == nullptr) return nullptr;
  tv::TMenuItem* p = menu->Items.get();
  while (p != nullptr && i-- > 0) p = p->Next.get();
  // Null when i is past the last item; i = 2 steps twice and gives the third.
  return p;
}

std::string TMenuTreeView::GetText(void* node) {
  if (node == Root) return RootText;
  auto* item = static_cast<tv::TMenuItem*>(node);
  if (item->IsSeparator()) return std::string(9, '\xC4');
  // Tildes only mark the hot key, so "~F~ile" is listed as "File".
  std::string text;
  for (char c : item->Name)
    if (c != '~') text += c;
  return text;
}

tv::TPalette TMenuTreeView::GetPalette() const {
  // The dialog's list colours.
  static constexpr char p[] = "\x1A\x1B\x1B\x1B";
  return tv::TPalette(p, 4);
}

void TMenuTreeView::GetData(void* rec) {
  // The record is the pointer itself, so both sides go on working on the same menu.
  std::memcpy(rec, &Root, sizeof Root);
}

void TMenuTreeView::SetData(const void* rec) {
  tv::TMenu* root = nullptr;
  std::memcpy(&root, rec, sizeof root);
  SetRoot(root);
}

void TMenuTreeView::SetRoot(tv::TMenu* root) {
  Root = root;
  // Forgotten without a commit, so that a later Focused does not have the fields write into an
  // item of the former menu.
  Current = nullptr;
  Foc = 0;
  ScrollTo(0, 0);
  Update();
}

tv::TMenuItem* TMenuTreeView::CurrentItem() const {
  return Current != nullptr && Current != Root ? static_cast<tv::TMenuItem*>(Current) : nullptr;
}

void TMenuTreeView::Focused(int line) {
  // The fields leave the old item and load the new one in one redraw.
  if (Owner != nullptr) Owner->Lock();
  if (Foc != 0 && Current != nullptr) tv::Message(Owner, tv::evBroadcast, cmCommitItem, Current);
  line = std::max(line, 0);
  Current = GetNode(line);
  Foc = int16_t(line);
  if (line != 0 && Current != nullptr)
    tv::Message(Owner, tv::evBroadcast, cmItemFocused, Current);
  else
    tv::Message(Owner, tv::evBroadcast, cmFieldsOff, nullptr);
  if (Owner != nullptr) Owner->Unlock();
}

int TMenuTreeView::LineOf(const void* node) {
  int found = -1;
  FirstThat([&](void* n, int, int line, uint32_t, uint16_t) {
    if (n != node) return false;
    found = line;
    return true;
  });
  return found;
}

void TMenuTreeView::FocusNode(const void* node) {
  // Items may have come or gone, so the outline is brought up to date before a line number is
  // looked up in it.
  Update();
  Focused(std::max(LineOf(node), 0));
  if (Foc < Delta.Y)
    ScrollTo(Delta.X, Foc);
  else if (Foc >= Delta.Y + Size.Y)
    ScrollTo(Delta.X, Foc - Size.Y + 1);
  DrawView();
}

void TMenuTreeView::Refresh() {
  Update();
}

void TMenuTreeView::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evKeyDown &&
      (event.KeyDown.KeyCode == tv::kbIns || event.KeyDown.KeyCode == tv::kbDel)) {
    // The key becomes a queued command, so Ins and Del take the same path as the commands given
    // elsewhere.
    tv::TEvent post;
    post.What = tv::evCommand;
    post.Message.Command = event.KeyDown.KeyCode == tv::kbIns ? cmNewMenuItem : cmMenuDelete;
    PutEvent(post);
    ClearEvent(event);
    return;
  }
  TMenuTreeViewBase::HandleEvent(event);
}

}  // namespace korm::designers::menu
