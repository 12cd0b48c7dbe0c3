// The Make functions of menus, status lines and string lists, byte for byte.
#include <gtest/gtest.h>

#include "sourcegen/menu_writer.hpp"
#include "sourcegen/status_line_writer.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "sourcegen/subview_writer.hpp"
#include "tv/button.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/validator.hpp"
#include "writer_fixture.hpp"

namespace korm::sourcegen {
namespace {

// Compares the Pascal Make functions generated for menus, status lines, string lists and single
// controls with the expected text. Each test builds its view or collection in memory, hands it to
// a writer together with a TMemoryWriter, and then inspects the collected text. The gpDeclarations
// and gpCode options select the function header and the full body, so a test can ask for either
// part alone. Names supplies the identifiers that replace known numbers.
const constants::TConstantTables Tables = DefaultTables();
// Made from Tables, so it must stay below it: constants in one file are initialised in the order
// they are written.
const TSourceTables Names = TSourceTables::Of(Tables);

TEST(MenuWriter, WritesSubmenusItemsAndSeparatorsWithTheirClosingParentheses) {
  // The first item uses values that have names, the second ones that have none. Unnamed keys come
  // out in hexadecimal ($1234), unnamed commands and help contexts in decimal (999, 7).
  auto file = tv::NewMenu(tv::NewItem("~O~pen", "F3", tv::kbF3, tv::cmOpen, tv::hcNoContext,
                                      tv::NewLine(tv::NewItem("It's ~m~ine", "", 0x1234, 999, 7))));
  tv::TMenuBar bar(tv::TRect(0, 0, 80, 1),
                   tv::NewMenu(tv::NewSubMenu("~F~ile", tv::hcNoContext, std::move(file))));
  TMemoryWriter out;
  WriteMenu(*out, bar, "Main", gpDeclarations | gpCode, Names);
  // Every NewItem and NewLine leaves its parenthesis open for the item after it, so they all close
  // behind the last nil. The four there end two items, the separator and the inner NewMenu; the
  // next nil)) ends NewSubMenu and the outer NewMenu, and the last pair ends Init and New.
  EXPECT_EQ(out.Text(),
            "function MakeMain: PMenuBar;\r\n\r\n"
            "function MakeMain: PMenuBar;\r\nvar\r\n  Menu: PMenuBar;\r\n  R: TRect;\r\nbegin\r\n"
            "  R.Assign(0, 0, 80, 1);\r\n"
            "  Menu := New(PMenuBar, Init(R, NewMenu(\r\n"
            "    NewSubMenu('~F~ile', hcNoContext, NewMenu(\r\n"
            "      NewItem('~O~pen', 'F3', kbF3, cmOpen, hcNoContext,\r\n"
            "      NewLine(\r\n"
            "      NewItem('It''s ~m~ine', '', $1234, 999, 7,\r\n"
            "      nil)))),\r\n"
            "    nil))\r\n"
            "  ));\r\n"
            "  MakeMain := Menu;\r\n"
            "end;\r\n\r\n");
}

TEST(MenuWriter, PopupsAreMenuPopupsAndOneItemWithASeparatorEndsInThreeParentheses) {
  tv::TMenuPopup popup(tv::TRect(0, 0, 10, 4),
                       tv::NewMenu(tv::NewItem("~C~lose", "", 0, tv::cmClose, 0, tv::NewLine())));
  TMemoryWriter declaration;
  WriteMenu(*declaration, popup, "Local", gpDeclarations, Names);
  // With gpDeclarations alone the text is just the header and a blank line; the body must not leak
  // in.
  EXPECT_EQ(declaration.Text(), "function MakeLocal: PMenuPopup;\r\n\r\n");
  TMemoryWriter code;
  WriteMenu(*code, popup, "Local", gpCode, Names);
  // One item, one separator and NewMenu give three parentheses after nil. The zero key and zero
  // context are written by name, as kbNoKey and hcNoContext.
  EXPECT_NE(code.Text().find("  Menu := New(PMenuPopup, Init(R, NewMenu(\r\n"
                             "    NewItem('~C~lose', '', kbNoKey, cmClose, hcNoContext,\r\n"
                             "    NewLine(\r\n"
                             "    nil)))\r\n  ));\r\n"),
            std::string::npos)
      << code.Text();
}

TEST(StatusLineWriter, WritesEveryDefinitionWithItsKeys) {
  // The first definition has two keys, one of them without text or named values; the second has no
  // keys at all.
  tv::TStatusLine line(tv::TRect(0, 24, 80, 25),
                       tv::NewStatusDef(0, 0xFFFF,
                                        tv::NewStatusKey("~Alt+X~ Exit", tv::kbAltX, tv::cmQuit,
                                                         tv::NewStatusKey("", 0x4411, 300)),
                                        tv::NewStatusDef(5, 9, nullptr)));
  TMemoryWriter out;
  WriteStatusLine(*out, line, "Status", gpDeclarations | gpCode, Names);
  // Two closings after the first nil end the two NewStatusKey calls. The definition without keys
  // writes nil in place of its key list and another nil for the missing next definition, and the
  // last two closings end both NewStatusDef calls.
  EXPECT_EQ(out.Text(),
            "function MakeStatus: PStatusLine;\r\n\r\n"
            "function MakeStatus: PStatusLine;\r\nvar\r\n  Stat: PStatusLine;\r\n  R: TRect;\r\n"
            "begin\r\n"
            "  R.Assign(0, 24, 80, 25);\r\n"
            "  Stat := New(PStatusLine, Init(R,\r\n"
            "    NewStatusDef(hcNoContext, 65535,\r\n"
            "      NewStatusKey('~Alt+X~ Exit', kbAltX, cmQuit,\r\n"
            "      NewStatusKey('', $4411, 300,\r\n"
            "      nil)),\r\n"
            "    NewStatusDef(5, 9,\r\n"
            "      nil,\r\n"
            "    nil))\r\n"
            "  ));\r\n  MakeStatus := Stat;\r\nend;\r\n\r\n");
}

// Builds the collection the string list writer takes, without going through a resource file. The
// tests here give their keys in ascending order.
std::unique_ptr<streams::TStringEntryCollection> Entries(
    std::initializer_list<std::pair<uint16_t, std::string>> items) {
  auto entries = std::make_unique<streams::TStringEntryCollection>();
  for (const auto& [key, text] : items) entries->Insert({key, text});
  return entries;
}

TEST(StringListWriter, SizesTheMakerAndWritesTheKeysAsChosen) {
  auto entries = Entries({{1, "One"}, {2, "It's"}, {3, "\x03Title"}, {10, ""}});
  TMemoryWriter out;
  WriteStringList(*out, *entries, "Texts", gpDeclarations | gpCode, Names);
  // Init(17, 2) is worked out from the entries. Each text takes its length plus one byte, so 4 + 5
  // + 7 + 1 = 17, and the keys 1 to 3 and 10 form two runs, hence two index records.
  EXPECT_EQ(out.Text(),
            "function MakeTexts: PStrListMaker;\r\n\r\n"
            "function MakeTexts: PStrListMaker;\r\nvar\r\n  Str: PStrListMaker;\r\nbegin\r\n"
            "  Str := New(PStrListMaker, Init(17, 2));\r\n"
            "  with Str^ do begin\r\n"
            "    Put($0001, 'One');\r\n"
            "    Put($0002, 'It''s');\r\n"
            "    Put($0003, ''^C'Title');\r\n"
            "    Put($000A, '');\r\n"
            "  end;\r\n"
            "  MakeTexts := Str;\r\n"
            "end;\r\n\r\n");

  // Key 0 has a help context name and 255 has none, so the names option falls back to hexadecimal
  // for the second. The test above sets no key option and gets hexadecimal too.
  const struct {
    uint16_t Option;
    const char* Line;
  } keyChoices[] = {
      {skHelpCtxNames, "    Put(hcNoContext, '');\r\n    Put($00FF, 'x');\r\n"},
      {skDecimal, "    Put(0, '');\r\n    Put(255, 'x');\r\n"},
      {skHexadecimal, "    Put($0000, '');\r\n    Put($00FF, 'x');\r\n"},
  };
  auto two = Entries({{0, ""}, {255, "x"}});
  for (const auto& c : keyChoices) {
    TMemoryWriter keys;
    // Combining the options with | yields an int, which the cast narrows back to the 16-bit option
    // word.
    WriteStringList(*keys, *two, "K", uint16_t(gpCode | c.Option), Names);
    EXPECT_NE(keys.Text().find(c.Line), std::string::npos) << c.Option << "\n" << keys.Text();
  }
}

TEST(StringListWriter, CountsAnIndexRecordPerRunOfAtMostSixteenKeys) {
  auto run = std::make_unique<streams::TStringEntryCollection>();
  // Seventeen consecutive keys overflow one index record by one: 1 to 16 fill the first and 17
  // starts the second. The texts take 17 * 2 = 34 bytes.
  for (uint16_t k = 1; k <= 17; ++k) run->Insert({k, "s"});
  TMemoryWriter out;
  WriteStringList(*out, *run, "Run", gpCode, Names);
  EXPECT_NE(out.Text().find("Init(34, 2)"), std::string::npos) << out.Text();
}

TEST(SubviewWriter, WritesTheControlAloneAndDeclaresTheVariablesItsCodeUses) {
  tv::TButton ok(tv::TRect(1, 2, 11, 4), "O~K~", tv::cmOk, tv::bfDefault);
  TMemoryWriter button;
  WriteSubview(*button, ok, "OkButton", gpDeclarations | gpCode, Names);
  // A button needs only Control and R, so no other variable may be declared. The function returns
  // a plain PView whatever the control is.
  EXPECT_EQ(button.Text(),
            "function MakeOkButton: PView;\r\n\r\n"
            "function MakeOkButton: PView;\r\nvar\r\n  Control: PView;\r\n  R: TRect;\r\nbegin\r\n"
            "  R.Assign(1, 2, 11, 4);\r\n"
            "  Control := New(PButton, Init(R, 'O~K~', cmOk, bfDefault));\r\n"
            "  MakeOkButton := Control;\r\nend;\r\n\r\n");

  auto colours = std::make_unique<tv::TStringCollection>(10, 2);
  colours->Insert(std::string("Red"));
  // Ownership moves inwards: the list goes to the validator and the validator to the input line,
  // so colours is empty after this.
  tv::TInputLine line(tv::TRect(0, 0, 20, 1), 10,
                      std::make_unique<tv::TStringLookUpValidator>(std::move(colours)));
  TMemoryWriter lookup;
  WriteSubview(*lookup, line, "Colour", gpCode, Names);
  const std::string text = lookup.Text();
  // The validator brings in V and its string list brings in Strs; both must be declared before the
  // body uses them.
  EXPECT_NE(text.find("var\r\n  Control: PView;\r\n  R: TRect;\r\n  V: PValidator;\r\n"
                      "  Strs: PStringCollection;\r\nbegin\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  PInputLine(Control)^.SetValidator(V);\r\n  MakeColour := Control;\r\n"),
            std::string::npos)
      << text;
  // Equal positions mean that the first Insert in the text is the one adding a string to the
  // lookup list.
  EXPECT_EQ(text.find("Insert("), text.find("Insert(NewStr("));  // the control is not inserted
}

}  // namespace
}  // namespace korm::sourcegen
