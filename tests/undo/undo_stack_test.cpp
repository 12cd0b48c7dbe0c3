// The undo and redo stacks: pushing, the depth limit, moving actions between
// the stacks, and the designers' take and restore protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "undo/undo_stack.hpp"

namespace korm::undo {
namespace {

// Records what happened to it in a shared log.
class TLogAction : public TUndoAction {
 public:
  // The action keeps a reference to the log, so the log must outlive it: even the destructor
  // writes there.
  TLogAction(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(log) {}
  ~TLogAction() override { Log.push_back("free " + Name); }
  void Undo() override { Log.push_back("undo " + Name); }
  void Redo() override { Log.push_back("redo " + Name); }

  std::string Name;
  std::vector<std::string>& Log;
};

class UndoStack : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replacing the undo stack with nothing frees what an earlier test left behind, before the
    // depth is saved and set.
    RestoreUndoList(nullptr);
    SavedDepth = UndoStacks().UndoDepth;
    SetUndoDepth(100);
  }
  // The depth is the process's: a test that changes it must not leave the
  // tests after it with a shorter stack.
  void TearDown() override {
    // This must happen before the fixture is destroyed, because actions still on a stack write to
    // Log as they are freed.
    RestoreUndoList(nullptr);
    UndoStacks().UndoDepth = SavedDepth;
  }
  void Push(const std::string& name) { PushUndo(std::make_unique<TLogAction>(name, Log)); }
  static int Undos() { return CountActions(UndoStacks().UndoTop.get()); }
  static int Redos() { return CountActions(UndoStacks().RedoTop.get()); }

  std::vector<std::string> Log;
  int SavedDepth = 0;
};

TEST_F(UndoStack, UndoAndRedoMoveActionsBetweenTheStacksInOrder) {
  Push("a");
  Push("b");
  UndoLast();
  UndoLast();
  UndoLast();  // empty: nothing happens
  RedoLast();
  // No "free" entry appears: undo and redo hand the same object from one stack to the other.
  EXPECT_EQ(Log, (std::vector<std::string>{"undo b", "undo a", "redo a"}));
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(Redos(), 1);
}

TEST_F(UndoStack, ANewChangeFreesTheRedoStack) {
  Push("a");
  UndoLast();
  Push("b");
  EXPECT_EQ(Redos(), 0);
  // "a" was waiting on the redo stack, and the push of "b" freed it there.
  EXPECT_EQ(Log.back(), "free a");
  PushUndo(nullptr);  // ignored
  EXPECT_EQ(Undos(), 1);
}

TEST_F(UndoStack, OnlyTheNewestActionsUpToTheDepthAreKept) {
  for (int i = 0; i < 105; ++i) Push(std::to_string(i));
  EXPECT_EQ(Undos(), 100);
  // 105 pushes at depth 100 drop the five oldest actions, oldest first, which leaves 5 to 104.
  EXPECT_EQ(Log, (std::vector<std::string>{"free 0", "free 1", "free 2", "free 3", "free 4"}));
  Log.clear();
  // One call more than there are actions; the extra one finds the stack empty and logs nothing, so
  // 100 entries remain and the last is "undo 5".
  for (int i = 0; i < 101; ++i) UndoLast();
  EXPECT_EQ(Log.size(), 100u);
  EXPECT_EQ(Log.back(), "undo 5");

  SetUndoDepth(3);
  for (int i = 0; i < 10; ++i) Push("n" + std::to_string(i));
  EXPECT_EQ(Undos(), 3);
  // A smaller depth trims the stack at once, without waiting for the next push.
  SetUndoDepth(1);
  EXPECT_EQ(Undos(), 1);
  SetUndoDepth(0);
  EXPECT_EQ(Undos(), 0);
}

TEST_F(UndoStack, ADesignerStartsEmptyAndGivesTheOldUndoStackBack) {
  Push("a");
  Push("b");
  UndoLast();  // b is on the redo stack
  TUndoList saved;
  TakeUndoList(saved);
  EXPECT_EQ(Undos(), 0);
  EXPECT_EQ(Redos(), 0);
  // Only "a" is handed over; "b", which had been undone, is on neither stack any more.
  EXPECT_EQ(CountActions(saved.get()), 1);
  Push("designer");
  // The undone designer action now sits on the redo stack, which the restore has to clear as well.
  UndoLast();
  RestoreUndoList(std::move(saved));
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(Redos(), 0);
  EXPECT_EQ(static_cast<TLogAction*>(UndoStacks().UndoTop.get())->Name, "a");
}

TEST_F(UndoStack, ExchangingHistoriesKeepsEachPairApart) {
  Push("window 1");
  TUndoList savedUndo, savedRedo;
  // The saved pair is still empty, so the exchange parks "window 1" and leaves both stacks empty.
  ExchangeUndoHistory(savedUndo, savedRedo);
  EXPECT_EQ(Undos(), 0);
  Push("window 2");
  UndoLast();
  ExchangeUndoHistory(savedUndo, savedRedo);
  EXPECT_EQ(static_cast<TLogAction*>(UndoStacks().UndoTop.get())->Name, "window 1");
  EXPECT_EQ(Redos(), 0);
  // "window 2" had been undone, so the second exchange carries it out in the redo half of the
  // pair.
  EXPECT_EQ(CountActions(savedRedo.get()), 1);
}

TEST_F(UndoStack, ALongChainOfActionsIsFreedWithoutDeepRecursion) {
  // Declared before the chain, so it still exists when the actions log their own release.
  std::vector<std::string> sink;
  TUndoList top;
  for (int i = 0; i < 200000; ++i) {
    auto a = std::make_unique<TLogAction>("x", sink);
    // Each action owns the next one, so plain destruction would recurse once for each of the
    // 200000 links.
    a->Next = std::move(top);
    top = std::move(a);
  }
  RestoreUndoList(std::move(top));
  RestoreUndoList(nullptr);
  EXPECT_EQ(sink.size(), 200000u);
}

}  // namespace
}  // namespace korm::undo
