// The records of the program's own dialogs and controls: subview indexes,
// peer links and the extra fields, byte for byte and read back.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "streams/app_status_line.hpp"
#include "streams/constant_table.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/object_types.hpp"
#include "streams/program_collections.hpp"
#include "streams/registration.hpp"
#include "tv/button.hpp"
#include "tv/param_text.hpp"
#include "tv/static_text.hpp"
#include "tv/string_list.hpp"

using namespace korm::streams;

namespace {

using TBytes = std::vector<uint8_t>;

// Pins down the stored form of dialogs and controls: a test builds a view, Put gives its bytes,
// and Get reads them back as the expected class. Links between views are the main concern, since a
// pointer cannot be stored: a dialog's handles become subview indexes at the end of its record,
// and a control's link to a sibling becomes a peer reference within its own record. SetUp enables
// every command as well as registering the types, because the command set is static state that
// would otherwise carry over from one test to the next.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterKormTypes();
    tv::TView::SetCommands(tv::TCommandSet::All());
  }

  static TBytes Put(const tv::TObject& obj) {
    tv::TMemoryStream s;
    s.Put(&obj);
    EXPECT_EQ(s.Status, tv::stOk);
    return s.Bytes();
  }

  // Returns the object as a T, or null after a recorded failure if it has another class. The
  // expectations here do not stop the test, so callers assert that the result is not null before
  // using it.
  template <class T>
  static std::unique_ptr<T> Get(const TBytes& bytes) {
    tv::TMemoryStream s;
    s.Assign(bytes);
    auto obj = s.Get();
    EXPECT_EQ(s.Status, tv::stOk);
    EXPECT_EQ(s.GetPos(), s.GetSize()) << "the record was not read to its end";
    auto* typed = dynamic_cast<T*>(obj.get());
    EXPECT_NE(typed, nullptr) << "read back as " << (obj ? typeid(*obj).name() : "nil");
    // Ownership passes to the returned pointer only if the cast succeeded. Without the release
    // both pointers would delete the object; after a failed cast, obj still frees it.
    if (typed != nullptr) obj.release();
    return std::unique_ptr<T>(typed);
  }

  // The Words that end a record: its last count * 2 bytes.
  static std::vector<uint16_t> TrailingWords(const TBytes& bytes, size_t count) {
    // Needs at least count * 2 bytes, as the start index is unsigned. Each pair is low byte first,
    // so 3, 0 gives 3.
    std::vector<uint16_t> words;
    for (size_t i = bytes.size() - count * 2; i < bytes.size(); i += 2)
      words.push_back(uint16_t(bytes[i] | (bytes[i + 1] << 8)));
    return words;
  }
};

}  // namespace

// The table must follow the order of ProgramObjTypes, because both are walked with one index. Each
// record is then looked up by number and by class, and both lookups must give the same record;
// otherwise an object could be written under one type and read as another.
TEST_F(Records, EveryProgramObjTypeIsRegisteredWithItsOwnClass) {
  struct TCase {
    uint16_t ObjType;
    const std::type_info& Class;
  };
  const TCase cases[] = {
      {65000, typeid(TLabelLinkDialogBase)},    {65001, typeid(TLabelListBoxBase)},
      {65010, typeid(TNumberInputLineBase)},    {65011, typeid(TConstantTable)},
      {65012, typeid(TConstListButtonBase)},    {65013, typeid(TConstNameViewBase)},
      {65014, typeid(TConstListBoxBase)},       {65015, typeid(TConstEditDialogBase)},
      {65020, typeid(TMenuEditDialogBase)},     {65021, typeid(TMenuItemFieldBase)},
      {65022, typeid(TMenuConstNameViewBase)},  {65023, typeid(TMenuConstListButtonBase)},
      {65024, typeid(TMenuTreeViewBase)},       {65030, typeid(TStatusEditDialogBase)},
      {65031, typeid(TStatusDefListBase)},      {65032, typeid(TStatusItemListBase)},
      {65033, typeid(TStatusItemDialogBase)},   {65034, typeid(TStatusDefDialogBase)},
      {65035, typeid(TStatusTestDialogBase)},   {65040, typeid(TStringEditDialogBase)},
      {65041, typeid(TStringListBoxBase)},      {65042, typeid(TStringEntryDialogBase)},
      {65043, typeid(TStringEntryCollection)},  {65050, typeid(TAppStatusLineBase)},
      {65051, typeid(TProgramClusterBase)},     {65052, typeid(TFileDialogBase)},
      {65053, typeid(TRecentFilesCollection)},  {65060, typeid(TClipboardCollection)},
      {65061, typeid(TClipboardListBoxBase)},   {65062, typeid(TClipboardDialogBase)},
      {65063, typeid(TMenuItemsClipEntry)},     {65064, typeid(TStatusDefsClipEntry)},
      {65070, typeid(TButtonOptDialogBase)},    {65071, typeid(TInputOptDialogBase)},
      {65072, typeid(TDialogOptDialogBase)},    {65073, typeid(TStaticOptDialogBase)},
      {65074, typeid(TLabelOptDialogBase)},     {65075, typeid(TParamOptDialogBase)},
      {65076, typeid(TListOptDialogBase)},      {65077, typeid(TMemoOptDialogBase)},
      {65078, typeid(TClusterOptDialogBase)},   {65079, typeid(TMultiCheckOptDialogBase)},
      {65080, typeid(TStringItemListBase)},     {65081, typeid(TStringItemDialogBase)},
      {65090, typeid(TResourceManagerBase)},    {65091, typeid(TResourceListBoxBase)},
      {65092, typeid(TResourceInfoDialogBase)}, {65100, typeid(TSubviewEditDialogBase)},
      {65110, typeid(TDoubleClickTextBase)},    {65111, typeid(TMouseDialogBase)},
  };
  // Stops the test on a length mismatch, since the loop would otherwise index past the end of the
  // shorter array.
  ASSERT_EQ(std::size(cases), std::size(ProgramObjTypes));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].ObjType, ProgramObjTypes[i]);
    const tv::TStreamRec* rec = tv::TRegistry::Global().Find(cases[i].ObjType);
    ASSERT_NE(rec, nullptr) << cases[i].ObjType;
    EXPECT_EQ(*rec->VMTLink, cases[i].Class) << cases[i].ObjType;
    EXPECT_EQ(tv::TRegistry::Global().Find(cases[i].Class), rec) << cases[i].ObjType;
  }
}

