// The menu designer on the headless driver, with the program's own resources
// (built in memory) and its message list.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "constants/ui/registration.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/menu/menu_commands.hpp"
#include "designers/menu/menu_edit_dialog.hpp"
#include "designers/menu/menu_item_field.hpp"
#include "designers/menu/menu_undo.hpp"
#include "designers/menu/standard_menus.hpp"
#include "program_resources.hpp"
#include "resfile/file_operations.hpp"
#include "streams/program_collections.hpp"
#include "tv/file_dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "ui_test_support.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::menu {
namespace {

// Builds the program's resource file in a memory stream on first use and keeps its bytes for the
// whole test run. The lambda returns the bytes by value, so the image outlives the resource file
// and the stream it was written to.
const std::vector<uint8_t>& ProgramResourceImage() {
  static const std::vector<uint8_t> image = [] {
    resources::PrepareForWriting();
    auto stream = std::make_unique<tv::TMemoryStream>();
    // The stream moves into the resource file on the next line. This plain pointer is the way back
    // to its bytes and is good only as long as rf lives.
    tv::TMemoryStream* raw = stream.get();
    auto rf = resfile::TResourceFile::Init(std::move(stream));
    std::string error;
    // EXPECT, not ASSERT: the lambda returns a value, and a failing ASSERT would need a plain
    // return. The static runs once, so a failure here is reported in whichever test asks for the
    // image first.
    EXPECT_TRUE(resources::StoreProgramResources(*rf, error)) << error;
    // Must come before the bytes are read, so that whatever the resource file still holds back is
    // in the image as well.
    rf->Flush();
    return raw->Bytes();
  }();
  return image;
}

// The program as far as the designer needs it, and a script of steps that
// run whenever the program waits for input (the dialogs the designer asks).
struct TMenuEnv {
  // H is built before this body runs. The order inside matters: the image first, then the
  // registrations, then the resources that need them, and the script hook last, when there is
  // something to drive.
  TMenuEnv() {
    // Fetched before any registration below, because building the image on first use calls
    // PrepareForWriting. Whatever that registers, the records set here come later and are the ones
    // in force, in the first test as in the following ones.
    const std::vector<uint8_t>& image = ProgramResourceImage();
    // The reader's record has to be in force while "Strings" is loaded; the list maker's record is
    // registered only after that load. In Turbo Vision the two share one object type number, so
    // swapping the two steps would make the load find the wrong one.
    tv::ReplaceRegistration(tv::StringListRec());
    auto stream = std::make_unique<tv::TMemoryStream>();
    // Each environment reads from a stream of its own, filled from the shared image, so one test
    // cannot disturb the resources of the next.
    stream->Assign(image);
    app::Shell().ProgramResources = resfile::TResourceFile::Init(std::move(stream));
    app::Shell().Messages = app::LoadResourceAs<tv::TStringList>("Strings", false);
    tv::ReplaceRegistration(tv::StrListMakerRec());
    tv::ReplaceRegistration(app::ClipboardListRec());
    tv::ReplaceRegistration(app::ClipboardDialogRec());
    tv::ReplaceRegistration(app::ProgramFileDialogRec());
    constants::RegisterConstantsUI();
    RegisterMenuDesigner();
    // Loaded anew for each environment, since toggling the popup view renames an entry in this
    // very menu.
    app::Shell().LocalMenus[app::lmMenu] =
        app::LoadResourceAs<tv::TMenuPopup>("MenuEditLocMenu", false);
    // Runs one step each time the driver has no events left, so the keys and clicks pushed by one
    // step are used up before the next step looks at the screen.
    H.Driver.WhenEmpty = [this](tv::THeadlessDriver&) {
      if (Steps.empty()) return;
      // The step leaves the queue before it runs. A step may start something that waits for input
      // itself and so gets back here; it must then find the next step, not the same one again.
      auto step = std::move(Steps.front());
      Steps.pop_front();
      step();
    };
  }
  // The body runs while H and its desktop still exist. It reports a script that was not played to
  // its end, which is how a dialog that was expected but did not appear shows up as a failure.
  ~TMenuEnv() {
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps of the script did not run";
    // The hook captures this environment, so it is taken off before the teardown goes on.
    H.Driver.WhenEmpty = nullptr;
    if (D != nullptr) {
      // Delete takes the view out of the desktop without freeing it; the environment owns the
      // designer and frees it on the next line.
      H.App->Desktop->Delete(D);
      delete D;
    }
    // The undo stacks are reached through a global function and outlive the test. Without clearing
    // them, actions of this test would be found by the next one.
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
    app::ReleaseShell();
  }

  // The designer as the resource manager starts it, inserted into the desktop
  // (its commands are called directly).
  TMenuEditDialog* Open(tv::TStream* source = nullptr, const std::string* key = nullptr) {
    // Loads the dialog, hands it its data and only then inserts it. Call it once per environment:
    // D keeps just the last designer, and that is the one the destructor removes and frees.
    auto d = app::LoadResourceAs<TMenuEditDialog>("MenuEdDlg", false);
    // The function returns a pointer, so ASSERT cannot be used; the null is reported here and
    // passed on to the caller by hand.
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    designers::TDesignerRec rec{source, key, nullptr};
    d->SetData(&rec);
    // From here on the environment owns the designer, and callers get a borrowed pointer.
    D = d.release();
    H.App->Desktop->Insert(D);
    tv::Message(D, tv::evBroadcast, cmFieldsOff, nullptr);
    H.Settle();
    return D;
  }
  // Opens the designer on the bytes of a stored menu (ObjType word first).
  TMenuEditDialog* OpenStored(const std::vector<uint8_t>& bytes, const std::string& key) {
    // Source and Key are members because the designer is given their addresses, which have to stay
    // good after this call returns.
    Source.Assign(bytes);
    // Steps over the two bytes of the object type word, so the designer starts reading at the
    // menu's own data.
    Source.Seek(2);
    Key = key;
    return Open(&Source, &Key);
  }

