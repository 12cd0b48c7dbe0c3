// The dialogs of the program's resource file against the layouts the program
// relies on: titles, sizes, places, help contexts, the control selected first,
// and for two option dialogs every control in tab order.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "program_resources.hpp"
#include "streams/control_records.hpp"
#include "tv/button.hpp"
#include "tv/check_boxes.hpp"
#include "tv/dialog.hpp"
#include "tv/frame.hpp"
#include "tv/label.hpp"
#include "tv/radio_buttons.hpp"
#include "tv/scroll_bar.hpp"

using namespace korm;

namespace {

// Makes the dialog with the program's own builder, so these tests need no resource file. Each call
// returns a new dialog owned by the caller, or null when no entry has the key or the entry does
// not build a dialog.
std::unique_ptr<tv::TDialog> Build(std::string_view key) {
  // Runs before any builder is called. It is repeated for every dialog, so it has to tolerate
  // being called many times in one process.
  resources::PrepareForWriting();
  for (const auto& r : resources::ProgramResources())
    if (r.Key == key) {
      auto obj = r.Build();
      if (auto* d = dynamic_cast<tv::TDialog*>(obj.get())) {
        // The dialog changes owner here: obj must let go of it before the returned pointer takes
        // over, or both would delete it.
        obj.release();
        return std::unique_ptr<tv::TDialog>(d);
      }
    }
  return nullptr;
}

// The controls in tab order: the order they were inserted, after the frame.
std::vector<tv::TView*> TabOrder(tv::TDialog& d) {
  // Copies the pointers in reverse, because Subviews starts with the view inserted last. The
  // dialog still owns the views, so the list is good only as long as the dialog lives.
  std::vector<tv::TView*> views(d.Subviews().rbegin(), d.Subviews().rend());
  // Takes only the pointer out of the copied list; the frame stays in the dialog.
  std::erase(views, static_cast<tv::TView*>(d.Frame));
  return views;
}

// Marks a value the tests leave unchecked. It is negative so that it cannot be confused with 0,
// which is a real expectation: ParamOptDlg must have help context 0.
constexpr int NotGiven = -1;

// HelpCtx and FirstHelpCtx are int and not 16-bit unsigned, so that they can hold NotGiven.
struct TLayout {
  const char* Key;
  const char* Title;
  // Width alone decides whether the size is checked, so the two have to be given or left out
  // together.
  int Width, Height;
  int HelpCtx;
  int FirstHelpCtx;  // help context of the control selected first
};

// The rows from ButtonOptDlg to DlgWrSrcOptDlg repeat figures that
// designer_dialog_layouts_test.cpp checks in the resource file, so a change to one of those
// dialogs has to be made in both places. Dialogs may share the help context of their first
// control: the three text dialogs all start at 10132.
const TLayout Layouts[] = {
    {"ButtonOptDlg", "Edit button", 50, 14, 10088, 10089},
    {"StaticOptDlg", "Edit static text", 47, 8, 10133, 10132},
    {"ParamOptDlg", "Edit parameter text", 47, 8, 0, 10132},
    {"LabelOptDlg", "Edit label", 47, 8, 10134, 10132},
    {"InputOptDlg", "Edit inputline", 34, 15, 10161, 10162},
    {"MemoOptDlg", "Edit memo", 40, 16, 10197, 10198},
    {"ClusterOptDlg", "Edit cluster", 41, 19, 10140, 10141},
    {"MultiCheckOptDlg", "Edit MultiCheckBoxes", 41, 21, 10190, 10141},
    {"ListOptDlg", "Edit listbox", 60, 16, 10166, 10167},
    {"SortedListOptDlg", "Edit sorted listbox", 60, 16, 10166, 10167},
    {"ViewOptDlg", "Edit view options", 76, 18, 10131, 10097},
    {"SelValDlg", "Select validator", 46, 10, 0, 10175},
    {"FilterValOptDlg", "Edit filter validator", 53, 8, 10180, 10181},
    {"RangeValOptDlg", "Edit range validator", 34, 9, 10185, 10186},
    {"PictureValOptDlg", "Edit picture validator", 53, 9, 10182, 10183},
    {"StrLookUpValOptDlg", "Edit lookup validator", 60, 15, 10188, 10189},
    {"EditSItem", "Edit string item", 42, 8, 10147, 10148},
    {"EditLabels", "Edit labels", 60, 13, 10135, 10136},
    {"DialogOptDlg", "Edit dialog", 51, 14, 10151, 10152},
    {"TabOrderDlg", "Edit tab order", 33, 9, 10173, 10174},
    {"DlgWrSrcOptDlg", "Dialog source generation", 47, 11, 0, 10279},
    {"AboutDlg", "About", 52, 16, NotGiven, NotGiven},
    {"ResMngDlg", "Resource manager", 70, 21, 10241, 12},
    {"InfoDlg", "Resource info", NotGiven, NotGiven, 10076, 10077},
    {"SelectFilterDlg", "Select filter", NotGiven, NotGiven, NotGiven, 10249},
    {"WhatToEditDlg", "Create...", NotGiven, NotGiven, 10255, 10256},
    {"ClipBrdDlg", "Clipboard", NotGiven, NotGiven, 10231, 10232},
    {"MouseSettingsDlg", "Mouse options", NotGiven, NotGiven, NotGiven, 10311},
    {"PreferencesDlg", "Preferences", NotGiven, NotGiven, 10295, 10296},
    {"GetInfoDlg", "System Information", NotGiven, NotGiven, 10284, NotGiven},
    {"ColorSelDlg", "Colors", NotGiven, NotGiven, NotGiven, NotGiven},
    {"MenuEdDlg", "Edit menu", 80, 18, 1002, NotGiven},
    {"NewMItemDlg", "New menu item", NotGiven, NotGiven, 10204, 10205},
    {"StatEdDlg", "Edit statusline", 70, 18, 10002, 10210},
    {"StatDefEdDlg", "Edit status definition", NotGiven, NotGiven, 10226, 10227},
    {"StatItemEdDlg", "Edit status item", 45, 13, 10220, 10221},
    {"HelpCtxDlg", "Test statusline", 40, 9, NotGiven, NotGiven},
    {"StringEditDlg", "Edit stringtable", 76, 14, 1003, NotGiven},
    {"EditStrDlg", "Edit string", 60, 8, NotGiven, 10085},
    {"NewStrDlg", "New string", 60, 8, NotGiven, 10085},
    {"SelRangeDlg", "Select range", NotGiven, NotGiven, 10234, 10235},
    {"WhatToDoDlg", "Information", NotGiven, NotGiven, 10237, 10238},
    {"ConfirmChangeStr", "Confirmation", NotGiven, NotGiven, NotGiven, NotGiven},
    {"GenStrOptDlg", "Options", NotGiven, NotGiven, 10313, 10314},
    {"SubEditDlg", "Edit subview", 60, 15, 1004, NotGiven},
    {"SourcerDlg", "Code generation", NotGiven, NotGiven, NotGiven, 10271},
    {"DialogSourcerDlg", "Dialog unit Generation Options", NotGiven, NotGiven, NotGiven, 10279},
    {"GenConstUnitDlg", "Generate constant unit", NotGiven, NotGiven, NotGiven, NotGiven},
    {"ConstEdDlg", "Edit constants", NotGiven, NotGiven, NotGiven, 10262},
    {"EditCItemDlg", "Edit constant", NotGiven, NotGiven, NotGiven, 10268},
};

}  // namespace

