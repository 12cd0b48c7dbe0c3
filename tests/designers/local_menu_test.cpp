// The designers' local menu: where a right click opens it, that the release
// of the button leaves it open, and that its choice arrives as a command.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/services/shell.hpp"
#include "designers/common/local_menu.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/window.hpp"
#include "ui_test_support.hpp"

namespace korm::designers {
namespace {

enum : uint16_t { cmFirst = 1000, cmSecond = 1001 };

// A window over the whole desktop that opens the dialog designer's local menu
// on a right click and keeps the commands it receives.
class TClickTarget : public tv::TWindow {
 public:
  explicit TClickTarget(const tv::TRect& r) : TWindow(r, "Target", 0) {}
  void HandleEvent(tv::TEvent& event) override {
    if (LocalMenuOnRightClick(*this, event, app::lmDialog)) return;
    TWindow::HandleEvent(event);
    if (event.What == tv::evCommand && event.Message.Command >= cmFirst) {
      Received.push_back(event.Message.Command);
      ClearEvent(event);
    }
  }
  std::vector<uint16_t> Received;
};

struct TLocalMenuEnv {
  TLocalMenuEnv() {
    app::Shell().LocalMenus[app::lmDialog] = std::make_unique<tv::TMenuPopup>(
        tv::TRect(0, 0, 0, 0),
        tv::NewMenu(tv::NewItem("~F~irst entry", "", 0, cmFirst, 0,
                                tv::NewItem("~S~econd entry", "", 0, cmSecond, 0))));
    Menu = app::Shell().LocalMenus[app::lmDialog].get();
    Target = new TClickTarget(H.App->Desktop->GetExtent());
    H.App->Desktop->Insert(Target);
    H.Settle();
  }
  ~TLocalMenuEnv() { app::ReleaseShell(); }

  tv::test::THarness H;
  tv::test::TSteps Steps{H.Driver};
  tv::TMenuPopup* Menu = nullptr;
  TClickTarget* Target = nullptr;
};

TEST(LocalMenu, ARightClickOpensItBesideTheClickAndKeepsItOnTheScreen) {
  struct TCase {
    tv::TPoint Click;
    // Where the menu's top-left corner stands; -1 counts back from the edge
    // by the menu's size (w, h) from the click plus one column (or row).
    bool FlipX, FlipY;
  };
  const TCase cases[] = {
      {{10, 5}, false, false},  // room on both sides
      {{75, 5}, true, false},   // the right edge is near: to the left
      {{10, 22}, false, true},  // the bottom is near: above
      {{79, 23}, true, true},   // the bottom right corner
  };
  for (const TCase& c : cases) {
    TLocalMenuEnv env;
    tv::TPoint at{-1, -1};
    bool open = false;
    env.H.Driver.PushMouseDown(c.Click, tv::mbRightButton);
    env.H.Driver.PushMouseUp(c.Click);
    // Released where it was pressed, the menu is still open.
    env.Steps.Then([&] {
      open = env.Menu->Owner != nullptr;
      at = env.Menu->MakeGlobal({0, 0});
      env.H.Driver.PushKey(tv::kbDown);
      env.H.Driver.PushKey(tv::kbEnter);
    });
    env.H.Settle();
    const tv::TPoint size = env.Menu->Size;
    const int wantX = c.FlipX ? c.Click.X + 1 - size.X : c.Click.X + 1;
    const int wantY = c.FlipY ? c.Click.Y - size.Y : c.Click.Y;
    const tv::TPoint screen = env.H.Driver.ScreenSize();
    EXPECT_TRUE(open) << "click at " << c.Click.X << "," << c.Click.Y;
    EXPECT_EQ(at.X, std::max(0, std::min(wantX, screen.X - size.X))) << "click X " << c.Click.X;
    EXPECT_EQ(at.Y, std::max(0, std::min(wantY, screen.Y - size.Y))) << "click Y " << c.Click.Y;
    EXPECT_EQ(env.Target->Received, std::vector<uint16_t>{cmSecond}) << "click at " << c.Click.X;
  }
}

TEST(LocalMenu, OpensAtTheGivenPointAndEscChoosesNothing) {
  TLocalMenuEnv env;
  tv::TPoint at{-1, -1};
  env.Steps.Then([&] {
    at = env.Menu->MakeGlobal({0, 0});
    EXPECT_NE(env.H.Driver.Find("First entry"), (tv::TPoint{-1, -1}));
    env.H.Driver.PushKey(tv::kbEsc);
  });
  ExecLocalMenu(app::lmDialog, {10, 1});
  env.H.Settle();
  EXPECT_EQ(at, (tv::TPoint{10, 1}));
  EXPECT_TRUE(env.Target->Received.empty());
  // Without its menu loaded nothing opens.
  app::Shell().LocalMenus[app::lmDialog].reset();
  ExecLocalMenu(app::lmDialog, {10, 1});
  env.H.Settle();
  EXPECT_TRUE(env.Target->Received.empty());
}

}  // namespace
}  // namespace korm::designers