  // Queue a step before the call that opens the dialog it answers, since that call does not return
  // until the dialog is closed. Steps meant for later calls belong after Open, whose Settle could
  // otherwise run them too early.
  void Then(std::function<void()> step) { Steps.push_back(std::move(step)); }
  // While a dialog is asking, this is that dialog; once it has closed, it is the designer again.
  // The tests use it both to press buttons and to prove that nothing was left open.
  tv::TView* Top() const { return H.App->Desktop->Current; }
  bool Shows(std::string_view text) {
    // Pending drawing is brought to the screen first, otherwise the search would read an older
    // picture. Find gives -1 for text that is not there.
    H.App->FlushScreen();
    return H.Driver.Find(text).X >= 0;
  }

  tv::test::THarness H;
  std::deque<std::function<void()>> Steps;
  // Null until Open has succeeded; the destructor relies on that for tests which open no designer.
  TMenuEditDialog* D = nullptr;
  tv::TMemoryStream Source;
  std::string Key;
};

// The menu as text: names without "~", "-" for a separator, a submenu's
// items in brackets.
std::string Shape(const tv::TMenu* menu) {
  // A null or empty menu gives an empty string. A File submenu with New and Open, a line and Quit
  // gives "File[New Open] - Quit"; a submenu without items gives "Submenu[]". Commands, keys, help
  // contexts and the default item do not show here, so tests that care about them check them
  // separately.
  std::string s;
  for (const tv::TMenuItem* p = menu != nullptr ? menu->Items.get() : nullptr; p;
       p = p->Next.get()) {
    if (!s.empty()) s += ' ';
    if (p->IsSeparator()) {
      s += '-';
      continue;
    }
    for (char c : p->Name)
      if (c != '~') s += c;
    if (p->IsSubMenu()) s += "[" + Shape(p->SubMenu.get()) + "]";
  }
  return s;
}

// Put writes the object type word ahead of the data, so these bytes compare directly with a
// resource entry. Equal bytes mean that every stored field is equal, which Shape cannot tell.
std::vector<uint8_t> Stored(const tv::TObject& obj) {
  tv::TMemoryStream s;
  s.Put(&obj);
  return s.Bytes();
}

// Walks the dialog's subviews and picks the one that is a T and carries this field number. The
// result is null if there is none, and the last one visited if several match.
template <class T>
T* FieldOf(TMenuEditDialog* d, uint8_t field) {
  T* found = nullptr;
  d->ForEach([&](tv::TView* v) {
    auto* f = dynamic_cast<T*>(v);
    if (f != nullptr && f->Field == field) found = f;
  });
  return found;
}

// Most callers use the result without checking it; the test that opens a new menu is the one that
// asserts that fields 0 to 4 exist.
TMenuItemField* Field(TMenuEditDialog* d, uint8_t field) {
  return FieldOf<TMenuItemField>(d, field);
}

// Counts from 0 along one level, separators included, without going into submenus: in "File[New]
// Quit", 1 is Quit. Past the end it gives null; the menu itself must not be null.
tv::TMenuItem* Nth(tv::TMenu* menu, int n) {
  tv::TMenuItem* p = menu->Items.get();
  while (p != nullptr && n-- > 0) p = p->Next.get();
  return p;
}

// ---- opening ----

TEST(MenuDesigner, PlugsIntoTheResourceManagerForMenus) {
  // The environment's constructor registers the menu designer; without it the lookup below would
  // depend on what other tests had registered.
  TMenuEnv env;
  const TDesignerPlugin* plugin = FindDesigner(rkMenu);
  ASSERT_NE(plugin, nullptr);
  std::unique_ptr<tv::TView> designer = plugin->MakeDesigner();
  EXPECT_NE(dynamic_cast<TMenuEditDialog*>(designer.get()), nullptr);
}

TEST(MenuDesigner, ANewMenuOpensEmptyWithTheRootNamedMenuAndNoFieldAvailable) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(env.Shows("Edit menu"));
  EXPECT_EQ(d->TreeView()->GetText(d->TreeView()->GetRoot()), "Menu");
  EXPECT_EQ(Shape(d->DesignedMenu()), "");
  // The root is the focused node and is no menu item, so none of the five fields has anything to
  // edit.
  for (uint8_t f = 0; f < 5; ++f) {
    ASSERT_NE(Field(d, f), nullptr);
    EXPECT_FALSE(Field(d, f)->Available()) << "field " << int(f);
  }
  env.H.App->FlushScreen();
  // Counts rows, not fields: a row with two unavailable fields adds one. Five fields make 2 + 2 +
  // 1, the key code standing alone on the third row.
  int rows = 0;
  for (int y = 0; y < 25; ++y)
    if (env.H.Row(y).find("<Not available>") != std::string::npos) ++rows;
  EXPECT_EQ(rows, 3);  // name and param share a row, as do command and help context
  // A new menu bar stores origin (0,0), size (80,1), options 0x0018, event
  // mask 0x0311 and no items.
  auto result = d->MakeResult();
  ASSERT_NE(result, nullptr);
  // typeid asks for exactly this class, where a dynamic_cast would also accept one derived from
  // it.
  EXPECT_EQ(typeid(*result), typeid(tv::TMenuBar));
  EXPECT_EQ(Stored(*result),
            (std::vector<uint8_t>{40, 0,    0,    0, 0, 0,    80, 0,    1, 0,    0,    0, 0,
                                  0,  0x04, 0x20, 0, 0, 0x01, 0,  0x18, 0, 0x11, 0x03, 0}));
}

