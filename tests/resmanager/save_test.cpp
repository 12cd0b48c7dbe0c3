// Saving, Save as, packing, merging and appending: the bytes that reach the
// disk, the questions asked, and write errors that leave the old file and the
// window's modified state as they were.
#include "manager_test_support.hpp"

#include <filesystem>

namespace korm::manager::test {
namespace {

using korm::test::MakeBlock;
using korm::test::ReadFile;

TEST_F(ManagerTest, SavingANewFileWritesExactlyItsBlock) {
  const std::string path = Dir.Path("NEW.RES");
  TResourceManager* w = Open(path, true);
  ASSERT_NE(w, nullptr);
  auto strings = std::make_unique<streams::TStringEntryCollection>();
  strings->Insert({1, "one"});
  strings->Insert({2, "two"});
  S.Clipboard.Insert({std::move(strings), "S"});
  Inputs = {std::string("S")};
  w->Paste();
  EXPECT_TRUE(w->Save());
  EXPECT_FALSE(w->Modified);
  const Bytes list = StringListBytes({{1, "one"}, {2, "two"}});
  EXPECT_EQ(ReadFile(path), MakeBlock({{"S", list}}));
  EXPECT_EQ(Status, (std::vector<std::string>{"Saving " + path + ".", "Writing constant file..."}));
}

TEST_F(ManagerTest, PackThenSaveWritesTheObjectsContiguouslyInKeyOrder) {
  const std::string path = WriteSample();
  TResourceManager* w = Open(path);
  Focus(w, "ZZZ");
  Answers = {tv::cmYes};
  w->Delete(true);
  Focus(w, "ABOUT");
  Answers = {tv::cmYes};
  w->Delete(true);
  std::vector<std::pair<std::string, Bytes>> rest;
  for (const std::string& key : Listed(w)) rest.push_back({key, *Stored(w, key)});
  tv::Message(w, tv::evCommand, cmPack, nullptr);
  EXPECT_TRUE(w->Modified);
  ASSERT_TRUE(w->Save());
  EXPECT_EQ(ReadFile(path), MakeBlock(rest));
}

TEST_F(ManagerTest, AnUntitledFileIsSavedThroughSaveAs) {
  TResourceManager* w = Open(std::string(UntitledFileName), true);
  const std::string path = Dir.Path("CHOSEN.RES");
  Files = {"untitled.res", path};  // the name of a new file is asked again
  tv::Message(w, tv::evCommand, tv::cmSave, nullptr);
  EXPECT_TRUE(Errors.empty()) << Errors.at(0);
  EXPECT_EQ(FileTitles, (std::vector<std::string>{"Save File As", "Save File As"}));
  EXPECT_EQ(w->FileName, path);
  // An empty index: Count 0, Limit 0, Delta 8.
  EXPECT_EQ(ReadFile(path), MakeBlock(Bytes{}, {}, std::nullopt, 0, 8));
  H.Settle();
  EXPECT_NE(H.Driver.Find("CHOSEN.RES"), (tv::TPoint{-1, -1}));
  // Cancelled: nothing written, the name stays.
  Files = {};
  EXPECT_FALSE(w->SaveAs());
  EXPECT_EQ(w->FileName, path);
}

TEST_F(ManagerTest, AWriteErrorIsReportedAndTheWindowStaysModified) {
  const std::string path = WriteSample();
  TResourceManager* w = Open(path);
  Focus(w, "BTN");
  Answers = {tv::cmYes};
  w->Delete(true);
  const Bytes before = ReadFile(path);
  // Save as into a directory that does not exist.
  const std::string bad = Dir.Path("no/such/dir/X.RES");
  Files = {bad};
  EXPECT_FALSE(w->SaveAs());
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find(bad), std::string::npos) << Errors[0];
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->FileName, path);
  EXPECT_EQ(ReadFile(path), before);
  // The closing question then keeps the window when the save fails.
  w->FileName = bad;
  Answers = {tv::cmYes};
  EXPECT_FALSE(w->Valid(tv::cmClose));
}

TEST_F(ManagerTest, SaveAllSavesEveryModifiedWindow) {
  const std::string a = WriteSample("A.RES");
  const std::string b = WriteSample("B.RES");
  TResourceManager* wa = Open(a);
  TResourceManager* wb = Open(b);
  for (TResourceManager* w : {wa, wb}) {
    Focus(w, "ZZZ");
    Answers = {tv::cmYes};
    w->Delete(true);
  }
  const Bytes before = ReadFile(a);
  tv::Message(wb, tv::evCommand, tv::cmSaveAll, nullptr);
  EXPECT_FALSE(wa->Modified);
  EXPECT_FALSE(wb->Modified);
  EXPECT_NE(ReadFile(a), before);
}

TEST_F(ManagerTest, MergeAsksForANewKeyForEveryDuplicate) {
  TResourceManager* w = Open(WriteSample());
  const std::string other = Dir.Path("OTHER.RES");
  const Bytes x = korm::test::Object(12, "button?");
  const Bytes y = korm::test::Object(17, "text");
  korm::test::WriteFile(other, MakeBlock({{"BTN", x}, {"NEWONE", y}}));
  Files = {other};
  Inputs = {std::string("BTN2")};
  tv::Message(w, tv::evCommand, cmMerge, nullptr);
  EXPECT_EQ(InputTitles, std::vector<std::string>{"Duplicated key"});
  EXPECT_EQ(InputShown, std::vector<std::string>{"BTN"});
  EXPECT_EQ(Stored(w, "BTN2"), x);
  EXPECT_EQ(Stored(w, "NEWONE"), y);
  EXPECT_EQ(w->ListedCount(), 8);
  EXPECT_TRUE(w->Modified);

  Files = {Dir.Path("MISSING.RES")};
  tv::Message(w, tv::evCommand, cmMerge, nullptr);
  EXPECT_EQ(Messages, std::vector<uint16_t>{16416});
}

