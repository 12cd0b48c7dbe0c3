// Reading, packing, merging, stripping, appending and saving whole files.
#include "resfile/file_operations.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include "test_support.hpp"

using namespace korm::resfile;
using namespace korm::test;

namespace {

// The keys are in sorted order, and the exact bytes serve as the expected file contents in many
// tests, so both matter when changing them.
const Bytes blockAB =
    MakeBlock({{"Alpha", Object(10, "dialog A")}, {"Beta", Object(40, "menu B")}});
const Bytes blockC = MakeBlock({{"Gamma", Object(42, "status line C")}});

// Returns a value, so it can use only EXPECT, not ASSERT, and it goes on after a failed load. The
// pointer may then be null, and callers that dereference it need their own check.
std::unique_ptr<TResourceFile> Load(const std::string& path) {
  std::unique_ptr<TResourceFile> rf;
  TFileResult r = LoadFile(path, rf);
  EXPECT_TRUE(r) << r.Detail;
  return rf;
}

// The container owns the stream and has no tie to a file on disk. Init does not reject an entry
// that points outside the data, which the test of damaged files relies on to reach Pack with a bad
// index.
std::unique_ptr<TResourceFile> InMemory(const Bytes& bytes) {
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Assign(bytes);
  return TResourceFile::Init(std::move(s));
}

// The mask drops the file type bits and keeps permissions with the set-id and sticky bits. A
// failed stat gives 0, which matches none of the expected modes. Links are followed, so the mode
// is that of the target.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The stored bytes of every resource, by key.
std::vector<std::pair<std::string, Bytes>> Resources(TResourceFile& rf) {
  // Positions are left out on purpose, so a packed container compares equal to the one it came
  // from. The stored bytes are dereferenced without a check, so this suits only containers whose
  // entries lie within the data.
  std::vector<std::pair<std::string, Bytes>> out;
  for (int i = 0; i < rf.Count(); ++i) out.emplace_back(rf.KeyAt(i), *rf.StoredBytes(*rf.At(i)));
  return out;
}

}  // namespace

// Two ways of reading are compared. A file opened with LoadFile must save back byte for byte,
// while ReadIntoMemory may move objects, so there the keys and contents are what must agree.
TEST(FileOperations, RealWorldFilesSaveBackToIdenticalBytes) {
  TTempDir dir;
  for (const char* name : {"NASMIDE.RES", "TVFM.TVR", "sklad.rez"}) {
    SCOPED_TRACE(name);
    const Bytes original = ReadFile(RealWorld(name));
    ASSERT_FALSE(original.empty());
    auto rf = Load(RealWorld(name));
    ASSERT_TRUE(rf);
    EXPECT_TRUE(rf->HasBlock());
    const std::string copy = dir.Path(name);
    ASSERT_TRUE(Save(*rf, copy));
    EXPECT_EQ(ReadFile(copy), original);

    // Read into memory the way the resource manager does: the objects are
    // packed in key order, each one's bytes unchanged.
    std::unique_ptr<TResourceFile> memory;
    ASSERT_TRUE(ReadIntoMemory(RealWorld(name), memory));
    EXPECT_EQ(memory->BasePos, 0);
    EXPECT_EQ(Resources(*memory), Resources(*rf));
    ASSERT_TRUE(Save(*memory, copy));
    // With a single resource there is no order to change, so even the packed copy must equal the
    // original. With more, the objects may have stood in another order in the file.
    if (rf->Count() == 1) {
      EXPECT_EQ(ReadFile(copy), original);
    }
    auto reread = Load(copy);
    EXPECT_EQ(Resources(*reread), Resources(*rf));
  }
}

// The image takes 2 * 512 + 17 = 1041 bytes, so the block starts at 1041 and must be found there
// again after the save. The container is saved over the file it was loaded from, and the bytes
// behind the old block are dropped.
TEST(FileOperations, SaveWritesOverTheBlockAndKeepsWhatPrecedesIt) {
  TTempDir dir;
  const Bytes image = DosImage(3, 17);
  const std::string exe = dir.Path("APP.EXE");
  WriteFile(exe, Concat({image, blockAB, TBytes().Raw("trailing").B}));
  auto rf = Load(exe);
  ASSERT_TRUE(rf && rf->HasBlock());
  rf->Delete("Beta");
  ASSERT_TRUE(Save(*rf, exe));
  const Bytes saved = ReadFile(exe);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + long(image.size())), image);
  auto again = Load(exe);
  EXPECT_EQ(again->BasePos, int32_t(image.size()));
  ASSERT_EQ(again->Count(), 1);
  EXPECT_EQ(again->KeyAt(0), "Alpha");
  // The file ends at the back link.
  EXPECT_EQ(Bytes(saved.end() - 8, saved.end() - 4), TBytes().Raw("FBBL").B);
}