TEST(MenuDesigner, ARealMenuBarStoresBackUnchangedWhenSavedWithoutEdits) {
  std::unique_ptr<resfile::TResourceFile> rf;
  // The sample file is optional: without it the test is skipped rather than failed.
  if (!resfile::LoadFile(std::string(KORM_REALWORLD_DIR) + "/TVFM.TVR", rf)) GTEST_SKIP();
  resfile::TResourceItem* entry = rf->Find("MainMenu");
  ASSERT_NE(entry, nullptr);
  std::vector<uint8_t> bytes(size_t(entry->Size));
  // An entry's position counts from where the resource file begins in its stream, so the base has
  // to be added. The bytes are read raw, type word included, to be compared whole at the end.
  rf->Stream().Seek(rf->BasePos + entry->Pos);
  rf->Stream().Read(bytes.data(), bytes.size());

  TMenuEnv env;
  TMenuEditDialog* d = env.OpenStored(bytes, "MainMenu");
  ASSERT_FALSE(d->LoadFailed);
  EXPECT_FALSE(d->Bar->PopupView());
  EXPECT_EQ(d->TreeView()->GetText(d->TreeView()->GetRoot()), "MainMenu");
  auto result = d->MakeResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Stored(*result), bytes);
}

TEST(MenuDesigner, APopupOpensAsPopupAndStoresAsWhatItWasOrAsABarAfterToggling) {
  TMenuEnv env;
  // The wide bounds leave the popup room to take the size its items need.
  tv::TMenuPopup original(
      tv::TRect(0, 0, 0x7FFF, 0x7FFF),
      tv::NewMenu(tv::NewItem("~O~ne", "F2", tv::kbF2, 200, 7,
                              tv::NewLine(tv::NewItem("~T~wo", "", 0, 201, 8)))));
  // The stored bytes hold the position too and are compared whole below, so it is pinned to a
  // known value.
  original.MoveTo(0, 0);
  const std::vector<uint8_t> bytes = Stored(original);
  TMenuEditDialog* d = env.OpenStored(bytes, "Pop");
  EXPECT_TRUE(d->Bar->PopupView());
  EXPECT_EQ(Shape(d->DesignedMenu()), "One - Two");
  // The live bar shows a popup under a single item "Popup", while the designed menu stays free of
  // that wrapper. Edits and results go by the designed menu, so the wrapper is not stored.
  EXPECT_EQ(Shape(d->Bar->GetMenu()), "Popup[One - Two]");
  auto popup = d->MakeResult();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(typeid(*popup), typeid(tv::TMenuPopup));
  EXPECT_EQ(Stored(*popup), bytes);

  d->TogglePopupView();
  // The entry names the view one would switch to, not the present one: after switching to the bar
  // it offers the popup, and after switching back the menu bar.
  EXPECT_EQ(tv::FindCommand(*app::Shell().LocalMenus[app::lmMenu]->GetMenu(), cmViewAsPopup)->Name,
            "~V~iew as popup");
  auto bar = d->MakeResult();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(typeid(*bar), typeid(tv::TMenuBar));
  EXPECT_EQ(Shape(bar->GetMenu()), "One - Two");
  d->TogglePopupView();
  EXPECT_EQ(tv::FindCommand(*app::Shell().LocalMenus[app::lmMenu]->GetMenu(), cmViewAsPopup)->Name,
            "~V~iew as menubar");
}

TEST(MenuDesigner, ADamagedStoredMenuOpensNoDesignerAndLeavesTheSourceAlone) {
  TMenuEnv env;
  tv::TMenuBar bar(
      tv::TRect(0, 0, 80, 1),
      tv::NewMenu(tv::NewSubMenu("~F~ile", 0, tv::NewMenu(tv::NewItem("~A~", "", 0, 1, 0)))));
  std::vector<uint8_t> bytes = Stored(bar);
  // Cuts the menu off inside its data while the type word and the beginning stay intact, so
  // reading starts well and then runs out of bytes.
  bytes.resize(bytes.size() - 3);
  // The message appears while the designer takes its data, that is inside OpenStored, so its
  // answer has to be waiting beforehand.
  env.Then([&] {
    EXPECT_TRUE(env.Shows("damaged"));
    tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
  });
  TMenuEditDialog* d = env.OpenStored(bytes, "Broken");
  EXPECT_TRUE(d->LoadFailed);
  // The stream belongs to the caller, who goes on using it; the failed read must not leave it in
  // an error state.
  EXPECT_EQ(env.Source.Status, tv::stOk);
  // No step is left in the script, so the run has to end by itself without waiting for input.
  EXPECT_EQ(d->Execute(), tv::cmCancel);
  EXPECT_FALSE(d->Modified);
}

// The modal run as the resource manager makes it: Ins in the tree adds an
// item, Del takes it away again, Ins once more and OK saves; the history
// from before the run is in force again afterwards.
TEST(MenuDesigner, RunsModallyWithAHistoryOfItsOwnAndHandsBackTheMenu) {
  TMenuEnv env;
  // An action without effect: only its address matters, to recognise the outer history after the
  // run.
  struct TMarker : undo::TUndoAction {
    void Undo() override {}
    void Redo() override {}
  };
  undo::PushUndo(std::make_unique<TMarker>());
  undo::TUndoAction* outer = undo::UndoStacks().UndoTop.get();
  TMenuEditDialog* d = env.Open();
  env.Then([&] {
    // The run starts with an empty history, although the marker was pushed before it.
    EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
    d->TreeView()->Focus();
    env.H.Driver.PushKey(tv::kbIns);
  });
  env.Then([&] {
    // The bytes before the name are the tree's corner and two line characters in code page 437.
    // They tell the tree's row from the same word in the live bar or in the name field.
    EXPECT_TRUE(env.Shows("\xC0\xC4\xC4Item"));
    env.H.Driver.PushKey(tv::kbDel);
  });
  env.Then([&] {
    EXPECT_FALSE(env.Shows("\xC0\xC4\xC4Item"));
    env.H.Driver.PushKey(tv::kbIns);
  });
  env.Then([&] { tv::test::QueuePress(env.H.Driver, d, "O~K~"); });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d), tv::cmOk);
  // Compared by address: the same action must be back on top, not merely some action.
  EXPECT_EQ(undo::UndoStacks().UndoTop.get(), outer);
  TDesignerRec rec;
  d->GetData(&rec);
  // GetData hands over the result along with its ownership, so it is caught in a unique_ptr at
  // once.
  std::unique_ptr<tv::TObject> result(rec.Result);
  auto* bar = dynamic_cast<tv::TMenuBar*>(result.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Shape(bar->GetMenu()), "Item");
  // The item taken away had used 100. Deleting a single item does not give its number back, so the
  // second one carries 101.
  EXPECT_EQ(bar->GetMenu()->Items->Command, 101);
}

