// Menus in memory and the stored item list: exact bytes, the constructors,
// chain editing and damaged or real-world lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resource_reader.hpp"
#include "tv/keys.hpp"
#include "tv/menu.hpp"
#include "tv/stream.hpp"
#include "tv/view.hpp"

using namespace tv;
using tv::test::ResourceBytes;

namespace {

// Takes ints so that characters, codes and sizes can stand in one list without casts. Each is cut
// to a byte, so values must lie between 0 and 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return {v.begin(), v.end()};
}

// Accepts null, which the writer treats like an empty menu.
std::vector<uint8_t> Written(const TMenu* menu) {
  TMemoryStream s;
  WriteMenuItemList(s, menu);
  return s.Bytes();
}

// The stream belongs to the caller, who can then check its status and how far the reader got.
std::unique_ptr<TMenu> ReadBack(const std::vector<uint8_t>& bytes, TMemoryStream& s) {
  s.Assign(bytes);
  return ReadMenuItemList(s);
}

}  // namespace

// A missing menu and one without items are stored alike, so reading cannot tell them apart: it
// returns a menu object whose Items is null.
TEST(MenuItemList, EmptyMenuIsTheEndByteAlone) {
  EXPECT_EQ(Written(nullptr), Bytes({0}));
  TMenu empty;
  EXPECT_EQ(Written(&empty), Bytes({0}));

  TMemoryStream s;
  auto menu = ReadBack(Bytes({0}), s);
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(menu->Items, nullptr);
  EXPECT_EQ(menu->Default, nullptr);
}

// After 255 and the name with its length byte come the command in two bytes, the disabled flag in
// one, and key code and help context in two each, low byte first. An ordinary item then has its
// parameter text, a submenu item has a nested list with its own end byte, and a separator has
// nothing more.
TEST(MenuItemList, ItemsSeparatorAndSubmenusHaveExactBytes) {
  // "~O~pen" F3 (command 31, key F3, help 5), a separator, an empty submenu
  // "~X~" (help 7), and "E~x~it" with no parameter text.
  auto menu = NewMenu(
      NewItem("~O~pen", "F3", kbF3, 31, 5,
              NewLine(NewSubMenu("~X~", 7, NewMenu(nullptr), NewItem("E~x~it", "", 0, 1, 0)))));
  const auto expected =
      Bytes({0xFF, 6, '~', 'O', '~', 'p', 'e', 'n', 31, 0, 0, 0x00, 0x3D, 5, 0, 2, 'F', '3',  //
             0xFF, 0, 0,   0,   0,   0,   0,   0,   0,                                        //
             0xFF, 3, '~', 'X', '~', 0,   0,   0,   0,  0, 7, 0,    0,                        //
             0xFF, 6, 'E', '~', 'x', '~', 'i', 't', 1,  0, 0, 0,    0,    0, 0, 0,            //
             0});
  EXPECT_EQ(Written(menu.get()), expected);

  TMemoryStream s;
  auto back = ReadBack(expected, s);
  ASSERT_EQ(s.Status, stOk);
  // The reader must stop right after the end byte, neither leaving bytes behind nor asking for
  // more.
  EXPECT_EQ(s.GetPos(), s.GetSize());
  EXPECT_EQ(Written(back.get()), expected);
  const TMenuItem* open = back->Items.get();
  EXPECT_EQ(open->Name, "~O~pen");
  EXPECT_EQ(open->Param, "F3");
  EXPECT_EQ(open->KeyCode, kbF3);
  EXPECT_TRUE(open->Next->IsSeparator());
  const TMenuItem* sub = open->Next->Next.get();
  ASSERT_TRUE(sub->IsSubMenu());
  ASSERT_NE(sub->SubMenu, nullptr);
  EXPECT_EQ(sub->SubMenu->Items, nullptr);
  // An empty parameter text is stored as a length byte of 0, not left out.
  EXPECT_EQ(sub->Next->Param, "");
}

// The stored list has no place for the default item. Both menus are given their second item as
// default before writing, so that finding the first one after reading shows it was set by the
// reader and not kept.
TEST(MenuItemList, DefaultItemAfterLoadIsTheFirstItemOfEveryMenu) {
  auto menu = NewMenu(
      NewSubMenu("~F~ile", 1, NewMenu(NewItem("~A~", "", 0, 10, 0, NewItem("~B~", "", 0, 11, 0))),
                 NewItem("~C~", "", 0, 12, 0)));
  menu->Default = menu->Items->Next.get();
  menu->Items->SubMenu->Default = menu->Items->SubMenu->Items->Next.get();

  TMemoryStream s;
  auto back = ReadBack(Written(menu.get()), s);
  EXPECT_EQ(back->Default, back->Items.get());
  const TMenu& sub = *back->Items->SubMenu;
  EXPECT_EQ(sub.Default, sub.Items.get());
  EXPECT_EQ(sub.Default->Name, "~A~");
}

