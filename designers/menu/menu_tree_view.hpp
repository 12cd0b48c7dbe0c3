// The item tree of the menu designer and the walks over a menu tree that the
// designer's operations share.
//
// Nodes are opaque pointers: the root node is the designed menu itself (a
// tv::TMenu), every other node a tv::TMenuItem of it or of one of its
// submenus.
#pragma once

#include <string>

#include "streams/control_records.hpp"
#include "tv/menu.hpp"

namespace korm::designers::menu {

// The menu of the tree under root that holds item directly; null when item is
// in none of them.
tv::TMenu* MenuOf(tv::TMenu& root, const tv::TMenuItem* item);
// How many menus deep the deepest submenu below the chain from first goes: 0
// for items without submenus, 1 for a submenu without submenus, and so on.
int NestingOf(const tv::TMenuItem* first);
// The level of menu below root (root itself 0); -1 when it is not in the tree.
int LevelOf(tv::TMenu& root, const tv::TMenu* menu);

// 65024: every node is expanded and the tree cannot be folded. The root shows
// the resource key ("Menu" for a new resource), an item its name without
// "~", a separator nine "─". Focusing another line commits the fields into the
// item left (cmCommitItem) and loads the item focused (cmItemFocused), or
// turns the fields off (cmFieldsOff) on the root. Ins asks for a new item,
// Del deletes the focused one.
class TMenuTreeView : public streams::TMenuTreeViewBase {
 public:
  using TMenuTreeViewBase::TMenuTreeViewBase;

  void* GetRoot() override { return Root; }
  int GetNumChildren(void* node) override;
  void* GetChild(void* node, int i) override;
  std::string GetText(void* node) override;
  bool IsExpanded(void*) override { return true; }
  void Adjust(void*, bool) override {}
  void Focused(int line) override;
  void HandleEvent(tv::TEvent& event) override;
  tv::TPalette GetPalette() const override;

  // The data is the root menu (a pointer, not owned).
  uint16_t DataSize() override { return sizeof(tv::TMenu*); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // Shows root (not owned; the live bar owns it) with no current node.
  void SetRoot(tv::TMenu* root);
  // Focuses node (moving the fields with it) and scrolls it into view; a
  // node that is not in the tree focuses the root.
  void FocusNode(const void* node);
  // The line of node; -1 when it is not shown.
  int LineOf(const void* node);
  bool IsRoot(const void* node) const { return node != nullptr && node == Root; }
  // The current node as an item; null for the root or none.
  tv::TMenuItem* CurrentItem() const;
  // Recounts the lines after a structural change and redraws.
  void Refresh();

  tv::TMenu* Root = nullptr;  // the designed menu; not owned
  void* Current = nullptr;    // the current node: Root, an item, or none
  std::string RootText = "Menu";
};

}  // namespace korm::designers::menu
