// KORM.CLP: the round trip, where it lives, that an unchanged clipboard is not
// written again, damaged and foreign files, and failed writes.
#include "app/state/clipboard_file.hpp"

#include <sys/stat.h>

#include "options_fixture.hpp"
#include "tv/static_text.hpp"

namespace korm::app::test {
namespace {

using namespace std::literals;

// Text entries are put in a fake host's clipboard and taken through WriteClipboard and
// ReadClipboard, with the bytes on disk checked or damaged in between. WriteClipboard hands the
// clipboard back to nothing, so a test that goes on calls ReadClipboard to get a new one before it
// adds or removes entries. Whether anything is written depends on the clipboard's Modified state
// and on the directory option.
void AddText(TClipboard& clipboard, std::string_view text, std::string description) {
  streams::TClipboardEntry entry;
  entry.Object = std::make_unique<tv::TStaticText>(tv::TRect(0, 0, 20, 1), text);
  entry.Description = std::move(description);
  clipboard.Insert(std::move(entry));
}

// A changed clipboard is saved as a new file that takes the old one's place, so the inode number
// shows whether a write happened, even when the contents would be the same.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_ino;
}

TEST_F(OptionsTest, ClipboardFileKeepsTheEntriesForTheNextRun) {
  ASSERT_FALSE(ReadClipboard(Host, Options).Failed());
  AddText(*Host.Clip, "Hello", "Greeting");
  AddText(*Host.Clip, "World", "Place");
  ASSERT_FALSE(WriteClipboard(Host, Options).Failed());
  EXPECT_EQ(Host.Clip, nullptr);  // freed at shutdown

  const std::vector<uint8_t> bytes = ReadBytes(Dir / "home" / "KORM.CLP");
  // The sv suffix keeps the zero byte at the end. After the signature come two little-endian
  // words: 24 FE is 0xFE24 = 65060, and 02 00 is the count of entries.
  const std::vector<uint8_t> head = Bytes("Kormel ClipBoard file.\r\n\x1A\x24\xFE\x02\x00"sv);
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);

  // A second host with the same home directory plays the next run, so what it holds can come from
  // nowhere but the file.
  TFakeHost next;
  next.Home = Host.Home;
  ASSERT_FALSE(ReadClipboard(next, Options).Failed());
  ASSERT_EQ(next.Clip->Count(), 2);
  // Loading inserts entries too, yet must leave the flag clear, or the next shutdown would write
  // the file again.
  EXPECT_FALSE(next.Clip->Modified);
  EXPECT_EQ(next.Clip->At(1).Description, "Place");
  auto* text = dynamic_cast<tv::TStaticText*>(next.Clip->At(0).Object.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "Hello");
}

TEST_F(OptionsTest, ClipboardFileIsNotWrittenAgainWhenTheClipboardDidNotChange) {
  ReadClipboard(Host, Options);
  AddText(*Host.Clip, "Kept", "Kept");
  WriteClipboard(Host, Options);
  const fs::path file = Dir / "home" / "KORM.CLP";
  const ino_t written = Inode(file);

  ReadClipboard(Host, Options);
  WriteClipboard(Host, Options);
  EXPECT_EQ(Inode(file), written);

  ReadClipboard(Host, Options);
  // Removing the last entry is a change as well: the empty clipboard is written, and the next read
  // finds no entries.
  Host.Clip->FreeEntry(0);
  WriteClipboard(Host, Options);
  EXPECT_NE(Inode(file), written);
  ReadClipboard(Host, Options);
  EXPECT_EQ(Host.Clip->Count(), 0);
}

TEST_F(OptionsTest, ClipboardFileLivesWhereItsOptionSays) {
  const struct {
    uint16_t option;
    fs::path where;
  } cases[] = {{fdProgramDir, "home/KORM.CLP"}, {fdCurrentDir, "KORM.CLP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    Options.ClipboardFileDir = c.option;
    ReadClipboard(Host, Options);
    AddText(*Host.Clip, "x", "x");
    WriteClipboard(Host, Options);
    EXPECT_TRUE(fs::exists(Dir / c.where));
  }
  // With the option 0 neither file is read, and nothing is written.
  Options.ClipboardFileDir = fdNowhere;
  // Both files from the loop still exist here, so an empty clipboard shows that neither was read.
  // They are removed after this, so that a file found at the end could only be a new one.
  ASSERT_FALSE(ReadClipboard(Host, Options).Failed());
  EXPECT_EQ(Host.Clip->Count(), 0);
  AddText(*Host.Clip, "y", "y");
  fs::remove(Dir / "KORM.CLP");
  fs::remove(Dir / "home" / "KORM.CLP");
  WriteClipboard(Host, Options);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(OptionsTest, DamagedOrForeignClipboardFilesGiveAnEmptyClipboard) {
  ReadClipboard(Host, Options);
  AddText(*Host.Clip, "Hello", "Greeting");
  WriteClipboard(Host, Options);
  const fs::path file = Dir / "home" / "KORM.CLP";
  const std::vector<uint8_t> good = ReadBytes(file);
  std::vector<uint8_t> unknownType = good;
  // After the signature (25), 65060 and Count, Limit, Delta: the entry's
  // object, here of an ObjType nobody registered.
  unknownType[33] = 0x7F;
  unknownType[34] = 0x7F;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut short", {good.begin(), good.end() - 2}},
      {"unknown object", unknownType},
      {"a desktop file", Bytes("Kormel Desktop file.\r\n\x1A\x00\x00"sv)},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, c.bytes);
    TStateResult r = ReadClipboard(Host, Options);
    EXPECT_EQ(r.Message, msgInvalidClipboard);
    // A failed read still leaves a usable clipboard, with nothing kept from the entries read
    // before the damage.
    ASSERT_NE(Host.Clip, nullptr);
    EXPECT_EQ(Host.Clip->Count(), 0);
    EXPECT_EQ(Host.Clip->Limit(), 5);
    EXPECT_EQ(Host.Clip->Delta, 1);
    EXPECT_FALSE(Host.Clip->Modified);
  }
  // The damaged file stays until the clipboard changes.
  WriteClipboard(Host, Options);
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(OptionsTest, ClipboardFileWriteFailureLeavesTheOldFile) {
  const fs::path file = Dir / "home" / "KORM.CLP";
  WriteBytes(file, Bytes("old clipboard"));
  // Made directly, so that the old file's bytes need not be a valid clipboard.
  Host.Clip = std::make_unique<TClipboard>();
  AddText(*Host.Clip, std::string(200, 'x'), "big");
  TStateResult r;
  {
    // The 200 characters of the entry cannot fit in 64 bytes, so the write fails part way. The
    // block ends the limit before the checks run.
    TFileSizeLimit limit(64);
    r = WriteClipboard(Host, Options);
  }
  EXPECT_NE(r.Error.find("KORM.CLP"), std::string::npos) << r.Error;
  EXPECT_EQ(ReadBytes(file), Bytes("old clipboard"));
  EXPECT_EQ(Files(), std::vector<std::string>{"KORM.CLP"});
}

}  // namespace
}  // namespace korm::app::test
