// The resource manager's undo action: the state of one key swapped with the
// container's, the status messages, and the images it refuses to keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resfile/resource_file.hpp"
#include "tv/stream.hpp"
#include "undo/resource_undo.hpp"

namespace korm::undo {
using namespace korm::resfile;
namespace {

// Stands in for the program that shows the resources and only records which keys it was told
// about. The key arrives as a string_view and is kept as a string of its own, so it does not
// depend on the caller's buffer.
class THost : public TResourceUndoHost {
 public:
  void ResourceRestored(std::string_view key) override { Restored.emplace_back(key); }
  std::vector<std::string> Restored;
};

class ResourceUndo : public ::testing::Test {
 protected:
  // The undo list and the services are shared by the whole process, so both are put into a known
  // state first. Saved is copied before the hooks are replaced; the other way round TearDown would
  // put the test's own hooks back.
  void SetUp() override {
    RestoreUndoList(nullptr);
    Saved = UndoServices();
    UndoServices().Warning = [this](uint16_t n) { Warnings.push_back(n); };
    UndoServices().ShowStatus = [this](const std::string& s) { Status.push_back(s); };
    // Reports 2^40 free bytes, so no action is refused for lack of memory unless a test lowers the
    // number.
    UndoServices().MaxAvail = [] { return int64_t(1) << 40; };
    Rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
    ASSERT_NE(Rf, nullptr);
  }
  // The actions were made with Rf and Host, and the hooks capture this fixture. Both are cleared
  // here, while those members still exist.
  void TearDown() override {
    RestoreUndoList(nullptr);
    UndoServices() = Saved;
  }
  void PutBytes(const std::string& key, std::vector<uint8_t> bytes) {
    Rf->PutBuffer(bytes.data(), key, bytes.size());
  }
  // nullopt means that the key is absent, an empty vector that it is there with length zero. The
  // tests rely on the difference.
  std::optional<std::vector<uint8_t>> Bytes(const std::string& key) {
    const TResourceItem* e = Rf->Find(key);
    if (e == nullptr) return std::nullopt;
    return Rf->StoredBytes(*e);
  }