// The container comes from memory, so what is kept depends on the target alone: an ELF image stays
// in front of the block, while text that is no executable is replaced as a whole.
TEST(FileOperations, SaveIntoAFileWithoutBlockKeepsExecutablesAndReplacesOtherFiles) {
  TTempDir dir;
  auto rf = InMemory(blockC);
  struct Case {
    const char* name;
    Bytes contents;
    Bytes kept;
  };
  const Bytes text = TBytes().Raw("some notes\n").B;
  for (const Case& c :
       {Case{"empty file", {}, {}}, Case{"ELF executable", ElfImage(500), ElfImage(500)},
        Case{"text", text, {}}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path("target");
    WriteFile(path, c.contents);
    ASSERT_TRUE(Save(*rf, path));
    EXPECT_EQ(ReadFile(path), Concat({c.kept, blockC}));
    auto back = Load(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Count(), 1);
  }
  // A new file holds the block alone, with the default mode.
  const std::string fresh = dir.Path("NEW.RES");
  // The umask belongs to the whole process, so it is set to a known value for the save and put
  // back afterwards. A new file asks for 0666, and 0666 without 022 gives 0644.
  mode_t mask = ::umask(022);
  ASSERT_TRUE(Save(*rf, fresh));
  ::umask(mask);
  EXPECT_EQ(ReadFile(fresh), blockC);
  EXPECT_EQ(ModeOf(fresh), 0644u);
}

// The save goes through a symbolic link. The file it points to must get the new contents and keep
// mode 0640, and the link must not be replaced by a regular file.
TEST(FileOperations, SaveKeepsTheFilesModeAndLinks) {
  TTempDir dir;
  const std::string path = dir.Path("MODE.RES");
  WriteFile(path, blockAB);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string link = dir.Path("LINK.RES");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  auto rf = InMemory(blockC);
  ASSERT_TRUE(Save(*rf, link));
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(ReadFile(path), blockC);
  struct stat st;
  // Unlike stat, lstat looks at the link itself, which is what shows that it is still a link.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // Nothing else is left in the directory: the file and the link.
  auto entries = std::distance(std::filesystem::directory_iterator(dir.Root()), {});
  EXPECT_EQ(entries, 2);
}

TEST(FileOperations, FailedWriteLeavesTheOldFile) {
  TTempDir dir;
  const std::string path = dir.Path("KEEP.RES");
  WriteFile(path, blockC);
  // A big container that cannot be written under a file size limit.
  auto rf = InMemory(blockAB);
  // These bytes go into the memory stream before the limit is set, and they make the container far
  // larger than the 4096 bytes that a file may then reach.
  Bytes big(200000, 0x11);
  ASSERT_TRUE(rf->PutBuffer(big.data(), "Big", big.size()));

  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  // Going past the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write fails with an error that Save can report.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, so an ordinary user may raise it again. It is restored right
  // after the save, because the limit holds for every file the process writes.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  TFileResult r = Save(*rf, path);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(r.Error, TFileError::WriteError);
  EXPECT_FALSE(r.Detail.empty());
  EXPECT_EQ(ReadFile(path), blockC);
  // The new file is gone again.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), 1);
  // The container still holds everything and saves once writing works.
  ASSERT_TRUE(Save(*rf, path));
  // Alpha, Beta and Big: the failed save took nothing out of the container.
  EXPECT_EQ(Load(path)->Count(), 3);
}

// A save killed before its rename leaves its new file behind; the next save
// of the same file removes those that no process holds, and nothing else.
TEST(FileOperations, SaveRemovesTheLeftoversOfKilledSaves) {
  TTempDir dir;
  const std::string path = dir.Path("T.RES");
  WriteFile(path, blockAB);
  // A leftover is a dot, the file name, another dot and six letters or digits. The kept names each
  // miss one condition: one is locked, "toolong" has seven characters, one belongs to another
  // file, one lacks the leading dot, and one has a hyphen.
  const char* removed[] = {".T.RES.abc123", ".T.RES.Zz9Q0a"};
  const char* kept[] = {".T.RES.held12", ".T.RES.toolong", ".OTHER.RES.abc123", "T.RES.abc123",
                        ".T.RES.ab-123"};
  for (const char* name : removed) WriteFile(dir.Path(name), blockC);
  for (const char* name : kept) WriteFile(dir.Path(name), blockC);
  // A save that still runs holds its new file.
  int held = ::open(dir.Path(".T.RES.held12").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file, not to the process, so a second open of the same file
  // conflicts with it even within this process. That lets one test play both the running save and
  // the new one.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  std::unique_ptr<TResourceFile> rf;
  ASSERT_TRUE(LoadFile(path, rf));
  ASSERT_TRUE(Save(*rf, path));
  ::close(held);
  for (const char* name : removed) EXPECT_FALSE(std::filesystem::exists(dir.Path(name))) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir.Path(name))) << name;
  EXPECT_EQ(ReadFile(path), blockAB);
}

