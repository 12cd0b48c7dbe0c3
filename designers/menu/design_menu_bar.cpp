// The live menu bar of the menu designer and its trial boxes.
#include "designers/menu/design_menu_bar.hpp"

#include <algorithm>

#include "designers/menu/menu_commands.hpp"
#include "tv/desktop.hpp"
#include "tv/group.hpp"
#include "tv/program.hpp"
#include "tv/view_registration.hpp"

namespace korm::designers::menu {

namespace {

// The group trial boxes run in: the desktop; the bar's owner when there is
// no program (nothing then runs on a desktop).
tv::TGroup* TrialOwner(tv::TView& fallback) {
  if (tv::TProgram::Application != nullptr && tv::TProgram::Application->Desktop != nullptr)
    return tv::TProgram::Application->Desktop;
  return fallback.Owner;
}

// Keeps a box's space right of column 0 and below row 0 of the desktop; the
// box then sizes itself inside it, moving left where it would cross the
// right edge.
tv::TRect KeptOnDesktop(tv::TRect r) {
  if (r.A.X < 0) r.A.X = 0;
  if (r.A.Y < 0) r.A.Y = 0;
  return r;
}

void TellHighlight(tv::TGroup* designer, tv::TMenuItem* item) {
  if (designer != nullptr && item != nullptr)
    tv::Message(designer, tv::evBroadcast, cmHighlightChanged, item);
}

constexpr uint16_t LoadedEventMask = 0x031F;
constexpr uint16_t BarOptions = tv::ofFramed | tv::ofPreProcess;

}  // namespace

// ---- the view header ----

TViewHeader TViewHeader::Of(const tv::TView& view) {
  TViewHeader h;
  h.Origin = view.Origin;
  h.Size = view.Size;
  h.Cursor = view.Cursor;
  h.GrowMode = view.GrowMode;
  h.DragMode = view.DragMode;
  h.HelpCtx = view.HelpCtx;
  h.State = view.State;
  h.Options = view.Options;
  h.EventMask = view.EventMask;
  return h;
}

void TViewHeader::ApplyTo(tv::TView& view) const {
  view.Origin = Origin;
  view.Size = Size;
  view.Cursor = Cursor;
  view.GrowMode = GrowMode;
  view.DragMode = DragMode;
  view.HelpCtx = HelpCtx;
  view.State = State;
  view.Options = Options;
  view.EventMask = EventMask;
}

// ---- trial boxes ----

uint16_t TTrialMenuBox::GetHelpCtx() {
  return ids::hcMenuDesigner;
}

void TTrialMenuBox::HandleEvent(tv::TEvent&) {
  // A box exists only while it runs, and its run reads the events itself.
  // Nothing else reaches the designed menu: no hot key fires, and the
  // command-set broadcast never rewrites the items' disabled flags.
}

tv::TMenuView* TTrialMenuBox::NewSubView(const tv::TRect& bounds, tv::TMenu* menu,
                                         tv::TMenuView* parentMenu) {
  return new TTrialMenuBox(KeptOnDesktop(bounds), menu, parentMenu);
}

void TTrialMenuBox::CurrentChanged() {
  TellHighlight(TopMenu()->Owner, Current);
}

tv::TGroup* TTrialMenuBox::BoxOwner() {
  return TrialOwner(*this);
}

// ---- the live bar ----

TDesignMenuBar::TDesignMenuBar(const tv::TRect& bounds, std::unique_ptr<tv::TMenu> menu)
    : TMenuBar(bounds, menu != nullptr ? std::move(menu) : std::make_unique<tv::TMenu>()) {
  Options = BarOptions;
}

TDesignMenuBar::TDesignMenuBar(tv::TStream& s) : TMenuBar(s) {
  Stored = TViewHeader::Of(*this);
  if (Menu == nullptr) SetMenu(std::make_unique<tv::TMenu>());
  State = uint16_t((State & ~tv::sfShadow) | tv::sfVisible);
  EventMask = LoadedEventMask;
  Options = BarOptions;
}

TDesignMenuBar::~TDesignMenuBar() = default;

void TDesignMenuBar::Store(tv::TStream& s) const {
  TView::Store(s);
  tv::WriteMenuItemList(s, DesignedMenu());
}

uint16_t TDesignMenuBar::GetHelpCtx() {
  return ids::hcMenuDesigner;
}

tv::TPalette TDesignMenuBar::GetPalette() const {
  // The six entries the designer's window adds to its dialog palette, which
  // lead to the application's menu colours.
  static constexpr char p[] = "\x21\x22\x23\x24\x25\x26";
  return tv::TPalette(p, 6);
}

void TDesignMenuBar::HandleEvent(tv::TEvent& event) {
  switch (event.What) {
    case tv::evMouseDown:
      if (event.Mouse.Wheel != tv::mwNone) return;
      // The press also starts the menu loop, which takes it first.
      if (FirstTried() != nullptr) PutEvent(event);
      ClearEvent(event);
      Trial();
      return;
    case tv::evBroadcast:
      if (event.Message.Command == cmMenuChanged) DrawView();
      return;
    default:
      // Keys and commands (cmMenu among them) are the designer's.
      return;
  }
}

tv::TMenuItem* TDesignMenuBar::FirstTried() const {
  if (Owner == nullptr || Menu == nullptr) return nullptr;
  tv::TMenuItem* first = Menu->Items.get();
  while (first != nullptr && first->IsSeparator()) first = first->Next.get();
  return first;
}

void TDesignMenuBar::Trial() {
  // Leading separators are never highlighted first.
  tv::TMenuItem* first = FirstTried();
  if (first == nullptr) return;
  if (Menu->Default == nullptr || Menu->Default->IsSeparator()) Menu->Default = first;
  // The command chosen is dropped: a trial executes nothing.
  Owner->ExecView(this);
}

tv::TMenuView* TDesignMenuBar::NewSubView(const tv::TRect& bounds, tv::TMenu* menu,
                                          tv::TMenuView* parentMenu) {
  tv::TRect r = bounds;
  // The bar's own boxes: its place in the window plus the window's place on
  // the desktop; boxes of boxes are already placed on the desktop.
  if (parentMenu == this && Owner != nullptr) {
    r.A.X = int16_t(r.A.X + Owner->Origin.X);
    r.A.Y = int16_t(r.A.Y + Owner->Origin.Y);
  }
  return new TTrialMenuBox(KeptOnDesktop(r), menu, parentMenu);
}

void TDesignMenuBar::CurrentChanged() {
  TellHighlight(Owner, Current);
}

tv::TGroup* TDesignMenuBar::BoxOwner() {
  return TrialOwner(*this);
}

tv::TMenu* TDesignMenuBar::DesignedMenu() const {
  if (Popup && Menu != nullptr && Menu->Items != nullptr) return Menu->Items->SubMenu.get();
  return Menu;
}

std::unique_ptr<tv::TMenu> TDesignMenuBar::TakeDesignedMenu() {
  std::unique_ptr<tv::TMenu> taken = Popup ? Unwrap() : TakeMenu();
  SetMenu(std::make_unique<tv::TMenu>());
  if (Popup) Wrap();
  return taken != nullptr ? std::move(taken) : std::make_unique<tv::TMenu>();
}

void TDesignMenuBar::SetDesignedMenu(std::unique_ptr<tv::TMenu> menu) {
  if (menu == nullptr) menu = std::make_unique<tv::TMenu>();
  // The wrapper goes first, so that it never frees the menu it wraps.
  if (Popup) Unwrap();
  SetMenu(std::move(menu));
  if (Popup) Wrap();
  DrawView();
}

void TDesignMenuBar::SetPopupView(bool popup) {
  if (popup == Popup) return;
  if (popup) {
    Wrap();
  } else {
    std::unique_ptr<tv::TMenu> designed = Unwrap();
    SetMenu(std::move(designed));
  }
  Popup = popup;
  DrawView();
}

void TDesignMenuBar::Wrap() {
  std::unique_ptr<tv::TMenu> designed = TakeMenu();
  SetMenu(tv::NewMenu(tv::NewSubMenu("Popup", 0, std::move(designed))));
}

std::unique_ptr<tv::TMenu> TDesignMenuBar::Unwrap() {
  std::unique_ptr<tv::TMenu> wrapper = TakeMenu();
  std::unique_ptr<tv::TMenu> designed;
  if (wrapper != nullptr && wrapper->Items != nullptr)
    designed = std::move(wrapper->Items->SubMenu);
  return designed;
}

tv::TStreamRec& DesignMenuBarRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TDesignMenuBar>(40);
  return rec;
}

}  // namespace korm::designers::menu