// Checks what each row gives and then three properties that hold for all the dialogs listed. A key
// that cannot be built ends the test at that row.
TEST(DialogLayouts, TitlesSizesHelpContextsAndFirstSelectedControls) {
  for (const TLayout& l : Layouts) {
    SCOPED_TRACE(l.Key);
    auto d = Build(l.Key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title, l.Title);
    if (l.Width != NotGiven) {
      EXPECT_EQ(d->Size, (tv::TPoint{int16_t(l.Width), int16_t(l.Height)}));
    }
    if (l.HelpCtx != NotGiven) {
      EXPECT_EQ(d->HelpCtx, l.HelpCtx);
    }
    // A selected control is demanded only where its help context is known; for the other dialogs
    // Current may even be null.
    if (l.FirstHelpCtx != NotGiven) {
      ASSERT_NE(d->Current, nullptr);
      EXPECT_EQ(d->Current->HelpCtx, l.FirstHelpCtx);
    }
    EXPECT_EQ(d->Palette, tv::dpGrayDialog);
    EXPECT_EQ(d->Number, tv::wnNoNumber);
    // Centring differs from dialog to dialog and has its own test below, so its bits are removed
    // first. A fully centred dialog with options 0x1343 leaves 0x1343 - 0x0300 = 0x1043.
    EXPECT_EQ(d->Options & ~uint16_t(tv::ofCentered), 0x1043);
  }
}