// RO.RES itself stays writable; only its directory is closed. The error shows that Save needs to
// create a file beside the target and does not fall back to writing in place.
TEST(FileOperations, FileInReadOnlyDirectoryIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into read-only directories";
  TTempDir dir;
  const std::string path = dir.Path("RO.RES");
  WriteFile(path, blockC);
  ASSERT_EQ(::chmod(dir.Root().c_str(), 0555), 0);
  auto rf = InMemory(blockAB);
  TFileResult r = Save(*rf, path);
  ::chmod(dir.Root().c_str(), 0755);
  // The directory's mode is already back to 0755 here, so a failing check cannot leave behind a
  // directory that its owner is unable to empty.
  EXPECT_EQ(r.Error, TFileError::WriteError);
  EXPECT_NE(r.Detail.find("Permission denied"), std::string::npos) << r.Detail;
  EXPECT_EQ(ReadFile(path), blockC);
}

// The overlay is a block of its own, with a signature and a length of 12 for its 12 bytes of text.
// It counts as part of the program and must survive, so only the resource block behind it goes.
TEST(FileOperations, StripRemovesOnlyTheResourceBlock) {
  TTempDir dir;
  const Bytes dos = DosImage(2, 300);
  const Bytes overlay = TBytes().Raw("FBOV").Long(12).Raw("overlay data").B;
  struct Case {
    const char* name;
    Bytes image;
  };
  for (const Case& c : {Case{"DOS", dos}, Case{"DOS with overlay", Concat({dos, overlay})},
                        Case{"ELF", ElfImage(4000)}}) {
    SCOPED_TRACE(c.name);
    const std::string exe = dir.Path("PROG");
    WriteFile(exe, Concat({c.image, blockAB}));
    ASSERT_TRUE(Strip(exe));
    EXPECT_EQ(ReadFile(exe), c.image);

    // Without a block nothing changes.
    TFileResult r = Strip(exe);
    // The second Strip finds no block, which is an error of its own and not a success, and the
    // file is left untouched.
    EXPECT_EQ(r.Error, TFileError::NoResources);
    EXPECT_EQ(r.MessageNumber(), 16417);
    EXPECT_EQ(ReadFile(exe), c.image);
  }
  // A plain resource file: its block starts the file, and stays.
  const std::string res = dir.Path("PLAIN.RES");
  WriteFile(res, blockAB);
  TFileResult r = Strip(res);
  EXPECT_EQ(r.Error, TFileError::NotExecutable);
  EXPECT_EQ(r.Detail, "no executable part before the resource block");
  EXPECT_EQ(ReadFile(res), blockAB);
}

