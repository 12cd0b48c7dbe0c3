// Shared helpers of the UI tests: an application on the headless driver with a
// clock the test steps, finding views by their text, pressing buttons, and
// comparing the screen with a snapshot.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tv/application.hpp"
#include "tv/button.hpp"
#include "tv/cp437.hpp"
#include "tv/desktop.hpp"
#include "tv/headless_driver.hpp"

namespace tv::test {

// An application whose shell and process stop only count, so that tests never
// start a shell or stop themselves.
class TTestApp : public TApplication {
 public:
  using TApplication::TApplication;
  int ShellRuns = 0;
  int Stops = 0;

 protected:
  void RunShell() override { ++ShellRuns; }
  void StopProcess() override { ++Stops; }
};

// The headless driver, a manual clock and an application of any size.
struct THarness {
  explicit THarness(TPoint size = {80, 25}) : Driver(size, &Clock) {
    App = std::make_unique<TTestApp>(Driver, &Clock);
    App->InitViews();
    App->RunUntilIdle();
  }

  // Handles everything pending and shows the screen.
  void Settle() { App->RunUntilIdle(); }
  std::string Row(int y) const { return Driver.Row(y); }

  TManualClock Clock;
  THeadlessDriver Driver;
  std::unique_ptr<TTestApp> App;
};

// Every view under root (root included), depth first from the top.
inline void VisitViews(TView* root, const std::function<void(TView*)>& visit) {
  if (root == nullptr) return;
  visit(root);
  if (auto* g = dynamic_cast<TGroup*>(root))
    for (TView* v : g->Subviews()) VisitViews(v, visit);
}

// The first view of class T under root (root included), depth first from
// the top; null when there is none.
template <class T>
T* FindView(TView* root) {
  T* found = nullptr;
  VisitViews(root, [&](TView* v) {
    if (found == nullptr) found = dynamic_cast<T*>(v);
  });
  return found;
}

// A script of steps, each run once the program waits for input with none
// left (a modal dialog, a menu): a step looks at the screen and pushes the
// input that goes on. Every step must have run when the script ends.
class TSteps {
 public:
  explicit TSteps(THeadlessDriver& driver) : Driver(driver) {
    Driver.WhenEmpty = [this](THeadlessDriver&) {
      if (Steps.empty()) return;
      std::function<void()> step = std::move(Steps.front());
      Steps.pop_front();
      step();
    };
  }
  ~TSteps() {
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps of the script did not run";
    Driver.WhenEmpty = nullptr;
  }
  TSteps(const TSteps&) = delete;
  TSteps& operator=(const TSteps&) = delete;

  TSteps& Then(std::function<void()> step) {
    Steps.push_back(std::move(step));
    return *this;
  }
  bool Done() const { return Steps.empty(); }

 private:
  THeadlessDriver& Driver;
  std::deque<std::function<void()>> Steps;
};

// The first button whose title is exactly title ("O~K~"), or null.
inline TButton* FindButton(TView* root, std::string_view title) {
  TButton* found = nullptr;
  VisitViews(root, [&](TView* v) {
    auto* b = dynamic_cast<TButton*>(v);
    if (found == nullptr && b != nullptr && b->Title == title) found = b;
  });
  return found;
}

// The screen cell in the middle of a view's top row.
inline TPoint CentreOf(const TView* v) {
  return v->MakeGlobal(TPoint{int16_t(v->Size.X / 2), 0});
}

// Queues a click on the button titled title; fails the test when none is shown.
inline bool QueuePress(THeadlessDriver& driver, TView* root, std::string_view title) {
  TButton* b = FindButton(root, title);
  EXPECT_NE(b, nullptr) << "no button " << title;
  if (b == nullptr) return false;
  driver.PushClick(CentreOf(b));
  return true;
}

// Clicks the button titled title on the running application and settles.
inline bool Press(THarness& h, std::string_view title) {
  if (!QueuePress(h.Driver, h.App.get(), title)) return false;
  h.Settle();
  return true;
}

// Compares the screen (one row per line, UTF-8) with tests/snapshots/<name>.txt.
// With KORM_UPDATE_SNAPSHOTS set the file is written instead. A failure names
// the rows that differ.
inline void ExpectSnapshot(const THeadlessDriver& driver, const std::string& name) {
  std::string path = std::string(KORM_SOURCE_DIR) + "/tests/snapshots/" + name + ".txt";
  std::string actual = driver.Text();
  if (std::getenv("KORM_UPDATE_SNAPSHOTS") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing snapshot " << path
                         << " (run with KORM_UPDATE_SNAPSHOTS=1 to create it)";
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return;
  std::istringstream a(actual), e(expected.str());
  std::string report;
  for (int row = 0;; ++row) {
    std::string la, le;
    bool moreA = bool(std::getline(a, la));
    bool moreE = bool(std::getline(e, le));
    if (!moreA && !moreE) break;
    if (la != le)
      report += "row " + std::to_string(row) + "\n  want: " + le + "\n  got:  " + la + "\n";
  }
  ADD_FAILURE() << "screen differs from " << path << ":\n" << report;
}

// Compares rows from `top` with literal lines (UTF-8); a failure shows each
// differing row.
inline void ExpectRows(const THeadlessDriver& driver, int top,
                       const std::vector<std::string>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string got = driver.Row(top + int(i)).substr(0, std::string::npos);
    // Compare only as many characters as the expected row has.
    std::string want = rows[i];
    std::string gotPrefix;
    size_t chars = 0, wantChars = 0;
    for (unsigned char c : want)
      if ((c & 0xC0) != 0x80) ++wantChars;
    for (size_t k = 0; k < got.size(); ++k) {
      unsigned char c = got[k];
      if ((c & 0xC0) != 0x80) {
        if (chars == wantChars) break;
        ++chars;
      }
      gotPrefix.push_back(char(c));
    }
    EXPECT_EQ(gotPrefix, want) << "row " << top + int(i);
  }
}

}  // namespace tv::test