  TUndoServices Saved;
  std::vector<uint16_t> Warnings;
  std::vector<std::string> Status;
  std::unique_ptr<TResourceFile> Rf;
  THost Host;
};

TEST_F(ResourceUndo, DeletionIsUndoneAndRedoneWithItsMessages) {
  const std::vector<uint8_t> abc{10, 0, 1, 2, 3};
  PutBytes("ABC", abc);
  // The action is made before the change, because Init takes the state to return to from the
  // container.
  PushUndo(TResourceUndo::Init(*Rf, "ABC", &Host));
  Rf->Delete("ABC");

  UndoLast();
  EXPECT_EQ(Bytes("ABC"), abc);
  RedoLast();
  EXPECT_EQ(Bytes("ABC"), std::nullopt);
  UndoLast();
  EXPECT_EQ(Bytes("ABC"), abc);
  // Redoing still speaks of a deletion: the message names the original change, and only its last
  // word tells the direction.
  EXPECT_EQ(Status, (std::vector<std::string>{"The deletion of object ABC is undone.",
                                              "The deletion of object ABC is redone.",
                                              "The deletion of object ABC is undone."}));
  // The host is told once for each swap, whether it is an undo or a redo.
  EXPECT_EQ(Host.Restored.size(), 3u);
}

TEST_F(ResourceUndo, CreationAndEditionSwapTheWholeObject) {
  // For an absent key the action records just that absence. Undoing therefore removes NEW and
  // keeps its bytes, which the redo puts back.
  PushUndo(TResourceUndo::Init(*Rf, "NEW", &Host));  // NEW does not exist yet
  PutBytes("NEW", {40, 0, 7});
  PutBytes("OLD", {10, 0, 1});
  PushUndo(TResourceUndo::Init(*Rf, "OLD", &Host));
  PutBytes("OLD", {10, 0, 2, 2});

  // Undo goes from the newest action to the oldest, OLD and then NEW, and redo comes back the
  // other way.
  UndoLast();
  EXPECT_EQ(Bytes("OLD"), (std::vector<uint8_t>{10, 0, 1}));
  UndoLast();
  EXPECT_EQ(Bytes("NEW"), std::nullopt);
  RedoLast();
  EXPECT_EQ(Bytes("NEW"), (std::vector<uint8_t>{40, 0, 7}));
  RedoLast();
  EXPECT_EQ(Bytes("OLD"), (std::vector<uint8_t>{10, 0, 2, 2}));
  EXPECT_EQ(Status,
            (std::vector<std::string>{
                "The edition of object OLD is undone.", "The creation of object NEW is undone.",
                "The creation of object NEW is redone.", "The edition of object OLD is redone."}));
}

TEST_F(ResourceUndo, ResourcesOf65520BytesOrMoreGetNoAction) {
  PutBytes("BIG", std::vector<uint8_t>(MaxUndoImage, 1));
  PutBytes("JUST", std::vector<uint8_t>(MaxUndoImage - 1, 1));
  EXPECT_EQ(TResourceUndo::Init(*Rf, "BIG", &Host), nullptr);
  EXPECT_NE(TResourceUndo::Init(*Rf, "JUST", &Host), nullptr);
  // One warning for two calls: 65520 bytes are refused, 65519 are accepted silently.
  EXPECT_EQ(Warnings, (std::vector<uint16_t>{16423}));
}

TEST_F(ResourceUndo, NoActionWhenNoMemoryBlockOfTheSizeIsFree) {
  PutBytes("A", std::vector<uint8_t>(100, 1));
  UndoServices().MaxAvail = [] { return int64_t(100); };
  EXPECT_EQ(TResourceUndo::Init(*Rf, "A", &Host), nullptr);
  // The free block has to be larger than the resource: for 100 bytes, 100 free are refused and 101
  // are enough. The warning differs from the one for a resource that is too big.
  UndoServices().MaxAvail = [] { return int64_t(101); };
  EXPECT_NE(TResourceUndo::Init(*Rf, "A", &Host), nullptr);
  EXPECT_EQ(Warnings, (std::vector<uint16_t>{16422}));
}

TEST_F(ResourceUndo, ASwapWhoseImageCannotBeTakenAgainDeletesTheKeyNextTime) {
  PutBytes("K", {10, 0, 1});
  PushUndo(TResourceUndo::Init(*Rf, "K", &Host));
  PutBytes("K", {10, 0, 2});
  // Lowered only after the action exists, since Init would otherwise refuse the 3 bytes of the
  // first image.
  UndoServices().MaxAvail = [] { return int64_t(2); };
  UndoLast();  // restores {1}; the image of {2} cannot be kept
  EXPECT_EQ(Bytes("K"), (std::vector<uint8_t>{10, 0, 1}));
  EXPECT_EQ(Warnings, (std::vector<uint16_t>{16422}));
  // Without an image the action looks like one for a key that did not exist, so the swap removes K
  // and {10, 0, 2} does not come back.
  RedoLast();
  EXPECT_EQ(Bytes("K"), std::nullopt);
}

TEST_F(ResourceUndo, AnEntryOfLengthZeroComesBackInsteadOfBeingDeleted) {
  PutBytes("EMPTY", {});
  PushUndo(TResourceUndo::Init(*Rf, "EMPTY", &Host));
  PutBytes("EMPTY", {10, 0});
  // An image of zero bytes must not be taken for no image: the swap has to bring back the empty
  // entry, where an absent key would be deleted.
  UndoLast();
  // Stops here when the key is gone, because the next line reads through the pointer.
  ASSERT_NE(Rf->Find("EMPTY"), nullptr);
  EXPECT_EQ(Rf->Find("EMPTY")->Size, 0);
}

}  // namespace
}  // namespace korm::undo
