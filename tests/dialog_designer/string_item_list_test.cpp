// The option dialogs' string item lists: the sorted and unsorted rules of
// inserting, editing and deleting, and their keys and buttons in a running
// dialog with "EditSItem".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designers/dialog/program_dialogs.hpp"
#include "designers/dialog/string_item_list.hpp"
#include "designers/dialog/validator_dialogs.hpp"
#include "option_test_support.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog {
namespace {

using Strings = std::vector<std::string>;

// Copies the strings out in the order the collection holds them, so a comparison with a plain
// vector checks order as well as content.
Strings StringsOf(const tv::TStringCollection& c) {
  return Strings(c.begin(), c.end());
}

// One row of the table: the list before, one operation on it, and the list and focus expected
// after.
struct TListCase {
  const char* What;
  bool Sorted;
  Strings Before;
  int Focus;
  // Insert and InsertBefore both call TStringItemList::Insert and differ in its second argument.
  // Remove takes no text, so its rows leave Text empty.
  enum { Insert, InsertBefore, Replace, Remove } Op;
  std::string Text;
  Strings After;
  int FocusAfter;
};

TEST(StringItemList, KeepsTheRulesOfSortedAndUnsortedLists) {
  // Two rows traced. Unsorted {"a", "b", "c"} with the focus on 1: "x" inserted after "b" lands at
  // index 2 and takes the focus. Sorted {"a", "b", "c"} with the focus on 0: replacing "a" with
  // "c" drops "a" but adds no second "c", so {"b", "c"} remains, with the focus on the "c" at
  // index 1.
  const TListCase cases[] = {
      {"after the focused one",
       false,
       {"a", "b", "c"},
       1,
       TListCase::Insert,
       "x",
       {"a", "b", "x", "c"},
       2},
      {"before the focused one",
       false,
       {"a", "b", "c"},
       1,
       TListCase::InsertBefore,
       "x",
       {"a", "x", "b", "c"},
       1},
      {"into an empty list", false, {}, 0, TListCase::InsertBefore, "x", {"x"}, 0},
      {"an empty text", false, {"a"}, 0, TListCase::Insert, "", {"a"}, 0},
      {"a duplicate in an unsorted list", false, {"a"}, 0, TListCase::Insert, "a", {"a", "a"}, 1},
      {"at its sorted place", true, {"a", "c"}, 0, TListCase::Insert, "b", {"a", "b", "c"}, 1},
      {"before goes to the sorted place too",
       true,
       {"a", "c"},
       1,
       TListCase::InsertBefore,
       "d",
       {"a", "c", "d"},
       2},
      {"one that is there already",
       true,
       {"a", "b", "c"},
       2,
       TListCase::Insert,
       "a",
       {"a", "b", "c"},
       2},
      {"edited in place", false, {"a", "b", "c"}, 0, TListCase::Replace, "z", {"z", "b", "c"}, 0},
      {"edited to its sorted place",
       true,
       {"a", "b", "c"},
       0,
       TListCase::Replace,
       "d",
       {"b", "c", "d"},
       2},
      {"edited into one the list holds",
       true,
       {"a", "b", "c"},
       0,
       TListCase::Replace,
       "c",
       {"b", "c"},
       1},
      {"edited to nothing", true, {"a", "b"}, 0, TListCase::Replace, "", {"a", "b"}, 0},
      {"the last one removed", false, {"a", "b"}, 1, TListCase::Remove, "", {"a"}, 0},
      {"nothing to remove", true, {}, 0, TListCase::Remove, "", {}, 0},
  };
  // A fresh collection and list for every row, so no row depends on the one before it.
  for (const TListCase& c : cases) {
    SCOPED_TRACE(c.What);
    tv::TStringCollection strings(10, 3);
    // AtInsert at Count() appends without looking for a sorted place, so a row for a sorted list
    // has to give Before in order itself.
    for (const std::string& s : c.Before) strings.AtInsert(strings.Count(), s);
    TStringItemList list(tv::TRect(0, 0, 20, 5), 1, nullptr, c.Sorted);
    // The record hands the list a pointer to strings, not a copy. The operations below therefore
    // change strings itself, which is where the results are read.
    tv::TListBoxRec rec{&strings, uint16_t(c.Focus)};
    list.SetData(&rec);
    switch (c.Op) {
      case TListCase::Insert:
        list.Insert(c.Text, false);
        break;
      case TListCase::InsertBefore:
        list.Insert(c.Text, true);
        break;
      case TListCase::Replace:
        list.Replace(c.Text);
        break;
      case TListCase::Remove:
        list.Remove();
        break;
    }
    EXPECT_EQ(StringsOf(strings), c.After);
    // A list box scrolls and limits its focus by Range, so Range has to follow the collection
    // after an insertion or removal, and stay put when the operation was refused.
    EXPECT_EQ(list.Range, strings.Count());
    EXPECT_EQ(list.Focused, c.FocusAfter);
  }
}

// The lookup validator's dialog: Ins, Enter (on "~A~fter"), the "~B~efore"
// button, Enter on an item, Del and the "~D~elete" button.
TEST(StringItemList, KeysAndButtonsRunTheStringEditorInARunningDialog) {
  // EditLookupValidator runs its dialog until it is closed, so the whole script is queued first
  // and its steps are played while the dialog runs.
  test::TOptionsEnv env;
  tv::TInputLine line(tv::TRect(0, 0, 10, 1), 20);
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit lookup validator");
    env.Key(tv::kbIns);
  });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit string item");
    env.Type("mike");
    env.Key(tv::kbEnter);
  });
  env.Then([&] { env.Key(tv::kbIns); });
  env.Then([&] {
    env.Type("alpha");
    env.Press("~B~efore");
  });
  env.Then([&] {
    // Sorted: "alpha" went first whatever the button; Enter edits it.
    EXPECT_TRUE(env.Shows("alpha"));
    env.Key(tv::kbEnter);
  });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit string item");
    EXPECT_TRUE(env.Shows("alpha"));
    env.Type("zulu");  // the text is selected: typing replaces it
    env.Key(tv::kbEnter);
  });
  env.Then([&] { env.Key(tv::kbIns); });
  // A cancelled insertion must leave both the items and the focus alone, or the Delete in the next
  // step would hit another item.
  env.Then([&] { env.Press("Cancel"); });
  env.Then([&] { env.Press("~D~elete"); });  // the focus followed "zulu" to its place
  env.Then([&] { env.Key(tv::kbIns); });
  env.Then([&] {
    env.Type("kilo");
    env.Key(tv::kbEnter);
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("kilo"));
    // The focus is on "kilo", just inserted, so Del takes that one and leaves "mike".
    env.Key(tv::kbDel);
  });
  env.Then([&] { env.Press("O~K~"); });
  EXPECT_EQ(EditLookupValidator(line), TValidatorEdit::Accepted);
  auto* lookup = dynamic_cast<tv::TStringLookUpValidator*>(line.Validator.get());
  ASSERT_NE(lookup, nullptr);
  ASSERT_NE(lookup->Strings, nullptr);
  // The list went through {"mike"}, {"alpha", "mike"}, {"mike", "zulu"}, {"mike"}, {"kilo",
  // "mike"} and back to {"mike"}.
  EXPECT_EQ(StringsOf(*lookup->Strings), Strings{"mike"});
}

TEST(StringItemList, SpaceOnAnItemPressesTheDefaultButtonEdit) {
  test::TOptionsEnv env;
  tv::TInputLine line(tv::TRect(0, 0, 10, 1), 20);
  auto strings = std::make_unique<tv::TStringCollection>(10, 5);
  strings->Insert("one");
  // The validator takes over the collection and the line takes over the validator, so strings is
  // empty from here on.
  line.SetValidator(std::make_unique<tv::TStringLookUpValidator>(std::move(strings)));
  env.Then([&] { env.Type(" "); });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit string item");
    env.Type("two");
    // The editor was opened on an existing item, so this button stores the edited text in place of
    // "one" and adds nothing. That is why a single string is left at the end.
    env.Press("~A~fter");
  });
  env.Then([&] { env.Press("O~K~"); });
  EXPECT_EQ(EditLookupValidator(line), TValidatorEdit::Accepted);
  auto* lookup = dynamic_cast<tv::TStringLookUpValidator*>(line.Validator.get());
  ASSERT_NE(lookup, nullptr);
  EXPECT_EQ(StringsOf(*lookup->Strings), Strings{"two"});
}

}  // namespace
}  // namespace korm::designers::dialog
