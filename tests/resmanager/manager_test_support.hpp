// The resource manager tests' fixture: an application on the headless screen
// with the program's resources, the services answered by the test, and a small
// resource file with one resource of every kind.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui_test_support.hpp"
#include "manager/resource_manager.hpp"
#include "resfile/file_operations.hpp"
#include "resfile/test_support.hpp"
#include "streams/registration.hpp"
#include "support/fake_services.hpp"
#include "support/shell_resources.hpp"
#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"

namespace korm::manager::test {

using korm::test::Bytes;
using korm::test::LoadProgramResources;
using korm::test::ProgramResourceImage;
using korm::test::TFakeServices;
using namespace korm::resfile;
using namespace korm::undo;
using namespace korm::designers;

// The bytes of a string list with the given strings, ObjType 52 first.
inline Bytes StringListBytes(const std::vector<std::pair<uint16_t, std::string>>& strings) {
  size_t size = 0;
  for (const auto& s : strings) size += s.second.size() + 1;
  tv::TStrListMaker maker(uint16_t(size), uint16_t(strings.size()));
  for (const auto& [key, text] : strings) maker.Put(key, text);
  tv::TMemoryStream s;
  s.WriteWord(52);
  maker.Store(s);
  return s.Bytes();
}

inline std::unique_ptr<tv::TMenuBar> SampleMenu() {
  return std::make_unique<tv::TMenuBar>(
      tv::TRect(0, 0, 80, 1),
      tv::NewMenu(tv::NewSubMenu(
          "~F~ile", 100,
          tv::NewMenu(tv::NewItem("~O~pen", "F3", 0x3D00, 31, 101,
                                  tv::NewLine(tv::NewItem("E~x~it", "Alt+X", 0x2D00, 1, 102)))))));
}

inline std::unique_ptr<tv::TStatusLine> SampleStatusLine() {
  return std::make_unique<tv::TStatusLine>(
      tv::TRect(0, 24, 80, 25),
      tv::NewStatusDef(
          0, 0xFFFF,
          tv::NewStatusKey("~Alt-X~ Exit", 0x2D00, 1, tv::NewStatusKey("~F1~ Help", 0x3B00, 9))));
}

class ManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The program's resources are written before the window's classes are
    // put in force.
    ProgramResourceImage();
    streams::RegisterKormTypes();
    RegisterResourceManager();
  }

  void SetUp() override {
    RestoreUndoList(nullptr);
    LoadProgramResources();
    UndoServices().MaxAvail = [] { return int64_t(1) << 40; };
  }

  void TearDown() override {
    if (H.App != nullptr)
      H.App->Desktop->ForEach([](tv::TView* v) {
        if (dynamic_cast<TResourceManager*>(v) != nullptr) tv::Destroy(v);
      });
    if (H.App != nullptr) H.Settle();
    RestoreUndoList(nullptr);
    app::ReleaseShell();
  }

  // The sample file: a dialog, a button, a menu bar, a status line, a string
  // list and an object of an unknown type.
  std::string WriteSample(const std::string& name = "SAMPLE.RES") {
    auto rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
    tv::TDialog dialog(tv::TRect(0, 0, 40, 10), "About");
    dialog.Insert(new tv::TButton(tv::TRect(2, 2, 12, 4), "O~K~", tv::cmOk, tv::bfDefault));
    rf->Put(&dialog, "ABOUT");
    tv::TButton button(tv::TRect(0, 0, 10, 2), "~G~o", 100, tv::bfNormal);
    rf->Put(&button, "BTN");
    rf->Put(SampleMenu().get(), "MAIN");
    rf->Put(SampleStatusLine().get(), "STAT");
    Bytes strings = StringListBytes({{1, "one"}, {2, "two"}, {10, "ten"}});
    rf->PutBuffer(strings.data(), "STRS", strings.size());
    Bytes odd = korm::test::Object(999, "xyz");
    rf->PutBuffer(odd.data(), "ZZZ", odd.size());
    std::string path = Dir.Path(name);
    EXPECT_TRUE(Save(*rf, path).Ok());
    return path;
  }

  // A window on path inserted into the desktop (null when it refused to open).
  TResourceManager* Open(const std::string& path, bool isNew = false, uint16_t filter = rkNone) {
    auto w = S.LoadResourceAs<TResourceManager>("ResMngDlg");
    TResourceManagerRec rec;
    rec.New = isNew ? 1 : 0;
    rec.Filter = filter;
    rec.SetName(path);
    w->SetData(&rec);
    auto* inserted = H.App->InsertWindow(std::move(w));
    H.Settle();
    return static_cast<TResourceManager*>(inserted);
  }

  // The keys the list shows, in order.
  static std::vector<std::string> Listed(TResourceManager* w) {
    std::vector<std::string> keys;
    if (TResourceList* list = w->List()->Entries())
      for (TResourceItem* e : *list) keys.push_back(e->Key);
    return keys;
  }

  std::optional<Bytes> Stored(TResourceManager* w, const std::string& key) {
    const TResourceItem* e = w->ResFile->Find(key);
    if (e == nullptr) return std::nullopt;
    return w->ResFile->StoredBytes(*e);
  }

  void Focus(TResourceManager* w, const std::string& key) {
    w->List()->FocusItem(w->List()->Entries()->IndexOfKey(key));
  }

  tv::test::THarness H;
  korm::test::TTempDir Dir;
  TFakeServices S;
  // What the services recorded and the answers they give.
  std::vector<uint16_t>& Messages = S.Messages;
  std::vector<std::vector<tv::TFormatArg>>& MessageParams = S.MessageParams;
  std::deque<uint16_t>& Answers = S.Answers;
  std::vector<std::string>& Errors = S.Errors;
  std::deque<std::optional<std::string>>& Inputs = S.Inputs;
  std::vector<std::string>& InputTitles = S.InputTitles;
  std::vector<std::string>& InputShown = S.InputShown;
  std::deque<std::string>& Files = S.Files;
  std::vector<std::string>& FileTitles = S.FileTitles;
  std::vector<std::string>& Status = S.Status;
  std::vector<std::string>& Recent = S.Recent;
};

}  // namespace korm::manager::test
