// kormres check --design: dialogs are read and written back as the dialog
// designer opens and saves them; the line names a known reason for a
// difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dump_test_support.hpp"
#include "program_resources.hpp"
#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/static_text.hpp"

using namespace korm::test;

namespace {

Bytes Written(const tv::TObject& obj) {
  tv::TMemoryStream s;
  s.Put(&obj);
  return s.Bytes();
}

TEST(KormresCheckDesign, RealAndProgramDialogsSurviveOpeningAndSavingInTheDesigner) {
  TTempDir dir;
  const std::string path = dir.Path("KORM.RES");
  std::string error;
  ASSERT_TRUE(korm::resources::WriteProgramResourceFile(path, error)) << error;
  TKormresRun r = RunKormres({"check", "--design", path});
  std::string expected;
  for (const korm::resources::TProgramResource& res : korm::resources::ProgramResources())
    expected += std::string(res.Key) + ": same\n";
  EXPECT_EQ(r.Out, expected);
  EXPECT_EQ(r.Status, 0) << r.Err;

  if (!std::filesystem::is_directory(KORM_REALWORLD_DIR)) GTEST_SKIP() << "no real-world files";
  EXPECT_EQ(RunKormres({"check", "--design", RealWorld("TVFM.TVR")}).Out,
            RunKormres({"check", RealWorld("TVFM.TVR")}).Out);
}

TEST(KormresCheckDesign, SaysWhyADialogCannotSurviveTheDesignerUnchanged) {
  korm::resources::PrepareForWriting();
  // A centred button stored one column off centre.
  tv::TDialog centred(tv::TRect(0, 0, 40, 10), "C");
  auto* ok = new tv::TButton(tv::TRect(16, 6, 26, 8), "O~K~", tv::cmOk, tv::bfDefault);
  ok->Options |= tv::ofCenterX;
  centred.Insert(ok);
  ok->Origin.X = 16;  // inserting centred it at 15
  // No current subview: the designer selects the control numbered 1.
  tv::TDialog texts(tv::TRect(0, 0, 40, 10), "T");
  texts.Insert(new tv::TStaticText(tv::TRect(2, 2, 20, 3), "Only text"));
  TTempDir dir;
  const std::string path = dir.Path("DESIGN.RES");
  WriteFile(path, MakeBlock({{"Centred", Written(centred)}, {"Texts", Written(texts)}}));

  TKormresRun r = RunKormres({"check", path});
  EXPECT_EQ(r.Out, "Centred: same\nTexts: same\n");
  r = RunKormres({"check", "--design", path});
  EXPECT_EQ(
      r.Out,
      "Centred: differs at offset 28 (subview 1 is centred, its stored origin is off "
      "centre)\n"
      "Texts: differs at offset 84 (no current subview: the designer selects tab number 1)\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
}

}  // namespace