TEST_F(ManagerTest, AppendWritesTheWindowsBlockBehindAnExecutable) {
  TResourceManager* w = Open(WriteSample());
  const std::string exe = Dir.Path("PROG.EXE");
  const Bytes image = korm::test::DosImage(4, 100);
  korm::test::WriteFile(exe, image);
  Files = {exe};
  tv::Message(w, tv::evCommand, cmAppend, nullptr);
  const Bytes after = ReadFile(exe);
  ASSERT_GT(after.size(), image.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), after.begin()));
  EXPECT_EQ(std::string(after.begin() + long(image.size()), after.begin() + long(image.size()) + 4),
            "FBPR");
  EXPECT_FALSE(w->Modified);
}

// A file whose start is neither an executable nor a block would get the block
// at offset 0, in place of all its bytes: both forms of Append refuse it.
TEST_F(ManagerTest, AppendRefusesAFileThatIsNoExecutableAndKeepsIt) {
  TResourceManager* w = Open(WriteSample());
  const std::string res = WriteSample("OTHER.RES");
  const std::string text = Dir.Path("NOTES.EXE");
  const Bytes notes = {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', ' ', 'h', 'e', 'r', 'e', '\n'};
  korm::test::WriteFile(text, notes);
  Files = {text};
  tv::Message(w, tv::evCommand, cmAppend, nullptr);
  Files = {res, text};
  AppendResource();
  EXPECT_EQ(ReadFile(text), notes);
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_NE(Errors[0].find("is no executable"), std::string::npos) << Errors[0];
  EXPECT_NE(Errors[0].find("NOTES.EXE"), std::string::npos) << Errors[0];

  // An empty file loses nothing and takes the block.
  const std::string empty = Dir.Path("EMPTY.EXE");
  korm::test::WriteFile(empty, Bytes{});
  Files = {empty};
  tv::Message(w, tv::evCommand, cmAppend, nullptr);
  EXPECT_EQ(Errors.size(), 2u);
  const Bytes after = ReadFile(empty);
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(std::string(after.begin(), after.begin() + 4), "FBPR");
}

TEST_F(ManagerTest, StripAndAppendWorkWithoutAWindow) {
  const std::string res = WriteSample();
  const std::string exe = Dir.Path("PROG.EXE");
  const Bytes image = korm::test::DosImage(4, 100);
  korm::test::WriteFile(exe, image);
  Files = {res, exe};
  AppendResource();
  EXPECT_EQ(FileTitles, (std::vector<std::string>{"Res file to Append", "Append Res file to"}));
  EXPECT_GT(ReadFile(exe).size(), image.size());
  Files = {exe};
  StripResource();
  EXPECT_EQ(ReadFile(exe), image);
  Files = {exe};
  StripResource();  // nothing left to strip
  EXPECT_EQ(Messages, std::vector<uint16_t>{16417});
  Files = {Dir.Path("NONE.EXE")};
  StripResource();
  EXPECT_EQ(Messages.back(), 16416);
}

TEST_F(ManagerTest, SavingWritesTheConstantFileWhenItsTablesChanged) {
  S.StoreConstantsFile = true;
  const std::string path = WriteSample();
  TResourceManager* w = Open(path);
  const std::string ctf = constants::CtfFileName(path);
  ASSERT_TRUE(w->Save());
  EXPECT_FALSE(std::filesystem::exists(ctf));  // nothing changed: no constant file
  w->Tables.Modified = true;
  ASSERT_TRUE(w->Save());
  EXPECT_TRUE(std::filesystem::exists(ctf));
  EXPECT_FALSE(w->Tables.Modified);
}

// The file's own constants go with it under a new name: tables written into
// a constant file once, or read from one, are written beside the new name.
TEST_F(ManagerTest, SaveAsWritesTheFilesOwnConstantsBesideTheNewName) {
  S.StoreConstantsFile = true;
  const std::string path = WriteSample();
  TResourceManager* w = Open(path);
  w->Tables.Modified = true;
  ASSERT_TRUE(w->Save());
  ASSERT_TRUE(std::filesystem::exists(constants::CtfFileName(path)));
  const std::string copy = Dir.Path("COPY.RES");
  Files = {copy};
  ASSERT_TRUE(w->SaveAs());
  EXPECT_TRUE(std::filesystem::exists(constants::CtfFileName(copy)));
  EXPECT_FALSE(w->Tables.Modified);

  TResourceManager* reopened = Open(copy);
  const std::string again = Dir.Path("AGAIN.RES");
  Files = {again};
  ASSERT_TRUE(reopened->SaveAs());
  EXPECT_TRUE(std::filesystem::exists(constants::CtfFileName(again)));

  // Built-in tables that nobody changed still write no constant file.
  TResourceManager* plain = Open(WriteSample("BUILTIN.RES"));
  const std::string other = Dir.Path("PLAIN.RES");
  Files = {other};
  ASSERT_TRUE(plain->SaveAs());
  EXPECT_FALSE(std::filesystem::exists(constants::CtfFileName(other)));
}

// The application carries them out on the selected window's tables.
TEST_F(ManagerTest, ConstantCommandsAndTheSourcerAreLeftToTheApplication) {
  TResourceManager* w = Open(WriteSample());
  for (uint16_t c : {cmEditCommands, cmLoadKeyCodes, cmSourcer})
    EXPECT_EQ(tv::Message(w, tv::evCommand, c, nullptr), nullptr) << c;
  EXPECT_EQ(TResourceManager::Current, w);
}

}  // namespace
}  // namespace korm::manager::test
