// The clipboard forms of resources where they cannot be made or stored: a
// damaged string list, strings that do not fit one string list, an object
// that is no form. (The forms that travel are checked through the resource
// manager's copy and paste.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designers/common/clipboard_forms.hpp"
#include "streams/program_collections.hpp"

namespace korm::designers {
namespace {

std::unique_ptr<resfile::TResourceFile> EmptyFile() {
  return resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
}

TEST(ClipboardForms, ADamagedStringListGivesNoFormAndSetsTheStreamStatus) {
  auto rf = EmptyFile();
  // One group of three strings in a block that holds one.
  const std::vector<uint8_t> damaged{52, 0, 2, 0, 1, 'a', 1, 0, 1, 0, 3, 0, 0, 0};
  rf->PutBuffer(damaged.data(), "STRS", damaged.size());
  EXPECT_EQ(ClipboardForm(rkStringList, *rf, *rf->Find("STRS")), nullptr);
  EXPECT_NE(rf->Stream().Status, tv::stOk);
}

TEST(ClipboardForms, StringsBeyondOneStringListAndUnknownObjectsStoreNothing) {
  auto rf = EmptyFile();
  streams::TStringEntryCollection strings;
  for (uint16_t key = 0; key < 300; ++key) strings.Insert({key, std::string(255, 'x')});
  EXPECT_EQ(StoreClipboardForm(strings, *rf, "BIG"), TPasteResult::TooLarge);
  streams::TRecentFilesCollection notAForm;
  EXPECT_EQ(StoreClipboardForm(notAForm, *rf, "ODD"), TPasteResult::Unknown);
  EXPECT_EQ(rf->Count(), 0);
  EXPECT_EQ(rf->Stream().Status, tv::stOk);
}

}  // namespace
}  // namespace korm::designers
