// A resource file in memory holding a resource of every kind the Sourcer
// writes, for the unit, program and Free Pascal tests.
#pragma once

#include <memory>

#include "dialog_fixture.hpp"
#include "resfile/resource_file.hpp"
#include "streams/registration.hpp"
#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/label.hpp"
#include "tv/list_box.hpp"
#include "tv/memo.hpp"
#include "tv/menu_view.hpp"
#include "tv/static_text.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"
#include "tv/validator.hpp"

namespace korm::sourcegen {

// Builds resource files on a memory stream and fills them with the dialogs, menus, status lines,
// string lists and controls that the generator tests read back. A test starts from
// EmptyResourceFile, which registers the stream types before opening the file, and adds what it
// needs through the Put helpers, or takes FixtureFile with everything in it. The views are locals
// that are gone once a helper returns, so only their stored records remain.
inline std::unique_ptr<resfile::TResourceFile> EmptyResourceFile() {
  streams::RegisterKormTypes();
  return resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
}

inline void PutStringList(resfile::TResourceFile& rf, std::string_view key,
                          std::initializer_list<std::pair<uint16_t, const char*>> strings) {
  // Room for 1000 bytes of text and 100 index records, far more than the fixtures use: the three
  // strings of "Texts" take 4 + 4 + 9 = 17 bytes.
  tv::TStrListMaker maker(1000, 100);
  for (const auto& [k, text] : strings) maker.Put(k, text);
  tv::TMemoryStream s;
  // The record is put together by hand here, so this word must be written before the maker's data.
  s.WriteWord(52);
  maker.Store(s);
  rf.PutBuffer(s.Bytes().data(), key, s.Bytes().size());
}

inline void PutMenuBar(resfile::TResourceFile& rf, std::string_view key) {
  // The chain is built from the inside out, since each item takes its successor as the last
  // argument: Exit exists first, then the separator, then Open.
  tv::TMenuBar bar(
      tv::TRect(0, 0, 80, 1),
      tv::NewMenu(tv::NewSubMenu(
          "~F~ile", tv::hcNoContext,
          tv::NewMenu(tv::NewItem("~O~pen", "F3", tv::kbF3, tv::cmOpen, tv::hcNoContext,
                                  tv::NewLine(tv::NewItem("E~x~it", "Alt+X", tv::kbAltX, tv::cmQuit,
                                                          tv::hcNoContext)))))));
  rf.Put(&bar, key);
}

inline void PutStatusLine(resfile::TResourceFile& rf, std::string_view key) {
  // The second key has no text, so it takes no room on the line but still ties F10 to cmMenu.
  tv::TStatusLine line(
      tv::TRect(0, 24, 80, 25),
      tv::NewStatusDef(0, 0xFFFF,
                       tv::NewStatusKey("~Alt+X~ Exit", tv::kbAltX, tv::cmQuit,
                                        tv::NewStatusKey("", tv::kbF10, tv::cmMenu))));
  rf.Put(&line, key);
}

// Every kind: dialogs "Ask" and "Every" (every control), menu bar
// "MainMenu", popup "Local", status line "Status", string list "Texts",
// subviews "OkButton", "NameLine" (range validator), "Lookup" (string
// lookup validator), "Choices" (list box), "Notes" (memo) and "Caption" (a
// label, which writes no control).
inline std::unique_ptr<resfile::TResourceFile> FixtureFile() {
  auto rf = EmptyResourceFile();
  tv::TDialog ask(tv::TRect(20, 5, 60, 15), "Question");
  // Controls made with new are handed over to the dialog; nothing in this function deletes them.
  ask.Insert(new tv::TStaticText(tv::TRect(2, 2, 30, 3), "It's a question"));
  ask.Insert(new tv::TButton(tv::TRect(15, 7, 25, 9), "O~K~", tv::cmOk, tv::bfDefault));
  rf->Put(&ask, "Ask");
  // The skeleton test expects the keys "MainMenu" and "Status" in the generated program, so
  // renaming either here breaks it.
  PutMenuBar(*rf, "MainMenu");
  tv::TMenuPopup local(tv::TRect(0, 0, 12, 4),
                       tv::NewMenu(tv::NewItem("~C~lose", "", 0, tv::cmClose, 0)));
  rf->Put(&local, "Local");
  PutStatusLine(*rf, "Status");
  // The gap between 2 and 10 splits the keys into two runs, and the last text has a quote that
  // must be doubled in Pascal.
  PutStringList(*rf, "Texts", {{1, "One"}, {2, "Two"}, {10, "It's ten"}});
  tv::TButton ok(tv::TRect(0, 0, 10, 2), "O~K~", tv::cmOk, tv::bfDefault);
  rf->Put(&ok, "OkButton");
  tv::TInputLine name(tv::TRect(0, 0, 20, 1), 30, std::make_unique<tv::TRangeValidator>(1, 99));
  rf->Put(&name, "NameLine");
  tv::TInputLine lookup(tv::TRect(0, 0, 20, 1), 10,
                        std::make_unique<tv::TStringLookUpValidator>(testing::Strings({"Red"})));
  rf->Put(&lookup, "Lookup");
  // This control and the two below are stored on their own, so the null arguments leave out scroll
  // bars, indicator and linked control.
  tv::TListBox choices(tv::TRect(0, 0, 20, 6), 1, nullptr);
  rf->Put(&choices, "Choices");
  tv::TMemo notes(tv::TRect(0, 0, 30, 5), nullptr, nullptr, nullptr, 100);
  rf->Put(&notes, "Notes");
  tv::TLabel caption(tv::TRect(0, 0, 10, 1), "~C~aption", nullptr);
  rf->Put(&caption, "Caption");
  // The temporary that owns the dialog lives until the end of this statement, long enough for Put
  // to use the bare pointer.
  rf->Put(testing::MakeEveryControl().get(), "Every");
  return rf;
}

}  // namespace korm::sourcegen