TEST(MenuItemList, SeparatorAndSubmenuFieldsKeepTheirBytes) {
  // Other writers leave arbitrary values in a separator's command, disabled
  // and key code fields and in a submenu item's key code; they store back as
  // they were, and a separator never carries a parameter text.
  const auto stored = Bytes(
      {0xFF, 0, 0xF2, 0xB5, 0x81, 0xE8, 0x54, 0,    0,              // separator
       0xFF, 2, '~',  'S',  0,    0,    0,    0x17, 0x71, 9, 0, 0,  // submenu, empty
       0x01, 2, 'I',  't',  5,    0,    1,    0x2D, 0x00, 0, 0, 0,  // token 1 announces an item too
       0});
  TMemoryStream s;
  auto menu = ReadBack(stored, s);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(menu->Count(), 3);
  // The low byte comes first: 0xF2, 0xB5 reads as 0xB5F2. An empty name alone marks the separator,
  // whatever its command says.
  EXPECT_EQ(menu->Items->Command, 0xB5F2);
  EXPECT_EQ(menu->Items->Disabled, 0x81);
  auto rewritten = Written(menu.get());
  auto expected = stored;
  // The separator takes bytes 0 to 8 and the submenu item with its nested end byte 9 to 20, so the
  // third item's token is at 21.
  expected[21] = 0xFF;  // writers announce every item with 255
  EXPECT_EQ(rewritten, expected);

  // Writing a parameter text after a separator would shift all that follows, since the reader
  // expects none there.
  menu->Items->Param = "ignored";
  EXPECT_EQ(Written(menu.get()), expected);
}

// Command zero tells the reader that a nested list follows. The writer must therefore put an end
// byte for the absent submenu: the nine zeros are seven bytes of fields, that end byte and the end
// of the outer list.
TEST(MenuItemList, ItemOfCommandZeroWithoutSubmenuStoresAnEmptyOne) {
  TMenu menu;
  auto item = std::make_unique<TMenuItem>();
  item->Name = "~P~";
  menu.Append(std::move(item));
  EXPECT_EQ(Written(&menu), Bytes({0xFF, 3, '~', 'P', '~', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Reading a damaged list sets an error on the stream but still returns a menu object, so callers
// have to check Status and not the pointer.
TEST(MenuItemList, DamagedListsStopWithAStreamError) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"no end byte", Bytes({0xFF, 1, 'A', 1, 0, 0, 0, 0, 0, 0})},
      {"cut inside the name", Bytes({0xFF, 9, 'A', 'B'})},
      {"submenu without its end", Bytes({0xFF, 1, 'A', 0, 0, 0, 0, 0, 0, 0, 0xFF})},
  };
  // Nesting deeper than any real menu: every level is a submenu item.
  std::vector<uint8_t> deep;
  // Each round opens one more level with a 10-byte submenu item whose list starts at once with the
  // next item.
  for (int i = 0; i < 10000; ++i) deep.insert(deep.end(), {0xFF, 1, 'A', 0, 0, 0, 0, 0, 0, 0});
  // One end byte for every level and one for the outermost menu, so the list is complete and only
  // its depth can be the reason for refusal.
  deep.insert(deep.end(), 10001, 0);
  cases.push_back({"nesting too deep", deep});

  for (const Case& c : cases) {
    TMemoryStream s;
    auto menu = ReadBack(c.bytes, s);
    EXPECT_NE(s.Status, stOk) << c.what;
    EXPECT_NE(menu, nullptr) << c.what;
  }

  std::vector<uint8_t> nested;
  // Exactly MaxMenuDepth nested submenus are still accepted and stored back unchanged, so the
  // limit itself is allowed.
  for (int i = 0; i < MaxMenuDepth; ++i)
    nested.insert(nested.end(), {0xFF, 1, 'A', 0, 0, 0, 0, 0, 0, 0});
  nested.insert(nested.end(), MaxMenuDepth + 1, 0);
  TMemoryStream s;
  auto menu = ReadBack(nested, s);
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(Written(menu.get()), nested);
}

TEST(MenuItemList, RealMenuBarStoresBackToTheSameBytes) {
  auto res = ResourceBytes(KORM_REALWORLD_DIR "/TVFM.TVR", "MainMenu");
  // Makes sure that the type word and the view record are there before bytes are indexed and the
  // first 24 are skipped.
  ASSERT_GT(res.size(), 24u);
  ASSERT_EQ(res[0] | res[1] << 8, 40);  // a menu bar: type word, 22-byte view record, list
  std::vector<uint8_t> list(res.begin() + 24, res.end());
  TMemoryStream s;
  auto menu = ReadBack(list, s);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetPos(), s.GetSize());
  // Comparing bytes covers fields that the checks on names do not look at, such as key codes and
  // help contexts.
  EXPECT_EQ(Written(menu.get()), list);
  EXPECT_EQ(menu->Items->Name, "~F~ile");
  EXPECT_EQ(menu->Items->SubMenu->Items->Name, "~N~ew window...");
}

