// The live menu bar of the menu designer, which draws the designed menu as the
// finished program will and runs it as a trial, and the boxes its trial opens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "tv/menu_view.hpp"

namespace korm::designers::menu {

// The fields of a stored view record, kept so that a loaded menu stores back
// with the header it was read with.
struct TViewHeader {
  tv::TPoint Origin, Size, Cursor;
  uint8_t GrowMode = 0, DragMode = 0;
  uint16_t HelpCtx = 0, State = 0, Options = 0, EventMask = 0;

  static TViewHeader Of(const tv::TView& view);
  void ApplyTo(tv::TView& view) const;
};

// A submenu box of a trial. It runs on the desktop (a box does not fit in the
// designer's window); its help context is the designer's, it takes no events
// outside its run (no hot key, no command-set update of the items), and
// whenever its highlight moves it tells the designer (cmHighlightChanged).
// Its own submenus are trial boxes too.
class TTrialMenuBox : public tv::TMenuBox {
 public:
  using TMenuBox::TMenuBox;

  uint16_t GetHelpCtx() override;
  void HandleEvent(tv::TEvent& event) override;
  tv::TMenuView* NewSubView(const tv::TRect& bounds, tv::TMenu* menu,
                            tv::TMenuView* parentMenu) override;

 protected:
  void CurrentChanged() override;
  tv::TGroup* BoxOwner() override;
};

// The live bar (stored as a TMenuBar, object type 40). It owns the designed
// menu; in popup view it shows that menu as the submenu of a single item
// "Popup" instead. The designed menu's hot keys never fire inside the
// designer: keys are ignored, and a trial (a mouse press on the bar, or Trial)
// drops the command chosen. The items' disabled flags stay as designed (the
// command-set broadcast does not touch them).
class TDesignMenuBar : public tv::TMenuBar {
 public:
  // A bar over a new menu (null: an empty one).
  TDesignMenuBar(const tv::TRect& bounds, std::unique_ptr<tv::TMenu> menu);
  // Loads a stored menu view of any of the menu classes; the header as read
  // is kept in Stored.
  explicit TDesignMenuBar(tv::TStream& s);
  ~TDesignMenuBar() override;
  // The view record and the designed menu (never the popup wrapper).
  void Store(tv::TStream& s) const override;

  uint16_t GetHelpCtx() override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  tv::TMenuView* NewSubView(const tv::TRect& bounds, tv::TMenu* menu,
                            tv::TMenuView* parentMenu) override;

  // Runs the menu as the finished program would, without executing what is
  // chosen. An empty menu does nothing.
  void Trial();
  // The item a trial highlights first: the first that is no separator; null
  // when there is none (or no owner), and a trial does nothing.
  tv::TMenuItem* FirstTried() const;

  // The designed menu (owned by the bar); never null.
  tv::TMenu* DesignedMenu() const;
  // Hands the designed menu over; the bar is left with an empty one.
  std::unique_ptr<tv::TMenu> TakeDesignedMenu();
  // Gives the bar a new designed menu (null: an empty one); the old one is
  // freed.
  void SetDesignedMenu(std::unique_ptr<tv::TMenu> menu);
  bool PopupView() const { return Popup; }
  void SetPopupView(bool popup);

  // The header of the record the bar was loaded from; none for a new menu.
  std::optional<TViewHeader> Stored;

 protected:
  void CurrentChanged() override;
  tv::TGroup* BoxOwner() override;

 private:
  void Wrap();
  std::unique_ptr<tv::TMenu> Unwrap();
  bool Popup = false;
};

// The record that stores the live bar under object type 40; in force only
// while the designer makes its result.
tv::TStreamRec& DesignMenuBarRec();

}  // namespace korm::designers::menu