// ---- item operations and their undo ----

// The standard menus and new items with their commands.
TEST(MenuDesigner, NewItemsCountCommandsFromOneHundredAndStartAgainAfterClearing) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  // The second item goes after the first, which is focused by then, so 100 stays at the head and
  // 101 follows.
  d->NewMenuItem();
  d->NewMenuItem();
  EXPECT_EQ(d->DesignedMenu()->Items->Command, 100);
  EXPECT_EQ(Nth(d->DesignedMenu(), 1)->Command, 101);
  // The root is focused: the whole menu goes after the question.
  d->TreeView()->FocusNode(d->DesignedMenu());
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Are you sure"));
    tv::test::QueuePress(env.H.Driver, env.Top(), "~Y~es");
  });
  d->DeleteCurrent();
  EXPECT_EQ(Shape(d->DesignedMenu()), "");
  d->NewMenuItem();
  // Had the counting gone on from the two items above, this would be 102.
  EXPECT_EQ(d->DesignedMenu()->Items->Command, 101);
  // The first undo takes back the item just made, the second the clearing, which brings both old
  // items back. The redo then clears the menu once more.
  undo::UndoLast();
  undo::UndoLast();
  EXPECT_EQ(Shape(d->DesignedMenu()), "Item Item");
  undo::RedoLast();
  EXPECT_EQ(Shape(d->DesignedMenu()), "");
}

// One operation with the shape it must lead to. The lines for Focus are 0 the root, 1 File, 2 New,
// 3 Open, 4 the separator and 5 Quit.
struct TOperationCase {
  const char* Name;
  // Builds on a menu "File[New Open] - Quit" with the tree on node Focus
  // (a line number) and does the operation.
  int Focus;
  // Gets the environment as well, because some operations ask a question and the answer has to be
  // queued from inside.
  std::function<void(TMenuEnv&, TMenuEditDialog*)> Operation;
  const char* After;
};

void Paste(TMenuEditDialog* d, std::unique_ptr<tv::TMenuItem> chain, void* target) {
  // The last argument answers the question whether to insert in or after a submenu item in
  // advance, so no dialog opens: cmNo stands for after, cmYes for in.
  d->InsertChain(chain, target, true, tv::cmNo);
}