// An item looks up its command only when it is created. Command 99 must therefore be disabled
// before NewItem runs, and enabling it later leaves the finished item disabled. Names and
// parameter texts are cut to 31 characters, and NewSubMenu cuts names the same way.
TEST(MenuConstructors, NewItemCutsTextsAndFollowsTheCommandSet) {
  const std::string longText(40, 'n');
  TView::DisableCommand(99);
  auto items = NewItem(longText, longText, kbAltX, 98, 3, NewItem("~D~", "", 0, 99, 0));
  // The command set is shared by the whole program, so it is put back for the tests that follow.
  TView::EnableCommand(99);

  EXPECT_EQ(items->Name, std::string(31, 'n'));
  EXPECT_EQ(items->Param, std::string(31, 'n'));
  EXPECT_EQ(items->KeyCode, kbAltX);
  EXPECT_EQ(items->Disabled, 0);
  EXPECT_EQ(items->Next->Disabled, 1);
  EXPECT_EQ(NewSubMenu(longText, 4, NewMenu(nullptr))->Name.size(), 31u);
}

// Each of the four calls has one reason to create nothing: an empty name, command zero, no
// submenu, an empty name again. Each must hand back the chain it was given, or the items after it
// would be lost; the unchanged address shows that.
TEST(MenuConstructors, EmptyNameCommandZeroOrNoSubmenuReturnNext) {
  auto tail = NewLine();
  TMenuItem* raw = tail.get();
  tail = NewItem("", "x", 0, 5, 0, std::move(tail));
  tail = NewItem("~A~", "x", 0, 0, 0, std::move(tail));
  tail = NewSubMenu("~S~", 0, nullptr, std::move(tail));
  tail = NewSubMenu("", 0, NewMenu(nullptr), std::move(tail));
  EXPECT_EQ(tail.get(), raw);
  EXPECT_TRUE(raw->IsSeparator());
  EXPECT_EQ(raw->HelpCtx, 0);
}

// Default is a plain pointer into the chain, so each removal has to move it off an item that
// leaves the menu. The chain owns its items, and Unlink and CutAfter pass that ownership to the
// caller, which keeps a, b and c usable here.
TEST(MenuChain, UnlinkAndCutKeepTheDefaultItemInTheMenu) {
  auto menu = NewMenu(
      NewItem("~A~", "", 0, 1, 0, NewItem("~B~", "", 0, 2, 0, NewItem("~C~", "", 0, 3, 0))));
  TMenuItem* a = menu->Items.get();
  TMenuItem* b = a->Next.get();
  TMenuItem* c = b->Next.get();
  EXPECT_EQ(menu->Predecessor(c), b);
  EXPECT_EQ(menu->Predecessor(a), nullptr);

  menu->Default = b;
  // The item comes out alone, without its successors. The default moves to the one that followed
  // it, C.
  auto takenB = menu->Unlink(b);
  EXPECT_EQ(takenB.get(), b);
  EXPECT_EQ(b->Next, nullptr);
  EXPECT_EQ(menu->Default, c);
  EXPECT_EQ(a->Next.get(), c);

  auto takenC = menu->Unlink(c);
  EXPECT_EQ(menu->Default, a);  // the last item left: back to the first
  // An item that is not in the menu gives null and changes nothing.
  EXPECT_EQ(menu->Unlink(c), nullptr);

  // With null as the position the item goes to the front: C, A. Putting B after C then gives C, B,
  // A.
  menu->InsertAfter(nullptr, std::move(takenC));  // front
  menu->InsertAfter(menu->Items.get(), std::move(takenB));
  EXPECT_EQ(menu->Items.get(), c);
  EXPECT_EQ(c->Next.get(), b);
  EXPECT_EQ(b->Next.get(), a);

  menu->Default = a;
  // Takes B and A together as one chain. The default was A, which is now outside the menu, so it
  // falls back to the first item, C.
  auto rest = menu->CutAfter(c);
  EXPECT_EQ(rest.get(), b);
  EXPECT_EQ(menu->Count(), 1);
  EXPECT_EQ(menu->Default, c);
}