// Covers what the mask in the test above leaves out: the centring bits of chosen dialogs and, for
// those with a fixed place, their origin.
TEST(DialogLayouts, DesignerWindowsStandWhereTheyBelongAndTheOthersAreCentred) {
  struct TPlace {
    const char* Key;
    int X, Y;
    // Compared in every row: 0 demands that the dialog is not centred in either direction.
    uint16_t Centring;
  };
  const TPlace places[] = {
      {"ResMngDlg", 5, 1, 0},
      {"MenuEdDlg", 0, 0, 0},
      {"SubEditDlg", 0, 0, 0},
      {"StringEditDlg", 2, 9, tv::ofCenterX},
      {"EditStrDlg", NotGiven, NotGiven, tv::ofCenterX},
      {"NewStrDlg", NotGiven, NotGiven, tv::ofCenterX},
      {"ButtonOptDlg", NotGiven, NotGiven, tv::ofCentered},
      {"StatEdDlg", NotGiven, NotGiven, tv::ofCentered},
  };
  for (const TPlace& p : places) {
    SCOPED_TRACE(p.Key);
    auto d = Build(p.Key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Options & tv::ofCentered, p.Centring);
    // X speaks for both coordinates. StringEditDlg has a place although it is centred
    // horizontally, and the two agree: at 76 columns wide on an 80 column screen it starts at (80
    // - 76) / 2 = 2.
    if (p.X != NotGiven) {
      EXPECT_EQ(d->Origin, (tv::TPoint{int16_t(p.X), int16_t(p.Y)}));
    }
  }
  // Build's result is used without a null check because the loop above has already asserted that
  // this key can be built. The temporary dialog lives until the end of the statement.
  EXPECT_EQ(Build("SubEditDlg")->Flags, tv::wfMove | tv::wfGrow | tv::wfClose);
  EXPECT_EQ(Build("SubEditDlg")->Count(), 1);  // the frame alone
}

TEST(DialogLayouts, ButtonOptionsDialogHoldsItsControlsInTabOrder) {
  struct TControl {
    // A reference suffices, since type_info objects exist for the whole run of the program.
    const std::type_info& Class;
    tv::TRect Bounds;
    uint16_t HelpCtx;
  };
  // Here labels are entries of their own, each right after the field it names. The checks further
  // down pick controls by their index in this list, so inserting a row means changing those
  // indexes too.
  const TControl expected[] = {
      {typeid(tv::TInputLine), {3, 3, 20, 4}, 10089},
      {typeid(tv::TLabel), {3, 2, 10, 3}, 0},
      {typeid(tv::TCheckBoxes), {3, 6, 20, 10}, 10090},
      {typeid(tv::TLabel), {3, 5, 10, 6}, 0},
      {typeid(streams::TNumberInputLineBase), {26, 3, 45, 4}, 10094},
      {typeid(tv::TLabel), {26, 2, 34, 3}, 0},
      {typeid(streams::TConstNameViewBase), {26, 4, 45, 5}, 0},
      {typeid(streams::TConstListButtonBase), {45, 3, 48, 4}, 0},
      {typeid(streams::TNumberInputLineBase), {26, 7, 45, 8}, 10095},
      {typeid(tv::TLabel), {26, 6, 34, 7}, 0},
      {typeid(streams::TConstNameViewBase), {26, 8, 45, 9}, 0},
      {typeid(streams::TConstListButtonBase), {45, 7, 48, 8}, 0},
      {typeid(tv::TButton), {3, 11, 13, 13}, 10006},
      {typeid(tv::TButton), {14, 11, 24, 13}, 10007},
      {typeid(tv::TButton), {25, 11, 35, 13}, 0},
      {typeid(tv::TButton), {36, 11, 47, 13}, 10096},
  };
  auto d = Build("ButtonOptDlg");
  ASSERT_NE(d, nullptr);
  std::vector<tv::TView*> controls = TabOrder(*d);
  // Has to be fatal: the loop and the checks after it index both lists without looking at their
  // sizes.
  ASSERT_EQ(controls.size(), std::size(expected));
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    // Dereferencing the pointer gives the class of the actual object, and it must be exactly that
    // class. A number input line in the place of a plain one fails, which a dynamic_cast would let
    // pass.
    EXPECT_EQ(typeid(*controls[i]), expected[i].Class);
    EXPECT_EQ(controls[i]->GetBounds(), expected[i].Bounds);
    EXPECT_EQ(controls[i]->HelpCtx, expected[i].HelpCtx);
  }
  // The number fields: commands, then help contexts; the labels name their fields.
  auto* command = dynamic_cast<streams::TConstListButtonBase*>(controls[7]);
  // One helper is taken from each number field: the list button of the command at 7 and the name
  // display of the help context at 10. Their links must lead to the input lines at 4 and 8.
  auto* help = dynamic_cast<streams::TConstNameViewBase*>(controls[10]);
  ASSERT_TRUE(command && help);
  EXPECT_EQ(command->Link, controls[4]);
  EXPECT_EQ(command->Table, streams::ctCommands);
  EXPECT_FALSE(command->Hex);
  EXPECT_EQ(help->Link, controls[8]);
  EXPECT_EQ(help->Table, streams::ctHelpCtxs);
  EXPECT_EQ(dynamic_cast<tv::TLabel*>(controls[1])->Link, controls[0]);
  auto* ok = dynamic_cast<tv::TButton*>(controls[12]);
  auto* options = dynamic_cast<tv::TButton*>(controls[15]);
  ASSERT_TRUE(ok && options);
  // Compared as a whole, so any flag besides bfDefault fails.
  EXPECT_EQ(ok->Flags, tv::bfDefault);
  EXPECT_EQ(options->Title, "~O~ptions");
  EXPECT_EQ(options->Command, 33283);
}

