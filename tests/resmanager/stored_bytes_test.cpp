// Every path that moves a resource (the clipboard between windows, undo and
// redo, Save, Merge, Append) keeps its stored bytes exactly, over the
// resources of real programs and a menu whose fields hold what defaults never
// would.
#include <filesystem>
#include <map>

#include "manager_test_support.hpp"
#include "undo/undo_stack.hpp"

namespace korm::manager::test {
namespace {

using TStoredMap = std::map<std::string, Bytes>;

TStoredMap StoredResources(TResourceFile& rf) {
  TStoredMap stored;
  for (int i = 0; i < rf.Count(); ++i) stored[rf.KeyAt(i)] = rf.StoredBytes(*rf.At(i)).value();
  return stored;
}

TStoredMap StoredResources(const std::string& path) {
  std::unique_ptr<TResourceFile> rf;
  EXPECT_TRUE(LoadFile(path, rf)) << path;
  return rf ? StoredResources(*rf) : TStoredMap{};
}

// A menu bar whose view header is not the one a new bar gets (no
// ofPostProcess, another size) and whose submenu items and separators carry
// a command, a key code, a disabled flag and a help context.
std::string WriteOddMenuFile(const std::string& path) {
  auto bar = SampleMenu();
  bar->Options &= ~tv::ofPostProcess;
  bar->GrowMode = 3;
  tv::TMenuItem* file = bar->GetMenu()->Items.get();
  file->Disabled = 1;
  file->KeyCode = 0x2100;
  file->HelpCtx = 77;
  tv::TMenuItem* line = file->SubMenu->Items->Next.get();
  EXPECT_TRUE(line->IsSeparator());
  line->Command = 55;
  line->KeyCode = 0x3B00;
  line->Disabled = 1;
  line->HelpCtx = 9;
  auto rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  rf->Put(bar.get(), "ODDMENU");
  // A string list whose groups are not in key order: regrouping by key would
  // change its bytes.
  tv::TStrListMaker maker(100, 10);
  maker.Put(20, "twenty");
  maker.Put(3, "three");
  tv::TMemoryStream strings;
  strings.WriteWord(52);
  maker.Store(strings);
  rf->PutBuffer(strings.Bytes().data(), "UNSORTED", strings.Bytes().size());
  EXPECT_TRUE(Save(*rf, path));
  return path;
}

}  // namespace

TEST_F(ManagerTest, EveryPathThatMovesAResourceKeepsItsStoredBytes) {
  std::vector<std::string> sources = {WriteOddMenuFile(Dir.Path("ODD.RES"))};
  if (std::filesystem::is_directory(KORM_REALWORLD_DIR))
    for (const char* name : {"NASMIDE.RES", "TVFM.TVR", "sklad.rez"})
      sources.push_back(korm::test::RealWorld(name));

  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    const TStoredMap original = StoredResources(source);
    ASSERT_FALSE(original.empty());
    TResourceManager* a = Open(source);
    ASSERT_NE(a, nullptr);

    // Copy into the clipboard, paste into another window.
    TResourceManager* b = Open(Dir.Path("PASTED.RES"), true);
    auto& clip = S.Clipboard;
    int copied = 0;
    for (const auto& [key, bytes] : original) {
      Focus(a, key);
      Inputs = {key};
      Messages.clear();
      if (!a->Copy()) {
        // Only a resource of no kind or of a class nobody reads stays behind.
        EXPECT_TRUE(Messages == std::vector<uint16_t>{16403} ||
                    Messages == std::vector<uint16_t>{16395})
            << key;
        continue;
      }
      ++copied;
      S.ChooseClipboard = [&](std::span<const uint16_t>) {
        const int last = clip.Count() - 1;
        return std::optional<app::TPasteChoice>(
            app::TPasteChoice{clip.At(last).Object.get(), clip.At(last).Description});
      };
      Inputs = {key};
      b->Paste();
      EXPECT_EQ(Stored(b, key), bytes) << "pasted " << key;
    }
    EXPECT_GT(copied, 0);

    // Delete, undo, redo, undo, in the window whose history is in force.
    a->Select();
    for (const auto& [key, bytes] : original) {
      Focus(a, key);
      Answers = {tv::cmYes};
      a->Delete(true);
      ASSERT_EQ(Stored(a, key), std::nullopt) << key;
      UndoLast();
      EXPECT_EQ(Stored(a, key), bytes) << "undone " << key;
      RedoLast();
      EXPECT_EQ(Stored(a, key), std::nullopt) << "redone " << key;
      UndoLast();
      EXPECT_EQ(Stored(a, key), bytes) << "undone again " << key;
    }

    // Save as, Merge into a new window, Append to an executable.
    const std::string saved = Dir.Path("SAVED.RES");
    std::filesystem::remove(saved);
    Files = {saved};
    ASSERT_TRUE(a->SaveAs()) << ::testing::PrintToString(Errors);
    EXPECT_EQ(StoredResources(saved), original) << "saved";

    TResourceManager* merged = Open(Dir.Path("MERGED.RES"), true);
    Files = {source};
    merged->Merge();
    EXPECT_EQ(StoredResources(*merged->ResFile), original) << "merged";

    const std::string exe = Dir.Path("PROG");
    korm::test::WriteFile(exe, korm::test::ElfImage(3000));
    Files = {exe};
    a->Append();
    EXPECT_EQ(StoredResources(exe), original) << "appended";

    for (TResourceManager* w : {a, b, merged}) {
      w->Modified = false;
      tv::Destroy(w);
    }
    H.Settle();
    clip.FreeAll();
    RestoreUndoList(nullptr);
  }
}

}  // namespace korm::manager::test