// An old block is replaced, not merged: Alpha and Beta are gone, and Gamma is the first key.
// Behind a DOS image the new block comes after the overlay, since one placed before it would part
// the overlay from its program.
TEST(FileOperations, AppendReplacesTheBlockOrAddsOneBehindTheImage) {
  TTempDir dir;
  const Bytes dos = DosImage(2, 300);
  const Bytes overlay = TBytes().Raw("FBOV").Long(4).Raw("data").B;
  const Bytes elf = ElfImage(3000);
  const std::string res = dir.Path("APP.RES");
  WriteFile(res, blockC);
  struct Case {
    const char* name;
    Bytes exe;
    Bytes expected;
  };
  for (const Case& c : {
           Case{"DOS without block", dos, Concat({dos, blockC})},
           Case{"DOS with overlay", Concat({dos, overlay}), Concat({dos, overlay, blockC})},
           Case{"DOS with block", Concat({dos, blockAB}), Concat({dos, blockC})},
           Case{"ELF without block", elf, Concat({elf, blockC})},
           Case{"ELF with block", Concat({elf, blockAB}), Concat({elf, blockC})},
       }) {
    SCOPED_TRACE(c.name);
    const std::string exe = dir.Path("PROG");
    WriteFile(exe, c.exe);
    TFileResult r = Append(res, exe);
    ASSERT_TRUE(r) << r.Detail;
    EXPECT_EQ(ReadFile(exe), c.expected);
    auto rf = Load(exe);
    ASSERT_TRUE(rf->HasBlock());
    EXPECT_EQ(rf->KeyAt(0), "Gamma");
  }
  EXPECT_EQ(ReadFile(res), blockC);  // the resource file is only read
}

// Number 16416 stands for a file that is not found and 16417 for one without resources. A
// directory exists, so opening it gives CannotOpen and not FileNotFound.
TEST(FileOperations, MissingFilesAndFilesWithoutResourcesNameTheFailure) {
  TTempDir dir;
  const std::string missing = dir.Path("MISSING.RES");
  const std::string text = dir.Path("TEXT.RES");
  WriteFile(text, TBytes().Raw("just text, no resources").B);
  auto target = InMemory(blockAB);
  std::unique_ptr<TResourceFile> rf;

  EXPECT_EQ(ReadIntoMemory(missing, rf).MessageNumber(), 16416);
  EXPECT_EQ(LoadFile(missing, rf).Error, TFileError::FileNotFound);
  EXPECT_EQ(Strip(missing).Detail, "File not found");
  EXPECT_EQ(Append(*target, missing).MessageNumber(), 16416);
  // No callback is needed here, because the merge fails on the source file before it can meet a
  // duplicated key.
  EXPECT_EQ(Merge(*target, missing, nullptr).MessageNumber(), 16416);
  EXPECT_EQ(LoadFile(dir.Root(), rf).Error, TFileError::CannotOpen);

  EXPECT_EQ(Merge(*target, text, nullptr).Detail,
            "This file doesn't contain Turbo Vision Resources.");
  // PROG does not exist either, yet the answer is about the missing resources, so the resource
  // file is judged before the program.
  EXPECT_EQ(Append(text, dir.Path("PROG")).MessageNumber(), 16417);
  // A file without a block opens as an empty list.
  ASSERT_TRUE(ReadIntoMemory(text, rf));
  // Having no block is an error for Merge and Append, but not for ReadIntoMemory, which gives an
  // empty container to fill.
  EXPECT_EQ(rf->Count(), 0);
  EXPECT_EQ(ReadFile(text), TBytes().Raw("just text, no resources").B);
}