TEST(DialogLayouts, ClusterItemsShowTheHintsOfConsecutiveHelpContexts) {
  auto d = Build("ViewOptDlg");
  ASSERT_NE(d, nullptr);
  // Searches all clusters of the dialog for the item text and adds its index to the cluster's help
  // context. "ofVersion20" is item 12, counted from 0, of the cluster at 10118, which gives 10130.
  // A text that is not found gives -1, which equals none of the expected numbers.
  auto item = [&](std::string_view text) -> int {
    for (tv::TView* v : TabOrder(*d))
      if (auto* c = dynamic_cast<tv::TCluster*>(v))
        for (int i = 0; i < c->Count(); ++i)
          if (c->Strings->At(i) == text) return c->HelpCtx + i;
    return -1;
  };
  // Each text is the last item of its cluster, so one item added or lost before it shifts the
  // result. The ranges also join without gaps: "sfDisabled" ends at 10101 and the drag modes begin
  // at 10102.
  EXPECT_EQ(item("evBroadCast"), 10117);
  EXPECT_EQ(item("ofVersion20"), 10130);
  EXPECT_EQ(item("sfDisabled"), 10101);
  EXPECT_EQ(item("dmLimitHiY"), 10105);
  EXPECT_EQ(item("gfGrowRel"), 10110);
}

TEST(DialogLayouts, EnterPressesTheButtonTheDesignerExpects) {
  struct TCase {
    const char* Key;
    const char* Title;
  };
  for (const TCase& c : {TCase{"EditSItem", "~A~fter"}, TCase{"ClusterOptDlg", "~E~dit"},
                         TCase{"StatEdDlg", "~E~dit"}, TCase{"StringEditDlg", "~E~dit"},
                         TCase{"EditStrDlg", "~N~ext"}, TCase{"ResMngDlg", "Edit"},
                         TCase{"DlgWrSrcOptDlg", "~G~enerate"}, TCase{"ConstEdDlg", "~E~dit"}}) {
    SCOPED_TRACE(c.Key);
    auto d = Build(c.Key);
    ASSERT_NE(d, nullptr);
    // Gathers every default button instead of stopping at the first, so the comparison fails both
    // when a dialog has none and when it has two.
    std::vector<std::string> defaults;
    for (tv::TView* v : d->Subviews())
      if (auto* b = dynamic_cast<tv::TButton*>(v); b && (b->Flags & tv::bfDefault))
        defaults.push_back(b->Title);
    EXPECT_EQ(defaults, std::vector<std::string>{c.Title});
  }
}