TEST(MenuDesigner, ItemOperationsAndTheirUndoAndRedo) {
  const std::vector<TOperationCase> cases = {
      {"new item at the root goes first", 0,
       [](TMenuEnv&, TMenuEditDialog* d) { d->NewMenuItem(); }, "Item File[New Open] - Quit"},
      {"new item at a separator goes after it", 4,
       [](TMenuEnv&, TMenuEditDialog* d) { d->NewMenuItem(); }, "File[New Open] - Item Quit"},
      {"new separator after an item", 2, [](TMenuEnv&, TMenuEditDialog* d) { d->NewSeparator(); },
       "File[New - Open] - Quit"},
      {"new submenu In a submenu item", 1,
       [](TMenuEnv& env, TMenuEditDialog* d) {
         // At a submenu item the designer asks whether the new one goes in it or after it. In puts
         // it first among the submenu's items, ahead of New.
         env.Then([&env] { tv::test::QueuePress(env.H.Driver, env.Top(), "~I~n"); });
         d->NewSubMenu();
       },
       "File[Submenu[] New Open] - Quit"},
      {"new item After a submenu item", 1,
       [](TMenuEnv& env, TMenuEditDialog* d) {
         env.Then([&env] { tv::test::QueuePress(env.H.Driver, env.Top(), "~A~fter"); });
         d->NewMenuItem();
       },
       "File[New Open] Item - Quit"},
      {"standard Edit menu", 5,
       [](TMenuEnv&, TMenuEditDialog* d) { d->InsertStandardMenu(smEdit); },
       "File[New Open] - Quit Edit[Undo - Cut Copy Paste Clear]"},
      {"paste of several items", 0,
       [](TMenuEnv& env, TMenuEditDialog* d) {
         app::AddToClipboard(std::make_unique<streams::TMenuItemsClipEntry>(tv::NewMenu(
                                 tv::NewItem("~A~", "", 0, 5, 0, tv::NewItem("~B~", "", 0, 6, 0)))),
                             "two");
         env.Then([&env] { tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~"); });
         d->PasteFromClipboard();
       },
       "A B File[New Open] - Quit"},
      {"delete an item", 5, [](TMenuEnv&, TMenuEditDialog* d) { d->DeleteCurrent(); },
       "File[New Open] -"},
      {"delete a submenu with its items", 1,
       [](TMenuEnv&, TMenuEditDialog* d) { d->DeleteCurrent(); }, "- Quit"},
      {"move an item into a submenu", 5,
       [](TMenuEnv&, TMenuEditDialog* d) {
         // Starting the move takes Quit out of the menu. With New focused, finishing puts it
         // behind New, and the separator is left as the last item.
         d->StartMove();
         d->TreeView()->FocusNode(d->DesignedMenu()->Items->SubMenu->Items.get());
         d->FinishMove();
       },
       "File[New Quit Open] -"},
      {"rename a submenu item", 1,
       [](TMenuEnv&, TMenuEditDialog* d) {
         // Setting the text changes the field alone; the commit writes it into the item and makes
         // the step that can be undone.
         Field(d, TMenuItemField::fName)->SetText("~D~isk");
         d->CommitCurrent();
       },
       "Disk[New Open] - Quit"},
  };
  for (const TOperationCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new environment for each case, so that clipboard, history and script start empty.
    TMenuEnv env;
    TMenuEditDialog* d = env.Open();
    Paste(d,
          tv::NewSubMenu("~F~ile", 5,
                         tv::NewMenu(tv::NewItem("~N~ew", "", 0, 30, 0,
                                                 tv::NewItem("~O~pen", "F3", 0x3D00, 31, 0))),
                         tv::NewLine(tv::NewItem("~Q~uit", "Alt+X", tv::kbAltX, 1, 0))),
          nullptr);
    // Forgets the building of the start menu. An action found on the stack later must then come
    // from the operation itself, and undoing cannot take the start menu away.
    undo::UndoStacks().UndoTop.reset();
    const std::string before = Shape(d->DesignedMenu());
    d->TreeView()->Focused(c.Focus);
    c.Operation(env, d);
    EXPECT_EQ(Shape(d->DesignedMenu()), c.After);
    EXPECT_TRUE(d->Modified);
    ASSERT_NE(undo::UndoStacks().UndoTop, nullptr);
    undo::UndoLast();
    EXPECT_EQ(Shape(d->DesignedMenu()), before) << "after undo";
    undo::RedoLast();
    EXPECT_EQ(Shape(d->DesignedMenu()), c.After) << "after redo";
    // Undone a second time, so the checks below see items that have gone out and come back through
    // both undo and redo.
    undo::UndoLast();
    // The submenu and every field survive the round trip.
    tv::TMenuItem* file = d->DesignedMenu()->Items.get();
    EXPECT_EQ(file->HelpCtx, 5);
    EXPECT_EQ(Shape(file->SubMenu.get()), "New Open");
    // Default points at one of the submenu's own items, so it has to be right again after the
    // items have been taken out and put back.
    EXPECT_EQ(file->SubMenu->Default, file->SubMenu->Items.get());
  }
}

TEST(MenuDesigner, DeletingTheFirstItemOfASubmenuMovesItsDefaultOn) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  auto chain = tv::NewSubMenu(
      "~F~ile", 0,
      tv::NewMenu(tv::NewItem("~N~ew", "", 0, 30, 0, tv::NewItem("~O~pen", "", 0, 31, 0))));
  d->InsertChain(chain, nullptr, false);
  // The submenu itself stays in place when its first item goes, so this pointer remains good for
  // the checks after the deletion.
  tv::TMenu* sub = d->DesignedMenu()->Items->SubMenu.get();
  d->TreeView()->FocusNode(sub->Items.get());
  d->DeleteCurrent();
  EXPECT_EQ(Shape(sub), "Open");
  // Default pointed at New, which is no longer in the menu. It has to move on to Open, the new
  // first item, or it would lead outside the menu.
  EXPECT_EQ(sub->Default, sub->Items.get());
  // The node before it is focused now: the submenu item.
  EXPECT_EQ(d->TreeView()->Current, d->DesignedMenu()->Items.get());
}

TEST(MenuDesigner, CancellingInOrAfterWhileMovingKeepsTheItemAndCancelPutsItBack) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  auto chain = tv::NewSubMenu("~F~ile", 0, tv::NewMenu(tv::NewItem("~N~ew", "", 0, 30, 0)),
                              tv::NewItem("~Q~uit", "", 0, 1, 0));
  d->InsertChain(chain, nullptr, false);
  d->TreeView()->FocusNode(Nth(d->DesignedMenu(), 1));
  d->StartMove();
  // The moving item is out of the menu from the start of the move, not just from its end.
  EXPECT_EQ(Shape(d->DesignedMenu()), "File[New]");
  EXPECT_FALSE(tv::TView::CommandEnabled(cmMenuDelete));
  // A submenu item is chosen as the target because only there does the question In or After come
  // up.
  d->TreeView()->FocusNode(d->DesignedMenu()->Items.get());
  env.Then([&env] { tv::test::QueuePress(env.H.Driver, env.Top(), "Cancel"); });
  d->FinishMove();
  // Cancelling the question gives up that target, not the move: the item is still held and may be
  // put elsewhere. CancelMove then returns it to its old place behind File.
  EXPECT_TRUE(d->Moving);
  d->CancelMove();
  EXPECT_FALSE(d->Moving);
  EXPECT_TRUE(tv::TView::CommandEnabled(cmMenuDelete));
  EXPECT_EQ(Shape(d->DesignedMenu()), "File[New] Quit");
}

// The tree takes Enter and double clicks for itself; during a move they put the
// item after the tree's focused node, as OK does.
TEST(MenuDesigner, EnterOrADoubleClickInTheTreeFinishesAMove) {
  for (bool click : {false, true}) {
    SCOPED_TRACE(click ? "double click" : "Enter");
    TMenuEnv env;
    TMenuEditDialog* d = env.Open();
    env.H.App->Desktop->Insert(d);
    // The separator at the end makes the place visible: behind the focused B gives "B A -", while
    // merely appending would give "B - A".
    auto chain = tv::NewItem("~A~", "", 0, 5, 0, tv::NewItem("~B~", "", 0, 6, 0, tv::NewLine()));
    d->InsertChain(chain, nullptr, false);
    TMenuTreeView* tree = d->TreeView();
    tree->Select();
    tree->FocusNode(Nth(d->DesignedMenu(), 0));
    d->StartMove();
    tree->FocusNode(Nth(d->DesignedMenu(), 0));  // B
    env.H.Settle();
    if (click) {
      // Foc counts lines from the top of the tree and Delta.Y is how far it is scrolled, so the
      // difference is the row inside the view.
      const tv::TPoint at = tree->MakeGlobal({2, int16_t(tree->Foc - tree->Delta.Y)});
      // Two clicks on the same spot in direct succession make the double click.
      env.H.Driver.PushClick(at);
      env.H.Driver.PushClick(at);
    } else {
      env.H.Driver.PushKey(tv::kbEnter);
    }
    env.H.Settle();
    EXPECT_FALSE(d->Moving);
    EXPECT_EQ(Shape(d->DesignedMenu()), "B A -");
    EXPECT_EQ(env.H.App->Desktop->Current, d) << "the designer stays open";
  }
}