TEST_F(Records, StartUpRegistrationCoversTheFrameworkTypesAndEndsWithTheStringListReader) {
  for (uint16_t objType : {50, 51, 1,  2,  3,  5,  6,  7,  30, 31, 40, 41, 42, 43, 10, 11,
                           12, 13, 14, 15, 27, 16, 17, 18, 19, 20, 68, 71, 80, 81, 82, 83})
    EXPECT_TRUE(tv::TRegistry::Global().IsRegistered(objType)) << objType;
  // Compared by address because in Turbo Vision the string list's maker and its reader share
  // number 52, so finding some record under it would not show which one is in force.
  const tv::TStreamRec* strings = tv::TRegistry::Global().Find(52);
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings, &tv::StringListRec());
  // A second call is harmless (no run-time error 212).
  RegisterKormTypes();
}

// Each inserted view goes in front of the earlier ones, so the list box, inserted first, gets
// index 3 and the name text, inserted last, gets 1. The trailing Words follow the handles instead:
// ListBox 3, CountText 2, NameText 1. Changing the insertion order changes these numbers.
TEST_F(Records, DialogHandlesAreStoredAsSubviewIndexesAfterTheDialogRecord) {
  TResourceManagerBase window(tv::TRect(5, 1, 75, 22), "Resource manager");
  auto* list = new TResourceListBoxBase(tv::TRect(3, 6, 54, 19), 1, nullptr);
  window.Insert(list);
  auto* count = new tv::TParamText(tv::TRect(3, 1, 35, 2), "Number of resources: %3d.", 1);
  window.Insert(count);
  auto* name = new tv::TParamText(tv::TRect(3, 3, 67, 4), "%s", 1);
  window.Insert(name);
  window.ListBox = list;
  window.CountText = count;
  window.NameText = name;

  TBytes bytes = Put(window);
  // Stored order: name (1), count (2), list (3), frame (4).
  EXPECT_EQ(TrailingWords(bytes, 3), (std::vector<uint16_t>{3, 2, 1}));

  auto loaded = Get<TResourceManagerBase>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ListBox, loaded->At(3));
  EXPECT_EQ(loaded->CountText, loaded->At(2));
  EXPECT_EQ(loaded->NameText, loaded->At(1));
  EXPECT_NE(dynamic_cast<TResourceListBoxBase*>(loaded->ListBox), nullptr);
  EXPECT_EQ(Put(*loaded), bytes);
}

// The scroll bar is never inserted, so it has no index and 0 is stored, which reads back as a null
// handle.
TEST_F(Records, AHandleThatIsNotASubviewIsWrittenAsNone) {
  TMouseDialogBase dialog(tv::TRect(0, 0, 34, 12), "Mouse options");
  tv::TScrollBar stray(tv::TRect(3, 4, 31, 5));
  dialog.ScrollBar = &stray;
  TBytes bytes = Put(dialog);
  EXPECT_EQ(TrailingWords(bytes, 1), (std::vector<uint16_t>{0}));
  auto loaded = Get<TMouseDialogBase>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ScrollBar, nullptr);
}

TEST_F(Records, AHandleIndexBeyondTheSubviewsReadsAsNone) {
  TStringEditDialogBase dialog(tv::TRect(0, 0, 76, 14), "Edit stringtable");
  TBytes bytes = Put(dialog);
  // This is the low byte of the record's last Word. Index 9 with a single subview must give a null
  // handle and still leave the stream status at stOk, which Get checks.
  bytes[bytes.size() - 2] = 9;  // only the frame is stored
  auto loaded = Get<TStringEditDialogBase>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->List, nullptr);
}