TEST(FileOperations, DamagedFilesAreReportedAndLoseNothing) {
  TTempDir dir;
  // Entry B points to 9999, far behind the few bytes of the block. The second block passes 16381
  // along with an index of one entry. Both must be refused as a whole, without handing out the
  // part that could be read.
  Bytes outside = MakeBlock(Object(10, "x"), {{12, 3, "A"}, {9999, 3, "B"}});
  Bytes tooMany = MakeBlock(Object(10, "x"), {{12, 3, "A"}}, 16381);
  for (const Bytes& bytes : {outside, tooMany}) {
    const std::string path = dir.Path("BAD.RES");
    WriteFile(path, bytes);
    std::unique_ptr<TResourceFile> rf;
    TFileResult r = ReadIntoMemory(path, rf);
    EXPECT_EQ(r.Error, TFileError::Damaged);
    EXPECT_NE(r.Detail.find("damaged"), std::string::npos) << r.Detail;
    EXPECT_EQ(rf, nullptr);
    EXPECT_EQ(ReadFile(path), bytes);
  }
  // Packing a container with a bad entry leaves it as it was.
  auto rf = InMemory(outside);
  ASSERT_TRUE(rf);
  // Pack meets the bad entry while it copies. It must then keep the old stream, clear of any read
  // error, and the old positions, so A is still at 12.
  EXPECT_EQ(Pack(*rf).Error, TFileError::Damaged);
  EXPECT_EQ(rf->Stream().Status, tv::stOk);
  EXPECT_EQ(rf->Find("A")->Pos, 12);
  const std::string path = dir.Path("PACKED.RES");
  // The third argument asks for packing first. Since that fails, the target is not even created.
  EXPECT_EQ(Save(*rf, path, true).Error, TFileError::Damaged);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Alpha is written twice more, which leaves two unused copies in the stream. After packing, the
// objects follow the 12 byte header in key order, so Alpha is at 12 and the index starts at 12 +
// 1000 + the size of Beta's object.
TEST(FileOperations, PackDropsReplacedObjects) {
  auto rf = InMemory(blockAB);
  const Bytes big(1000, 0x42);
  rf->PutBuffer(big.data(), "Alpha", big.size());
  rf->PutBuffer(big.data(), "Alpha", big.size());
  ASSERT_TRUE(Pack(*rf));
  EXPECT_EQ(rf->BasePos, 0);
  EXPECT_EQ(rf->Find("Alpha")->Pos, 12);
  EXPECT_EQ(rf->IndexPos, 12 + 1000 + int32_t(Object(40, "menu B").size()));
  EXPECT_EQ(rf->StoredBytes(*rf->Find("Alpha")), big);
}

// The callback decides for each key already in the target: no value skips the resource, another
// key stores it under that one, and the same key replaces the old object. Delta is not in the
// target, so it is not asked about, and its type 99 does not matter because the bytes are copied
// as they are.
TEST(FileOperations, MergeAsksAboutDuplicatedKeysCutTo30) {
  const std::string longKey(40, 'L');
  const std::string cut(30, 'L');
  auto source = InMemory(MakeBlock({{"Alpha", Object(10, "new A")},
                                    {"Beta", Object(40, "new B")},
                                    {"Delta", Object(99, "unknown type")},
                                    {longKey, Object(12, "long")}}));
  auto target = InMemory(MakeBlock(
      {{"Alpha", Object(10, "old A")}, {"Beta", Object(40, "old B")}, {cut, Object(12, "cut")}}));
  std::vector<std::string> asked;
  TFileResult r =
      Merge(*target, *source, [&](const std::string& key) -> std::optional<std::string> {
        asked.push_back(key);
        if (key == "Alpha") return std::nullopt;         // Cancel: skipped
        if (key == "Beta") return std::string("Beta2");  // a new key
        return key;                                      // OK unchanged: replaced
      });
  ASSERT_TRUE(r) << r.Detail;
  // The long key is asked about in its form of 30 characters, the one under which it collides with
  // the target's key.
  EXPECT_EQ(asked, (std::vector<std::string>{"Alpha", "Beta", cut}));
  EXPECT_EQ(Resources(*target), (std::vector<std::pair<std::string, Bytes>>{
                                    {"Alpha", Object(10, "old A")},
                                    {"Beta", Object(40, "old B")},
                                    {"Beta2", Object(40, "new B")},
                                    {"Delta", Object(99, "unknown type")},
                                    {cut, Object(12, "long")},
                                }));
}

// Each object is replaced by an equal one, so contents cannot show that anything happened. The
// positions do: new objects are stored from the old index position on, the first of them possibly
// right at it. The merge changes memory only, so the file stays as it was.
TEST(FileOperations, MergingAFileIntoItselfReplacesEachResourceByACopy) {
  TTempDir dir;
  const std::string path = dir.Path("SELF.RES");
  WriteFile(path, blockAB);
  std::unique_ptr<TResourceFile> rf;
  ASSERT_TRUE(ReadIntoMemory(path, rf));
  const auto before = Resources(*rf);
  const int32_t indexPos = rf->IndexPos;
  ASSERT_TRUE(Merge(*rf, path, [](const std::string& key) { return std::optional(key); }));
  EXPECT_EQ(Resources(*rf), before);
  EXPECT_GT(rf->Find("Alpha")->Pos, indexPos - 1);
  EXPECT_EQ(ReadFile(path), blockAB);
}
