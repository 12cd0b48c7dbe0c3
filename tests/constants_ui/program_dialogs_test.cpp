// The program's own dialogs, as its resource file holds them, read with the
// number field and constant editor classes in force.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "constants/ui/const_editor.hpp"
#include "constants/ui/number_field.hpp"
#include "constants/ui/registration.hpp"
#include "program_resources.hpp"
#include "streams/registration.hpp"
#include "support/fake_services.hpp"
#include "support/shell_resources.hpp"
#include "tv/stream.hpp"
#include "ui_fixture.hpp"

namespace korm::constants {
namespace {

using Bytes = std::vector<uint8_t>;

// A resource as the program's file holds it: built by the generator and
// written with the record classes, as the generator writes it.
Bytes StoredResource(std::string_view key) {
  for (const resources::TProgramResource& r : resources::ProgramResources()) {
    if (r.Key != key) continue;
    auto object = r.Build();
    tv::TSubstitution records({&streams::RNumberInputLineBase, &streams::RConstListButtonBase,
                               &streams::RConstNameViewBase, &streams::RConstListBoxBase,
                               &streams::RConstEditDialogBase, &streams::RMenuItemFieldBase,
                               &streams::RMenuConstNameViewBase,
                               &streams::RMenuConstListButtonBase});
    tv::TMemoryStream s;
    s.Put(object.get());
    EXPECT_EQ(s.Status, tv::stOk) << key;
    return s.Bytes();
  }
  ADD_FAILURE() << "no resource " << key;
  return {};
}

std::unique_ptr<tv::TObject> Read(const Bytes& bytes) {
  tv::TMemoryStream s;
  s.Assign(bytes);
  auto object = s.Get();
  EXPECT_EQ(s.Status, tv::stOk);
  return object;
}

// The number of views under root that are of the record classes, and how
// many of them are of the behaviour classes.
std::pair<int, int> CountOurs(tv::TView* root) {
  int records = 0, behaviours = 0;
  tv::test::VisitViews(root, [&](tv::TView* v) {
    if (dynamic_cast<streams::TNumberInputLineBase*>(v) ||
        dynamic_cast<streams::TMenuItemFieldBase*>(v) ||
        dynamic_cast<streams::TConstNameViewBase*>(v) ||
        dynamic_cast<streams::TConstListButtonBase*>(v) ||
        dynamic_cast<streams::TConstListBoxBase*>(v) ||
        dynamic_cast<streams::TConstEditDialogBase*>(v))
      ++records;
    if (dynamic_cast<TNumberInputLine*>(v) || dynamic_cast<TMenuItemField*>(v) ||
        dynamic_cast<TConstNameView*>(v) || dynamic_cast<TMenuConstNameView*>(v) ||
        dynamic_cast<TConstListButton*>(v) || dynamic_cast<TMenuConstListButton*>(v) ||
        dynamic_cast<TConstListBox*>(v) || dynamic_cast<TConstEditDialog*>(v))
      ++behaviours;
  });
  return {records, behaviours};
}

class ProgramDialogs : public ::testing::Test {
 protected:
  test::TConstantsUiInForce Registered;
};

TEST_F(ProgramDialogs, EveryDialogWithNumberFieldsReadsWithTheirBehaviourAndStoresBack) {
  int dialogs = 0;
  for (const resources::TProgramResource& r : resources::ProgramResources()) {
    auto built = r.Build();
    if (CountOurs(dynamic_cast<tv::TView*>(built.get())).first == 0) continue;
    ++dialogs;
    const Bytes bytes = StoredResource(r.Key);
    auto loaded = Read(bytes);
    auto [records, behaviours] = CountOurs(dynamic_cast<tv::TView*>(loaded.get()));
    EXPECT_GT(records, 0) << r.Key;
    EXPECT_EQ(behaviours, records) << r.Key;
    tv::TMemoryStream again;
    again.Put(loaded.get());
    EXPECT_EQ(again.Bytes(), bytes) << r.Key;
  }
  // The option dialogs, the menu and status line designers and the constant editor.
  EXPECT_GE(dialogs, 10);
}

TEST_F(ProgramDialogs, TheConstantEditorRunsOnTheProgramsOwnDialogs) {
  korm::test::TFakeServices services;
  services.Resource = [](std::string_view key) { return Read(StoredResource(key)); };
  tv::test::THarness h;
  TConstantTables tables;
  tables.HelpCtxs = MakeDefaultTable(TTableKind::HelpCtxs);
  test::TScript script(h);
  script
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_GE(d.Find(" Edit constants ").X, 0);
        EXPECT_GE(d.Find("hcNoContext =    0").X, 0);
        tv::test::QueuePress(d, test::TopDialog(h), "~N~ew");
      })
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_GE(d.Find(" Edit constant ").X, 0);
        d.PushText("42\thcAnswer\r");
      })
      .Then([&](tv::THeadlessDriver& d) { tv::test::QueuePress(d, test::TopDialog(h), "O~K~"); });
  EXPECT_EQ(EditTable(tables, TTableKind::HelpCtxs), tv::cmOk);
  EXPECT_TRUE(script.Done());
  ASSERT_NE(tables.HelpCtxs->FindValue(42), nullptr);
  EXPECT_EQ(tables.HelpCtxs->FindValue(42)->Name, "hcAnswer");
}

}  // namespace
}  // namespace korm::constants