// The field goes in first and so is stored last, as subview 3. Both controls that refer to it are
// therefore read before it exists, and their links can only be completed once the field has been
// loaded.
TEST_F(Records, NumberFieldViewsLinkToTheirInputLineByPeerReference) {
  tv::TGroup group(tv::TRect(0, 0, 50, 14));
  auto* field = new TNumberInputLineBase(tv::TRect(26, 3, 45, 4), 5);
  group.Insert(field);
  auto* name = new TConstNameViewBase(tv::TRect(26, 4, 45, 5), field, ctHelpCtxs);
  group.Insert(name);
  auto* button = new TConstListButtonBase(tv::TRect(45, 3, 48, 4), field, ctKeyCodes, true);
  group.Insert(button);

  TBytes bytes = Put(group);
  // The button is the first subview: 2 bytes ObjType, 22 bytes view record,
  // then Link (the field is subview 3), Table 3 and Hex 1.
  const size_t buttonStart = 2 + 22 + 2;  // after ObjType, view record and SubviewCount
  // The checks below index the bytes directly, up to offset 26 + 28 = 54, so a shorter record has
  // to stop the test here.
  ASSERT_GT(bytes.size(), buttonStart + 29);
  EXPECT_EQ(bytes[buttonStart], 0xF4);  // 65012 = F4 FD
  EXPECT_EQ(bytes[buttonStart + 1], 0xFD);
  EXPECT_EQ(TBytes(bytes.begin() + long(buttonStart) + 24, bytes.begin() + long(buttonStart) + 29),
            (TBytes{3, 0, 3, 0, 1}));

  auto loaded = Get<tv::TGroup>(bytes);
  ASSERT_NE(loaded, nullptr);
  auto* loadedButton = dynamic_cast<TConstListButtonBase*>(loaded->At(1));
  auto* loadedName = dynamic_cast<TConstNameViewBase*>(loaded->At(2));
  ASSERT_NE(loadedButton, nullptr);
  ASSERT_NE(loadedName, nullptr);
  EXPECT_EQ(loadedButton->Link, loaded->At(3));
  EXPECT_EQ(loadedButton->Table, ctKeyCodes);
  EXPECT_TRUE(loadedButton->Hex);
  EXPECT_EQ(loadedName->Link, loaded->At(3));
  EXPECT_EQ(loadedName->Table, ctHelpCtxs);
  EXPECT_EQ(Put(*loaded), bytes);
}

// The cases share one loop, so objects are read back as plain TView and the exact class is
// compared by typeid; a cast alone would accept a base class.
TEST_F(Records, ControlsWithAnExtraByteStoreItLast) {
  struct TCase {
    const char* Name;
    std::unique_ptr<tv::TView> View;
    uint8_t Byte;
  };
  TCase cases[] = {
      {"menu item field", std::make_unique<TMenuItemFieldBase>(tv::TRect(3, 11, 22, 12), 5, 4), 4},
      {"sorted string item list",
       std::make_unique<TStringItemListBase>(tv::TRect(3, 3, 45, 11), 1, nullptr, true), 1},
      {"unsorted string item list",
       std::make_unique<TStringItemListBase>(tv::TRect(3, 3, 26, 12), 1, nullptr, false), 0},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBytes bytes = Put(*c.View);
    EXPECT_EQ(bytes.back(), c.Byte);
    auto loaded = Get<tv::TView>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(typeid(*loaded), typeid(*c.View));
    EXPECT_EQ(Put(*loaded), bytes);
  }
}

TEST_F(Records, MenuTreeStoresTheOutlineViewerRecord) {
  TMenuTreeViewBase tree(tv::TRect(51, 3, 79, 17), nullptr, nullptr);
  TBytes bytes = Put(tree);
  // ObjType, view record, two peer references, Delta, Limit, Focused.
  EXPECT_EQ(bytes.size(), 2u + 22 + 4 + 8 + 2);
  auto loaded = Get<TMenuTreeViewBase>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Put(*loaded), bytes);
}

// Two lines with equal bounds and definitions are stored, one of each class. Only the first two
// bytes, the type number, may differ; a field added to the application's line would break the
// second comparison.
TEST_F(Records, ApplicationStatusLineStoresTheStatusLineRecordUnderItsOwnType) {
  TAppStatusLineBase line(tv::TRect(0, 24, 80, 25),
                          tv::NewStatusDef(0, 0xFFFF, tv::NewStatusKey("~F1~ Help", 0x3B00, 9)));
  tv::TStatusLine plain(tv::TRect(0, 24, 80, 25),
                        tv::NewStatusDef(0, 0xFFFF, tv::NewStatusKey("~F1~ Help", 0x3B00, 9)));
  TBytes own = Put(line);
  TBytes standard = Put(plain);
  EXPECT_EQ(own[0] | (own[1] << 8), otAppStatusLine);
  EXPECT_EQ(TBytes(own.begin() + 2, own.end()), TBytes(standard.begin() + 2, standard.end()));
}