TEST(MenuDesigner, MenusAreNotNestedDeeperThanAStoredMenuMayBe) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  // Each pass walks down to the innermost submenu and puts an empty one in it, so the nesting
  // grows by one level per pass. In the first pass the menu is empty and the target is null.
  for (int i = 0; i < tv::MaxMenuDepth; ++i) {
    tv::TMenuItem* deepest = d->DesignedMenu()->Items.get();
    while (deepest != nullptr && deepest->SubMenu && deepest->SubMenu->Items)
      deepest = deepest->SubMenu->Items.get();
    auto sub = tv::NewSubMenu("~S~", 0, std::make_unique<tv::TMenu>());
    ASSERT_TRUE(d->InsertChain(sub, deepest, false, tv::cmYes)) << i;
  }
  EXPECT_EQ(NestingOf(d->DesignedMenu()->Items.get()), tv::MaxMenuDepth);
  tv::TMenuItem* deepest = d->DesignedMenu()->Items.get();
  while (deepest->SubMenu && deepest->SubMenu->Items) deepest = deepest->SubMenu->Items.get();
  // Meant for the refused submenu further down. The plain item inserted before it must not raise
  // the message.
  env.Then([&] {
    EXPECT_TRUE(env.Shows("nested"));
    tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
  });
  auto plain = tv::NewItem("~X~", "", 0, 9, 0);
  // A plain item adds no level and still fits into the innermost submenu, while a further submenu
  // there would be one level too many.
  EXPECT_TRUE(d->InsertChain(plain, deepest, false, tv::cmYes));
  auto sub = tv::NewSubMenu("~Y~", 0, std::make_unique<tv::TMenu>());
  EXPECT_FALSE(d->InsertChain(sub, deepest, false, tv::cmYes));
  // When the insertion is refused, the chain stays with the caller instead of being lost.
  EXPECT_NE(sub, nullptr);
  // What the designer makes reads back.
  auto result = d->MakeResult();
  ASSERT_NE(result, nullptr);
  tv::TMemoryStream s;
  s.Put(result.get());
  s.Seek(0);
  EXPECT_NE(s.Get(), nullptr);
  EXPECT_EQ(s.Status, tv::stOk);
}

// ---- the fields ----

TEST(MenuDesigner, FieldsShowTheFocusedItemAndWriteBackOnlyWhatTheItemCanTake) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->InsertStandardMenu(smFile);
  tv::TMenuItem* exitItem = tv::FindCommand(*d->DesignedMenu(), 1);
  ASSERT_NE(exitItem, nullptr);
  d->TreeView()->FocusNode(exitItem);
  // The key code is shown in hexadecimal with a "$", command and help context in decimal.
  EXPECT_EQ(Field(d, TMenuItemField::fKeyCode)->Data, "$2D00");
  EXPECT_EQ(Field(d, TMenuItemField::fParam)->Data, "Alt+X");
  EXPECT_EQ(Field(d, TMenuItemField::fCommand)->Data, "1");
  EXPECT_EQ(Field(d, TMenuItemField::fHelpCtx)->Data, "65288");

  Field(d, TMenuItemField::fKeyCode)->SetText("$3C00");
  Field(d, TMenuItemField::fName)->SetText("");        // kept: no separator is made
  Field(d, TMenuItemField::fCommand)->SetText("0");    // kept: no submenu is made
  Field(d, TMenuItemField::fHelpCtx)->SetText("12G");  // kept: no number
  // One commit judges the fields separately: the key code is good and goes in, $3C00 being 60 *
  // 256 = 15360, while the three other texts are passed over and leave their values as they were.
  d->CommitCurrent();
  EXPECT_EQ(exitItem->KeyCode, 15360);
  EXPECT_EQ(exitItem->Name, "E~x~it");
  EXPECT_EQ(exitItem->Command, 1);
  EXPECT_EQ(exitItem->HelpCtx, 65288);
  // Undo works on the same item object, so exitItem can still be used afterwards.
  undo::UndoLast();
  EXPECT_EQ(exitItem->KeyCode, 0x2D00);

  // A submenu item has no parameter, command or key code; a separator none.
  d->TreeView()->FocusNode(d->DesignedMenu()->Items.get());
  EXPECT_TRUE(Field(d, TMenuItemField::fName)->Available());
  EXPECT_TRUE(Field(d, TMenuItemField::fHelpCtx)->Available());
  EXPECT_FALSE(Field(d, TMenuItemField::fCommand)->Available());
  // The item behind command 34 in the standard File menu is a separator.
  d->TreeView()->FocusNode(tv::FindCommand(*d->DesignedMenu(), 34)->Next.get());
  EXPECT_FALSE(Field(d, TMenuItemField::fName)->Available());
}

TEST(MenuDesigner, LeavingAnEmptyNameOrANumberThatIsNoneIsRefused) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->NewMenuItem();
  TMenuItemField* name = Field(d, TMenuItemField::fName);
  TMenuItemField* help = Field(d, TMenuItemField::fHelpCtx);
  name->SetText("");
  env.Then([&] {
    EXPECT_TRUE(env.Shows("at least one"));
    tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
  });
  // Turbo Vision asks this question when the focus is about to leave a view; here it is put
  // directly, without moving the focus.
  EXPECT_FALSE(name->Valid(tv::cmReleasedFocus));
  help->SetText("$");
  env.Then([&] {
    EXPECT_TRUE(env.Shows("is not a number"));
    tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
  });
  EXPECT_FALSE(help->Valid(tv::cmReleasedFocus));
  // Checking a field does not write to the item, so the name is still the one the item was made
  // with.
  EXPECT_EQ(d->DesignedMenu()->Items->Name, "Item");
}