// Each item owns the next, so destroying them one inside the other would go 200000 calls deep and
// could exhaust the stack. The chain has to be taken apart in a loop.
TEST(MenuChain, LongChainsAreFreedWithoutDeepRecursion) {
  auto menu = std::make_unique<TMenu>();
  std::unique_ptr<TMenuItem> head;
  // Each new line goes in front of the chain built so far, so building it needs no walk to the
  // end.
  for (int i = 0; i < 200000; ++i) head = NewLine(std::move(head));
  menu->Items = std::move(head);
  menu.reset();
  SUCCEED();
}

TEST(MenuChain, EntriesAfterAnItemAreReplacedInItsSubmenu) {
  // The way the File menu's recent-file entries are rebuilt: find the menu
  // holding the Exit command, cut everything after it, append new entries.
  auto bar = NewMenu(NewSubMenu(
      "~F~ile", 1,
      NewMenu(NewItem(
          "~O~pen", "", 0, 31, 0,
          NewItem("E~x~it", "", 0, 1, 0, NewLine(NewItem("~1~. OLD.RES", "", 0, 200, 10317))))),
      NewSubMenu("~E~dit", 2, NewMenu(NewItem("~U~ndo", "", 0, 27, 0)))));
  TMenu* file = nullptr;
  // Returns the item and, through the last argument, the menu that directly holds it, here the
  // File submenu and not the bar.
  TMenuItem* exit = FindCommand(*bar, 1, &file);
  ASSERT_NE(exit, nullptr);
  ASSERT_EQ(file, bar->Items->SubMenu.get());
  // Puts the default on an entry that is about to be cut, to check that it moves back to an item
  // still in the menu.
  file->Default = file->Last();
  // Holding the result keeps the cut entries alive until the end of the test; dropping it would
  // free them.
  auto old = file->CutAfter(exit);
  EXPECT_EQ(file->Default, file->Items.get());
  EXPECT_EQ(file->Count(), 2);
  // Append takes a whole chain: the separator and the new entry raise the count from 2 to 4.
  file->Append(NewLine(NewItem("~1~. A.RES", "", 0, 200, 10317)));
  EXPECT_EQ(file->Count(), 4);
  EXPECT_EQ(file->Last()->Command, 200);

  TMenu* edit = nullptr;
  EXPECT_EQ(FindCommand(*bar, 27, &edit)->Name, "~U~ndo");
  EXPECT_EQ(edit, bar->Items->Next->SubMenu.get());
  // The argument for the holding menu may be left out, and an unknown command gives null.
  EXPECT_EQ(FindCommand(*bar, 999), nullptr);
}

TEST(MenuChain, DeepCopyDuplicatesSubmenusAndZeroesSeparators) {
  const auto stored = Bytes(
      {0xFF, 0, 0xF2, 0xB5, 0x81, 0xE8, 0x54, 3,    0,           // separator with junk
       0xFF, 2, '~',  'S',  0,    0,    0,    0x17, 0x71, 9, 0,  // submenu ...
       0xFF, 2, 'I',  't',  5,    0,    1,    0x2D, 0x00, 4, 0, 2, 'P', 'q', 0,  // ... of one item
       0});
  TMemoryStream s;
  auto menu = ReadBack(stored, s);
  ASSERT_EQ(s.Status, stOk);
  auto copy = CopyMenu(menu.get());
  EXPECT_EQ(copy->Default, copy->Items.get());
  ASSERT_NE(copy->Items->Next->SubMenu, nullptr);
  // The copy must have a submenu of its own, since two menus owning the same one would free it
  // twice.
  EXPECT_NE(copy->Items->Next->SubMenu.get(), menu->Items->Next->SubMenu.get());

  auto expected = stored;
  // Bytes 2 to 8 are the separator's command, disabled flag, key code and help context. Only these
  // become zero in the copy; the submenu item keeps its unusual key code.
  std::fill(expected.begin() + 2, expected.begin() + 9, 0);
  EXPECT_EQ(Written(copy.get()), expected);

  auto one = CopyMenuItem(*menu->Items->Next);
  EXPECT_EQ(one->Next, nullptr);
  EXPECT_EQ(one->SubMenu->Items->Param, "Pq");
  // A null chain copies to null, but a null menu copies to an empty menu object that can be used
  // directly.
  EXPECT_EQ(CopyMenuItems(nullptr), nullptr);
  EXPECT_EQ(CopyMenu(nullptr)->Items, nullptr);
}
