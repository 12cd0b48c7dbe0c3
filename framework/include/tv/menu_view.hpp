// The menu views: the menu bar across the top line, the pull-down boxes it
// opens, and popup menus opened at a point.
//
// Menu view record (ObjType 40 TMenuBar, 41 TMenuBox, 43 TMenuPopup): the view
// record, then the menu item list of menu.hpp. Only the menu is stored; the
// parent menu view and the highlighted item live at run time only.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/menu.hpp"
#include "tv/view.hpp"

namespace tv {

class TGroup;

// Common behaviour: the modal menu loop (keyboard and mouse), hot letters and
// key codes, disabled items, help contexts of the highlighted item.
class TMenuView : public TView {
 public:
  // The view owns menu (which may be null: an empty menu).
  TMenuView(const TRect& bounds, std::unique_ptr<TMenu> menu, TMenuView* parent = nullptr);
  // The view shows menu without owning it; a submenu box shows a menu of
  // its parent's tree this way.
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent = nullptr);
  explicit TMenuView(TStream& s);
  ~TMenuView() override;

  void Store(TStream& s) const override;

  // Runs the menu until an item is chosen (its command is the result) or
  // the menu is left (0). Submenus open as boxes run modally by the owner.
  uint16_t Execute() override;
  // Outside Execute: Alt + a hot letter of the menu, a mouse press and
  // cmMenu open the menu; the items' key codes post their commands; the
  // command-set broadcast updates the disabled flags.
  void HandleEvent(TEvent& event) override;
  // The help context of the highlighted item, or of the nearest parent menu
  // view's highlighted item; the view's own when none has one.
  uint16_t GetHelpCtx() override;
  TPalette GetPalette() const override;

  // The item of this menu (not its submenus) whose hot letter is ch and that
  // may be chosen; null when none.
  TMenuItem* FindItem(char ch) const;
  // The enabled command item anywhere in the tree with this key code.
  TMenuItem* HotKey(uint16_t keyCode) const;
  // The item's cells in local coordinates.
  virtual TRect GetItemRect(const TMenuItem* item) const;
  // Makes the box that shows a submenu; the caller frees it. bounds is the
  // space the box may take (in the owner); the box sizes itself inside it.
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  TMenu* GetMenu() const { return Menu; }
  // Gives the view a menu to own, or one to show that must outlive the view
  // and must not lie in the menu the view owns now, which is freed. Nothing
  // is redrawn; not while the menu runs.
  void SetMenu(std::unique_ptr<TMenu> menu);
  void SetMenu(TMenu* menu);
  // Hands the owned menu over; the view is left without a menu.
  std::unique_ptr<TMenu> TakeMenu();

  // The menu view that opened this one, null for the top menu.
  TMenuView* ParentMenu = nullptr;
  // The highlighted item while the menu runs; null otherwise.
  TMenuItem* Current = nullptr;

 protected:
  // Called while the menu runs, whenever the highlighted item changed.
  virtual void CurrentChanged() {}
  // The group in which this view's submenu boxes run and whose size bounds
  // them: the view's owner.
  virtual TGroup* BoxOwner() { return Owner; }
  TMenuView* TopMenu();
  // Runs the menu in its owner as HandleEvent does: the event that opened it
  // is handed to the menu loop first, and a chosen command is posted.
  void DoSelect(TEvent& event);

  TMenu* Menu = nullptr;  // owned when OwnedMenu holds it

 private:
  enum class TAction : uint8_t { Nothing, Select, Return };

  void Setup();
  bool Selectable(const TMenuItem* item) const;
  // Highlights the next (or previous) item that may be chosen.
  void TrackKey(bool forwards);
  void TrackMouse(const TEvent& event, bool& mouseActive);
  bool MouseInOwner(const TEvent& event) const;
  bool MouseInMenus(const TEvent& event) const;

  std::unique_ptr<TMenu> OwnedMenu;
};

// The menu bar: the top-level items side by side on one line.
class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
  TMenuBar(const TRect& bounds, TMenu* menu);
  explicit TMenuBar(TStream& s) : TMenuView(s) {}

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;

 private:
  void Setup();
};

// A framed pull-down box with one item per line, separators as lines,
// parameter texts right-aligned and an arrow on submenu items.
class TMenuBox : public TMenuView {
 public:
  // The box takes the size its items need inside bounds: it starts at
  // bounds.A where it fits, otherwise it is moved left and up.
  TMenuBox(const TRect& bounds, std::unique_ptr<TMenu> menu, TMenuView* parentMenu);
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  explicit TMenuBox(TStream& s) : TMenuView(s) {}

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;

  // The size a box needs for menu: the widest text plus frame and margins,
  // one line per item plus the frame.
  static TPoint BoxSize(const TMenu* menu);
  static TRect BoxRect(const TRect& bounds, const TMenu* menu);

 private:
  void Setup(const TRect& bounds);
};

// A box that is opened at a point, such as a local menu of a window. Where
// it is inserted without being run, Ctrl + a hot letter and the items' key
// codes post the commands.
class TMenuPopup : public TMenuBox {
 public:
  TMenuPopup(const TRect& bounds, std::unique_ptr<TMenu> menu);
  TMenuPopup(const TRect& bounds, TMenu* menu);
  explicit TMenuPopup(TStream& s) : TMenuBox(s) {}

  void HandleEvent(TEvent& event) override;

  // Runs the popup in owner with its top-left corner at the screen point
  // where: sized from its items, moved left (up) by its own width (height)
  // when it would cross the owner's right (bottom) edge, and kept inside the
  // owner. Returns the chosen command, 0 when none was chosen.
  uint16_t ExecAt(TGroup& owner, TPoint where);
};

// Registers TMenuBar (40), TMenuBox (41), TStatusLine (42) and TMenuPopup (43)
// with the stream registry; calling it again does nothing.
void RegisterMenus();

}  // namespace tv