// The command, help context and key code fields read their text by the
// number fields' one rule: a number is stored as the name display reads it;
// any other text, an empty one too, is refused with a message and kept, and
// the item stays as it was. (The command field's range and the help context
// field's digits are their own validators' to check: hexadecimal and wrapped
// numbers are tried in the key code field.)
TEST(MenuDesigner, EveryNumberFieldStoresANumberAndRefusesAndKeepsAnyOtherText) {
  // Values are 16 bits wide and wrap: 99999 - 65536 = 34463. "$1f" is hexadecimal and gives 31,
  // and leading zeros do not matter, so "0099" is 99.
  struct {
    const char* Text;
    bool Ok;
    uint16_t Value;
    bool KeyCodeOnly;
  } texts[] = {{"12", true, 12, false},      {"0099", true, 99, false}, {"$1f", true, 31, true},
               {"99999", true, 34463, true}, {"", false, 0, false},     {"12$", false, 0, false},
               {"1A", false, 0, false},      {"AB", false, 0, false},   {"$", false, 0, false}};
  for (int index : {TMenuItemField::fCommand, TMenuItemField::fHelpCtx, TMenuItemField::fKeyCode}) {
    for (const auto& c : texts) {
      if (c.KeyCodeOnly && index != TMenuItemField::fKeyCode) continue;
      SCOPED_TRACE(std::to_string(index) + " \"" + c.Text + "\"");
      TMenuEnv env;
      TMenuEditDialog* d = env.Open();
      d->NewMenuItem();
      tv::TMenuItem& item = *d->DesignedMenu()->Items;
      // Taken before anything is typed, in the order of the field numbers from fCommand on. The
      // last check picks its entry by that distance, so the two orders have to agree.
      const uint16_t values[] = {item.Command, item.HelpCtx, item.KeyCode};
      TMenuItemField* field = Field(d, index);
      ASSERT_TRUE(field->Available());
      field->SetText(c.Text);
      // A step is queued only for a text that is refused; for a good one it would stay in the
      // script and fail the test at the end.
      if (!c.Ok) {
        env.Then([&] {
          EXPECT_TRUE(env.Shows("\"" + std::string(c.Text) + "\" is not a number."));
          tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
        });
      }
      EXPECT_EQ(field->Valid(tv::cmReleasedFocus), c.Ok);
      EXPECT_EQ(field->Data, c.Text);
      // Commit refuses the same texts as Valid but without a message of its own: the script holds
      // just one answer, which Valid has used.
      EXPECT_EQ(field->Commit(item), c.Ok);
      const uint16_t stored = index == TMenuItemField::fCommand   ? item.Command
                              : index == TMenuItemField::fHelpCtx ? item.HelpCtx
                                                                  : item.KeyCode;
      EXPECT_EQ(stored, c.Ok ? c.Value : values[index - TMenuItemField::fCommand]);
    }
  }
}

// ---- writing out ----

using tv::test::FindView;

// Answers the file dialog with path.
void ChooseFile(TMenuEnv& env, const std::string& title, const std::string& path) {
  // Title and path are copied into the step, since it runs after this function has returned.
  env.Then([&env, title, path] {
    auto* files = dynamic_cast<tv::TFileDialog*>(env.Top());
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(env.Shows(title));
    // The path goes straight into the name line, so the result does not depend on the directory
    // the dialog shows.
    files->FileName->SetText(path);
    tv::test::QueuePress(env.H.Driver, env.Top(), "~O~pen");
  });
}

TEST(MenuDesigner, WritesTheMenuIntoAnotherResourceFileAndAsSource) {
  TMenuEnv env;
  // The program starts with both off; the designer turns them on.
  tv::TView::DisableCommands({app::cmWriteResource, app::cmWriteSource});
  TMenuEditDialog* d = env.Open();
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteResource));
  d->InsertStandardMenu(smWindow);
  // Named per process: other runs of the tests may be writing theirs.
  const std::string stem = ::testing::TempDir() + "menudesigner_" + std::to_string(getpid());
  const std::string res = stem + ".res";
  const std::string src = stem + ".mnu";
  std::remove(res.c_str());
  std::remove(src.c_str());

  // Writing a resource asks twice, first for the key and then for the file, and the steps are
  // queued in that order. The key offered is the root's name.
  env.Then([&] {
    auto* key = FindView<tv::TInputLine>(env.Top());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Data, "Menu");
    key->SetText("Bar");
    tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
  });
  ChooseFile(env, "Write Object To Res File", res);
  d->WriteToResourceFile();
  std::unique_ptr<resfile::TResourceFile> rf;
  // Read back from the disk, so the test sees what was really written.
  ASSERT_TRUE(resfile::ReadIntoMemory(res, rf));
  ASSERT_NE(rf->Find("Bar"), nullptr);
  EXPECT_EQ(rf->StoredBytes(*rf->Find("Bar")), Stored(*d->MakeResult()));

  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteSource));
  ChooseFile(env, "Write Object To Source File", src);
  d->WriteToSourceFile();
  tv::TBufStream in(src, tv::stOpenRead);
  std::string text(size_t(in.GetSize()), '\0');
  in.Read(text.data(), text.size());
  // The source is Pascal: a function that builds the menu from nested calls.
  EXPECT_NE(text.find("function MakeMenu"), std::string::npos) << text;
  EXPECT_NE(text.find("NewSubMenu('~W~indow'"), std::string::npos) << text;
  std::remove(res.c_str());
  std::remove(src.c_str());
}

// ---- clipboard, trial, keys ----

TEST(MenuDesigner, CopyKeepsHelpContextsAndPastingACopyOfTheRootInsertsEveryItem) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->InsertStandardMenu(smHelp);
  d->TreeView()->FocusNode(d->DesignedMenu());
  env.Then([&env] { tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~"); });
  d->CopyToClipboard(false);
  ASSERT_EQ(app::TheClipboard().Count(), 1);
  // The entry stays the property of the clipboard, so this pointer is only borrowed.
  auto* entry = dynamic_cast<streams::TMenuItemsClipEntry*>(app::TheClipboard().At(0).Object.get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Shape(entry->Menu.get()), "Help[Contents Index Previous topic Using help - About]");
  EXPECT_EQ(tv::FindCommand(*entry->Menu, 903)->HelpCtx, 65332);

  // InsertChain takes over the items it is given, so it gets a copy and the clipboard entry stays
  // whole.
  auto chain = tv::CopyMenuItems(entry->Menu->Items.get());
  d->InsertChain(chain, d->DesignedMenu(), true);
  EXPECT_EQ(Shape(d->DesignedMenu()),
            "Help[Contents Index Previous topic Using help - About] "
            "Help[Contents Index Previous topic Using help - About]");
}

TEST(MenuDesigner, ATrialFollowsTheHighlightInTheTreeAndExecutesNothing) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->InsertStandardMenu(smFile);
  d->TreeView()->FocusNode(d->DesignedMenu());
  tv::TMenuItem* open = tv::FindCommand(*d->DesignedMenu(), 31);
  // Down opens the File box on the desktop, Down again highlights Open.
  env.Then([&] {
    // Both keys are used up before the next step runs, so that step already finds the box open and
    // Open highlighted.
    env.H.Driver.PushKey(tv::kbDown);
    env.H.Driver.PushKey(tv::kbDown);
  });
  env.Then([&] {
    EXPECT_EQ(d->TreeView()->Current, open);
    EXPECT_EQ(Field(d, TMenuItemField::fName)->Data, "~O~pen...");
    // The program's commands change while the trial runs: the designed
    // items keep their flags.
    tv::TView::DisableCommands(tv::TCommandSet{31});
    tv::Message(env.H.App->Desktop, tv::evBroadcast, tv::cmCommandSetChanged, nullptr);
    tv::Message(d, tv::evBroadcast, tv::cmCommandSetChanged, nullptr);
    // Put back before the check: enabled commands are shared by the whole program, while a flag
    // set by the broadcasts above would still show on the item.
    tv::TView::EnableCommands(tv::TCommandSet{31});
    EXPECT_EQ(open->Disabled, 0);
    env.H.Driver.PushKey(tv::kbEnter);
  });
  // Does not return until the Enter of the last step has chosen an item and so ended the trial.
  d->TryMenu();
  env.H.Settle();
  EXPECT_EQ(env.Top(), d);
  tv::TEvent e;
  // A choice in a real menu would leave its command as the next event; here command 31 must not
  // turn up.
  env.H.App->GetEvent(e);
  EXPECT_NE(e.What == tv::evCommand && e.Message.Command == 31, true);
}

TEST(MenuDesigner, TheLiveBarDrawsInTheApplicationsMenuColours) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->InsertStandardMenu(smFile);
  env.H.App->FlushScreen();
  const tv::TPoint file = env.H.Driver.Find("File");
  const tv::TPoint bar = d->Bar->MakeGlobal({0, 0});
  // The word also stands in the tree. Finding it two columns into the live bar proves that the
  // colours below are read from the bar.
  ASSERT_EQ(file, (tv::TPoint{int16_t(bar.X + 2), bar.Y}));
  const tv::TPalette app = env.H.App->GetPalette();
  // One column further on is the "i", an ordinary letter; the "F" itself is the hot letter. Turbo
  // Vision counts the palette's entries from 1, the index here from 0, so these are entries 2 and
  // 4.
  EXPECT_EQ(env.H.Driver.AttrAt(file.X + 1, file.Y), uint8_t(app[1]));  // menu normal
  EXPECT_EQ(env.H.Driver.AttrAt(file.X, file.Y), uint8_t(app[3]));      // menu hot letter
}

// The three views at once: the live bar, the tree and the fields of the
// focused item with their constant names.
TEST(MenuDesigner, ShowsTheBarTheTreeAndTheFocusedItemsFields) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->InsertStandardMenu(smFile);
  d->TreeView()->FocusNode(tv::FindCommand(*d->DesignedMenu(), 32));
  // The snapshot compares the whole screen, so pending drawing has to be finished first.
  env.H.App->FlushScreen();
  tv::test::ExpectSnapshot(env.H.Driver, "menu_designer_file_menu");
}

TEST(MenuDesigner, AClickOnTheLiveBarStartsATrialAndAnEmptyBarDoesNothing) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  // Menu text starts in column 2 of the bar, so column 3 falls on the "d" of Edit once that menu
  // is inserted.
  const tv::TPoint onBar = d->Bar->MakeGlobal({3, 0});
  env.H.Driver.PushClick(onBar);
  env.H.Settle();
  EXPECT_EQ(env.Top(), d);
  d->InsertStandardMenu(smEdit);
  env.Then([&] {
    // The last byte is the vertical line of the box's border in code page 437. With it the text
    // matches only an open box, not a field that shows the same key name.
    EXPECT_TRUE(env.Shows("Shift+Del \xB3")) << env.H.Driver.Text();
    env.H.Driver.PushKey(tv::kbEsc);
  });
  env.H.Driver.PushClick(onBar);
  env.H.Settle();
  EXPECT_FALSE(env.Shows("Shift+Del \xB3"));
  EXPECT_EQ(env.Top(), d);
}

TEST(MenuDesigner, HotKeysOfTheDesignedMenuDoNothingInsideTheDesigner) {
  TMenuEnv env;
  TMenuEditDialog* d = env.Open();
  d->InsertStandardMenu(smFile);
  const std::string before = Shape(d->DesignedMenu());
  // The live bar gets the focus so that the keys reach the view that would be the first to act on
  // them. An opened box would replace the designer as the current view.
  d->Bar->Focus();
  env.H.Driver.PushKey(tv::kbAltF);
  env.H.Driver.PushKey(tv::kbF3);
  env.H.Settle();
  EXPECT_EQ(env.Top(), d);
  EXPECT_EQ(Shape(d->DesignedMenu()), before);
}

}  // namespace
}  // namespace korm::designers::menu
