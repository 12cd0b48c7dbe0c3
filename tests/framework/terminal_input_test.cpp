// The terminal byte parser: key sequences of the common terminals, mouse
// reports, bracketed paste, the escape delay and UTF-8 input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/keys.hpp"
#include "tv/terminal_input.hpp"

namespace tv {
namespace {

std::string Escaped(std::string_view bytes) {
  std::string out;
  // Bytes are taken as unsigned char; as plain char, those from 0x80 up could be negative, count
  // as below 0x20 and print wrongly. ESC followed by 0xC3 comes out as \e\xC3.
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Feeds bytes at time 0 and collects every event, the stalled ones included.
std::vector<TEvent> Decode(TTerminalInput& in, std::string_view bytes) {
  in.Feed(bytes, 0);
  std::vector<TEvent> events;
  TEvent ev;
  while (in.Poll(ev, 1000)) events.push_back(ev);
  return events;
}

// Uses a fresh parser with default settings: UTF-8 input, DEL as the Backspace key and no Linux
// console.
std::vector<TEvent> Decode(std::string_view bytes) {
  TTerminalInput in;
  return Decode(in, bytes);
}

std::vector<uint16_t> KeyCodes(const std::vector<TEvent>& events) {
  std::vector<uint16_t> codes;
  // An event that is not a key press becomes 0xFFFF instead of being left out, so a stray mouse
  // event makes the comparison fail.
  for (const auto& ev : events) codes.push_back(ev.What == evKeyDown ? ev.KeyDown.KeyCode : 0xFFFF);
  return codes;
}

// One byte string and the single key press it must give. Terminal is mostly a label for failure
// messages; only "linux" changes how the parser is set up. ShiftState is the expected result,
// while External is an input given to the parser beforehand.
struct TKeyCase {
  const char* Terminal;
  std::string Bytes;
  uint16_t KeyCode;
  uint8_t ShiftState;
  uint8_t External = 0;  // the Linux console's shift state
};

constexpr uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

// In sequences with a modifier parameter, the number is 1 plus Shift 1, Alt 2 and Ctrl 4: 5 is
// Ctrl, and 6 is Ctrl+Shift, so "\x1b[1;6C" gives kbCtrlRight with C | S. Some combinations have a
// key code of their own, such as kbShiftF1; others, such as Shift+Up, keep the plain code and
// differ only in the shift state. Literals such as "\x1b" "1" are split because a hex escape would
// otherwise take in the digit that follows.
const TKeyCase kKeyCases[] = {
    // xterm
    {"xterm", "\x1bOP", kbF1, 0},
    {"xterm", "\x1b[1;2P", kbShiftF1, S},
    {"xterm", "\x1b[1;5P", kbCtrlF1, C},
    {"xterm", "\x1b[1;3R", kbAltF3, A},
    {"xterm", "\x1b[15~", kbF5, 0},
    {"xterm", "\x1b[21~", kbF10, 0},
    {"xterm", "\x1b[21;2~", kbShiftF10, S},
    {"xterm", "\x1b[21;5~", kbCtrlF10, C},
    {"xterm", "\x1b[21;3~", kbAltF10, A},
    {"xterm", "\x1b[24~", kbF12, 0},
    {"xterm", "\x1b[2~", kbIns, 0},
    {"xterm", "\x1b[2;5~", kbCtrlIns, C},
    {"xterm", "\x1b[2;2~", kbShiftIns, S},
    {"xterm", "\x1b[3;5~", kbCtrlDel, C},
    {"xterm", "\x1b[3;2~", kbShiftDel, S},
    {"xterm", "\x1b[H", kbHome, 0},
    {"xterm", "\x1b[F", kbEnd, 0},
    {"xterm", "\x1b[1;5H", kbCtrlHome, C},
    {"xterm", "\x1b[1;5F", kbCtrlEnd, C},
    {"xterm", "\x1b[5;5~", kbCtrlPgUp, C},
    {"xterm", "\x1b[6;5~", kbCtrlPgDn, C},
    {"xterm", "\x1b[5~", kbPgUp, 0},
    {"xterm", "\x1bOA", kbUp, 0},
    {"xterm", "\x1b[B", kbDown, 0},
    {"xterm", "\x1b[1;2A", kbUp, S},
    {"xterm", "\x1b[1;2C", kbRight, S},
    {"xterm", "\x1b[1;5D", kbCtrlLeft, C},
    {"xterm", "\x1b[1;6C", kbCtrlRight, C | S},
    {"xterm", "\x1b[Z", kbShiftTab, S},
    {"xterm", "\x7f", kbBack, 0},
    {"xterm", "\x08", kbCtrlBack, C},
    {"xterm", "\x1b\x7f", kbAltBack, A},
    {"xterm", "\x1bx", kbAltX, A},
    {"xterm", "\x1bX", kbAltX, A},
    {"xterm",
     "\x1b"
     "1",
     kbAlt1, A},
    {"xterm",
     "\x1b"
     "0",
     kbAlt0, A},
    {"xterm", "\x1b-", kbAltMinus, A},
    {"xterm", "\x1b ", kbAltSpace, A},
    {"xterm", "\x01", kbCtrlA, C},
    {"xterm", "\x1a", kbCtrlZ, C},
    {"xterm", "\r", kbEnter, 0},
    {"xterm", "\t", kbTab, 0},
    {"xterm", "*", kbAsterisk, 0},
    {"xterm", "a", 0x1E61, 0},
    {"xterm", "Q", 0x1051, 0},
    {"xterm", "\x1bOj", kbAsterisk, 0},
    {"xterm", "\x1bOm", kbGrayMinus, 0},
    {"xterm", "\x1bOk", kbGrayPlus, 0},
    {"xterm", "\x1bOM", kbEnter, 0},
    {"xterm", "\x1b[27;5;13~", kbCtrlEnter, C},
    {"xterm", "\x1b[27;3;120~", kbAltX, A},
    {"xterm", "\x1b[27;5;9~", kbCtrlTab, C},
    {"xterm", "\x1b[1;3A", kbAltUp, A},
    // VTE
    {"vte", "\x1bOH", kbHome, 0},
    {"vte", "\x1bOF", kbEnd, 0},
    {"vte", "\x1b[1;3C", kbAltRight, A},
    {"vte", "\x1b[1;3F", kbAltEnd, A},
    {"vte", "\x1b[1;5B", kbCtrlDown, C},
    // kitty keyboard protocol
    {"kitty", "\x1b[27u", kbEsc, 0},
    {"kitty", "\x1b[120;3u", kbAltX, A},
    {"kitty", "\x1b[97;5u", kbCtrlA, C},
    {"kitty", "\x1b[13;5u", kbCtrlEnter, C},
    {"kitty", "\x1b[9;2u", kbShiftTab, S},
    {"kitty", "\x1b[127;5u", kbCtrlBack, C},
    {"kitty", "\x1b[127;3u", kbAltBack, A},
    {"kitty", "\x1b[49;3u", kbAlt1, A},
    {"kitty", "\x1b[57411u", kbAsterisk, 0},
    {"kitty", "\x1b[57414;5u", kbCtrlEnter, C},
    // tmux and screen
    {"tmux", "\x1b[1~", kbHome, 0},
    {"tmux", "\x1b[4~", kbEnd, 0},
    {"tmux", "\x1bOP", kbF1, 0},
    {"tmux", "\x1b[1;3R", kbAltF3, A},
    {"tmux", "\x1b[1;5C", kbCtrlRight, C},
    {"tmux", "\x1b[27;5;13~", kbCtrlEnter, C},
    {"screen", "\x1bOD", kbLeft, 0},
    {"screen", "\x1b[3~", kbDel, 0},
    // Linux console (the shift state comes from the console itself)
    {"linux", "\x1b[[A", kbF1, 0},
    {"linux", "\x1b[[E", kbF5, 0},
    {"linux", "\x1b[[A", kbCtrlF1, C, kbCtrlShift},
    {"linux", "\x1b[17~", kbF6, 0},
    {"linux", "\x1b[25~", kbShiftF3, S},
    {"linux", "\x1b[34~", kbShiftF10, S},
    {"linux", "\x1b[23~", kbShiftF1, S, kbLeftShift},
    {"linux", "\x1b[23~", kbF11, 0},
    {"linux", "\x1b[D", kbCtrlLeft, C, kbCtrlShift},
    {"linux", "\x1b[A", kbUp, S, kbRightShift},
    {"linux", "\x1b[2~", kbShiftIns, S, kbLeftShift},
    {"linux", "\t", kbShiftTab, S, kbLeftShift},
    {"linux", "\r", kbCtrlEnter, C, kbCtrlShift},
    {"linux", "\x1bx", kbAltX, A, kbAltShift},
    // rxvt
    {"rxvt", "\x1b[7~", kbHome, 0},
    {"rxvt", "\x1b[8~", kbEnd, 0},
    {"rxvt", "\x1b[a", kbUp, S},
    {"rxvt", "\x1bOd", kbCtrlLeft, C},
    {"rxvt", "\x1b[3$", kbShiftDel, S},
    {"rxvt", "\x1b[11^", kbCtrlF1, C},
    {"rxvt", "\x1b\x1b[A", kbAltUp, A},
};

TEST(TerminalInput, DecodesKeySequencesOfEachTerminal) {
  for (const auto& c : kKeyCases) {
    // A new parser for each row keeps pending bytes and settings of one case out of the next.
    TTerminalInput in;
    in.SetLinuxConsole(std::string_view(c.Terminal) == "linux");
    // The Linux console sends the same bytes with and without modifiers, so the state must be set
    // before the bytes are decoded: "\x1b[23~" is F11 with state 0 but Shift+F1 with kbLeftShift.
    in.SetExternalShiftState(c.External);
    auto events = Decode(in, c.Bytes);
    SCOPED_TRACE(std::string(c.Terminal) + " \"" + Escaped(c.Bytes) + "\"");
    // Exactly one event also means that no tail of the sequence came through as typed text. The
    // assertion guards the indexing below.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].What, evKeyDown);
    EXPECT_EQ(events[0].KeyDown.KeyCode, c.KeyCode);
    EXPECT_EQ(events[0].KeyDown.ShiftState, c.ShiftState);
    EXPECT_FALSE(events[0].KeyDown.Pasted);
  }
}

TEST(TerminalInput, BackspaceSendingControlHIsPlainBackspace) {
  TTerminalInput in;
  in.SetBackspaceIsDel(false);
  // With this setting byte 0x08 is the Backspace key itself, whereas by default it is
  // Ctrl+Backspace. DEL still counts as Backspace, so both bytes give the same key.
  EXPECT_EQ(KeyCodes(Decode(in, "\x08\x7f")), (std::vector<uint16_t>{kbBack, kbBack}));
}

TEST(TerminalInput, LoneEscWaitsForTheEscapeDelay) {
  TTerminalInput in;
  TEvent ev;
  in.Feed("\x1b", 100);
  EXPECT_FALSE(in.Poll(ev, 110));
  // The default delay is 25 ms: fed at 100, the Esc is due at 125, which leaves 15 ms at 110. The
  // limit is inclusive, as the Poll at exactly 125 succeeds.
  EXPECT_EQ(in.TimeoutMs(110), 15);
  EXPECT_TRUE(in.Poll(ev, 125));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbEsc);
  // With nothing pending there is no deadline, and -1 is what poll() takes as waiting without
  // limit.
  EXPECT_EQ(in.TimeoutMs(125), -1);

  in.SetEscDelay(100);
  in.Feed("\x1b", 200);
  // 60 ms have passed, more than the default delay, so this shows that the new setting is in
  // force; the Esc is due at 200 + 100 = 300.
  EXPECT_FALSE(in.Poll(ev, 260));
  EXPECT_TRUE(in.Poll(ev, 300));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbEsc);
}

TEST(TerminalInput, EscAndAKeyWithinTheDelayIsAltButAfterAPauseIsEscAndTheKey) {
  TTerminalInput in;
  TEvent ev;
  in.Feed("\x1b", 0);
  in.Feed("x", 10);
  ASSERT_TRUE(in.Poll(ev, 10));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbAltX);

  // No Poll between the two reads: the late byte still settles the Esc first.
  in.Feed("\x1b", 100);
  // The gap of 30 ms exceeds the 25 ms delay, while the 10 ms gap above did not.
  in.Feed("x", 130);
  ASSERT_TRUE(in.Poll(ev, 130));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbEsc);
  ASSERT_TRUE(in.Poll(ev, 130));
  // A plain typed x: scan code 0x2D in the high byte, the character 0x78 in the low byte, with no
  // trace of Alt.
  EXPECT_EQ(ev.KeyDown.KeyCode, 0x2D78);
  EXPECT_FALSE(in.Poll(ev, 130));
}

TEST(TerminalInput, SequenceSplitAcrossReadsIsOneKey) {
  TTerminalInput in;
  TEvent ev;
  in.Feed("\x1b[1", 0);
  in.Feed(";5", 5);
  // The bytes so far could still become a key, so they are held back. All pieces arrive within 20
  // ms, before the escape delay can settle them.
  EXPECT_FALSE(in.Poll(ev, 10));
  in.Feed("D", 20);
  ASSERT_TRUE(in.Poll(ev, 20));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbCtrlLeft);
  // Polling long after the delay shows that nothing of the sequence was left in the buffer.
  EXPECT_FALSE(in.Poll(ev, 1000));
}

// When the delay runs out, a prefix that is also a possible key press becomes that key: ESC [ is
// Alt+[. Once parameters or a mouse report have begun, or a UTF-8 character is cut short, the
// bytes are dropped, so "\x1b[1;5" never types 1;5.
TEST(TerminalInput, StalledSequencesSettleWithoutTypedText) {
  struct TCase {
    std::string Bytes;
    std::vector<uint16_t> Keys;
  } cases[] = {
      {"\x1b[", {0x1A00}},  // Alt+[
      {"\x1bO", {kbAltO}},
      {"\x1b\x1b", {kbEsc, kbEsc}},
      {"\x1b\x1b[", {kbEsc, 0x1A00}},
      {"\x1b[1;5", {}},
      {"\x1b[<0;10", {}},
      {"\x1b[M ", {}},
      {"\x1b\xc3", {}},
      {"\xe2\x94", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + Escaped(c.Bytes) + "\"");
    // An empty list demands no events at all, since KeyCodes would turn a mouse event into 0xFFFF.
    EXPECT_EQ(KeyCodes(Decode(c.Bytes)), c.Keys);
  }
}

TEST(TerminalInput, UnknownSequencesNeverBecomeText) {
  const std::string cases[] = {
      "\x1b[99z",                             // unknown final
      "\x1b[?1;2c",                           // device attributes reply
      "\x1b[>41;351;0c",                      // secondary device attributes reply
      "\x1b[?1u",                             // kitty keyboard query reply
      "\x1b[I",                               // focus in
      "\x1b[12;2$y",                          // mode report
      "\x1b[57441u",                          // kitty: a modifier key alone
      "\x1b[97;5:3u",                         // kitty: a key release
      "\x1b[<66;3;3M",                        // sideways wheel
      "\x1b[<128;3;3M",                       // extra mouse button
      "\x1bO~",                               // unknown SS3 key
      "\x1b[201~",                            // paste end without a start
      "\x1b[" + std::string(300, '1') + "m",  // overlong
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE("\"" + Escaped(bytes) + "\"");
    // The b added at the end is a marker: 0x3062 as the only event shows that the sequence was
    // consumed exactly to its end, neither leaking characters nor swallowing the next key.
    EXPECT_EQ(KeyCodes(Decode(bytes + "b")), (std::vector<uint16_t>{0x3062}));
  }
  // An overlong sequence that arrives in pieces is skipped to its end.
  TTerminalInput in;
  in.Feed("\x1b[" + std::string(100, '1'), 0);
  // The second piece goes to the same parser, so it must remember that it is inside a sequence:
  // neither the remaining digits nor the final m may show up, only the b.
  EXPECT_EQ(KeyCodes(Decode(in, std::string(100, '2') + "mb")), (std::vector<uint16_t>{0x3062}));
  // A sequence broken off by a new one: the broken part is dropped.
  EXPECT_EQ(KeyCodes(Decode("\x1b[12\x1b[A")), (std::vector<uint16_t>{kbUp}));
}

TEST(TerminalInput, SgrMouseReportsTrackPressDragReleaseAndWheel) {
  TTerminalInput in;
  // A report is button code, column and row, the last two counted from one, so 11;6 is {10, 5}. A
  // final M is a press or motion and m a release. Motion adds 32 to the code, so 32 is a drag with
  // the left button and 35 is motion with none; 64 and 65 are the wheel.
  auto events = Decode(in,
                       "\x1b[<0;11;6M"   // left press at 10,5
                       "\x1b[<32;13;7M"  // drag
                       "\x1b[<2;13;7M"   // right press while left is held
                       "\x1b[<0;13;7m"   // left release
                       "\x1b[<2;13;7m"   // right release
                       "\x1b[<1;1;1M"    // middle press
                       "\x1b[<1;1;1m"
                       "\x1b[<64;5;4M"    // wheel up
                       "\x1b[<65;5;4M"    // wheel down
                       "\x1b[<35;9;9M");  // motion without a button
  // Buttons is the set held after the event, which the parser has to track across reports:
  // releasing left while right is down leaves mbRightButton. A wheel step is an evMouseDown with
  // no button set and its direction in Wheel, and has no matching evMouseUp.
  struct TExpect {
    uint16_t What;
    int X, Y;
    uint8_t Buttons, Wheel;
  } expect[] = {
      {evMouseDown, 10, 5, mbLeftButton, mwNone},
      {evMouseMove, 12, 6, mbLeftButton, mwNone},
      {evMouseDown, 12, 6, mbLeftButton | mbRightButton, mwNone},
      {evMouseUp, 12, 6, mbRightButton, mwNone},
      {evMouseUp, 12, 6, 0, mwNone},
      {evMouseDown, 0, 0, mbMiddleButton, mwNone},
      {evMouseUp, 0, 0, 0, mwNone},
      {evMouseDown, 4, 3, 0, mwUp},
      {evMouseDown, 4, 3, 0, mwDown},
      {evMouseMove, 8, 8, 0, mwNone},
  };
  // Stops here on a wrong count, since the loop indexes expect by the position of the event.
  ASSERT_EQ(events.size(), std::size(expect));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(events[i].What, expect[i].What);
    EXPECT_EQ(events[i].Mouse.Where, (TPoint{int16_t(expect[i].X), int16_t(expect[i].Y)}));
    EXPECT_EQ(events[i].Mouse.Buttons, expect[i].Buttons);
    EXPECT_EQ(events[i].Mouse.Wheel, expect[i].Wheel);
  }
}

TEST(TerminalInput, X10AndUrxvtMouseReports) {
  // X10 reports carry three raw bytes, each with 32 added, and coordinates count from one, hence
  // 33. Column 200 becomes byte 233, which would start a multibyte character in UTF-8, so the
  // parser must take these bytes before any text decoding.
  auto x10 = [](int b, int x, int y) {
    return std::string("\x1b[M") + char(32 + b) + char(33 + x) + char(33 + y);
  };
  // Code 3 is a release that does not say which button, so it clears them all. The last report is
  // the urxvt form, with decimal numbers but still 32 added to the button: 32;3;4 is a left press
  // at {2, 3}.
  auto events = Decode(x10(0, 10, 5) + x10(32, 11, 5) + x10(3, 11, 5) + x10(64, 2, 2) +
                       x10(2, 200, 2) + "\x1b[32;3;4M");
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].What, evMouseDown);
  EXPECT_EQ(events[0].Mouse.Where, (TPoint{10, 5}));
  EXPECT_EQ(events[0].Mouse.Buttons, mbLeftButton);
  EXPECT_EQ(events[1].What, evMouseMove);
  EXPECT_EQ(events[1].Mouse.Where, (TPoint{11, 5}));
  EXPECT_EQ(events[2].What, evMouseUp);
  EXPECT_EQ(events[2].Mouse.Buttons, 0);
  EXPECT_EQ(events[3].Mouse.Wheel, mwUp);
  EXPECT_EQ(events[4].Mouse.Buttons, mbRightButton);
  EXPECT_EQ(events[4].Mouse.Where, (TPoint{200, 2}));
  EXPECT_EQ(events[5].What, evMouseDown);
  EXPECT_EQ(events[5].Mouse.Where, (TPoint{2, 3}));
  // No release came after the right press in the report before, so both buttons count as held.
  EXPECT_EQ(events[5].Mouse.Buttons, mbRightButton | mbLeftButton);
}

TEST(TerminalInput, BracketedPasteIsTextOnly) {
  // Inside the markers an escape sequence has no meaning: "\x1b[A" must give the characters [ and
  // A, not the Up key. The pair \r\n is one Enter, not two.
  auto events = Decode("\x1b[200~hi\r\nx*\x01\x1bq\t\xc3\xa9\xe2\x82\xac\x1b[A\x1b[201~z");
  // h i Enter x * (Ctrl+A, ESC dropped) q Tab é (euro dropped) [ A, then a typed z
  std::vector<uint16_t> expect = {0x2368, 0x1769, kbEnter, 0x2D78, 0x092A, 0x1071,
                                  kbTab,  0x0082, 0x1A5B,  0x1E41, 0x2C7A};
  EXPECT_EQ(KeyCodes(events), expect);
  // Also guards events.back() below, which must not be called on an empty vector.
  ASSERT_EQ(events.size(), expect.size());
  for (size_t i = 0; i + 1 < events.size(); ++i) EXPECT_TRUE(events[i].KeyDown.Pasted) << i;
  EXPECT_FALSE(events.back().KeyDown.Pasted);
}

TEST(TerminalInput, PasteSurvivesReadsSplitInsideTheMarkersAndCharacters) {
  TTerminalInput in;
  std::vector<TEvent> events;
  // The splits fall between \r and \n, inside the two bytes of é and twice inside the end marker.
  // The parser therefore has to remember across reads that an Enter was just sent, or the \n would
  // add a second one.
  const char* parts[] = {"\x1b[200~a\r", "\n\xc3", "\xa9\x1b[2", "01", "~c"};
  int64_t t = 0;
  for (const char* p : parts) {
    in.Feed(p, t += 100);  // long pauses: a paste never settles on the escape delay
    TEvent ev;
    while (in.Poll(ev, t + 50)) events.push_back(ev);
  }
  EXPECT_EQ(KeyCodes(events), (std::vector<uint16_t>{0x1E61, kbEnter, 0x0082, 0x2E63}));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(events[2].KeyDown.Pasted);
  // The c follows the completed end marker in the same read, so it must already count as typed.
  EXPECT_FALSE(events[3].KeyDown.Pasted);
}

// For these characters the high byte of the key code, the scan code, is 0 and the low byte is the
// code page 437 character: bytes C3 A9 are U+00E9, which is 0x82 there. Characters that have a
// key, such as the ( after the broken C3, keep their scan code.
TEST(TerminalInput, Utf8InputMapsToCodePage437) {
  struct TCase {
    std::string Bytes;
    std::vector<uint16_t> Keys;
  } cases[] = {
      {"\xc3\xa9", {0x0082}},      // é
      {"\xc3\xbc", {0x0081}},      // ü
      {"\xe2\x94\x82", {0x00B3}},  // │
      {"\xcf\x80", {0x00E3}},      // π
      {"\xe2\x99\xa5", {0x0003}},  // ♥
      {"\xe2\x82\xac", {}},        // € has no form
      {"\xf0\x9f\x98\x80", {}},    // nor have emoji
      {"\xff\xc3(", {0x0A28}},     // invalid bytes are dropped
      {"\xed\xa0\x80", {}},        // an encoded surrogate
      {"\x1b\xc3\xa9", {0x0082}},  // Alt with a character that has no Alt code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + Escaped(c.Bytes) + "\"");
    EXPECT_EQ(KeyCodes(Decode(c.Bytes)), c.Keys);
  }

  TTerminalInput in;
  TEvent ev;
  // The first half of é must wait for the second instead of being dropped as invalid; 10 ms is
  // within the escape delay.
  in.Feed("\xc3", 0);
  in.Feed("\xa9", 10);
  ASSERT_TRUE(in.Poll(ev, 10));
  EXPECT_EQ(ev.KeyDown.KeyCode, 0x0082);

  TTerminalInput latin1;
  // One entry for each byte from 0x80 to 0xFF, indexed by the byte minus 0x80; -1 means no
  // character. Only 0xE9 is mapped here, so 0xA4 gives no event.
  std::array<int16_t, 128> map;
  map.fill(-1);
  map[0xE9 - 0x80] = 0x82;
  latin1.SetSingleByteCharset(map);
  EXPECT_EQ(KeyCodes(Decode(latin1, "\xe9\xa4")), (std::vector<uint16_t>{0x0082}));
}

TEST(TerminalInput, KeyStringsOfTheTerminalDescriptionComeFirst) {
  TTerminalInput in;
  in.AddKeyString("\x1b[[1", TNamedKey::F12, 0);
  in.AddKeyString("\x1b[A", TNamedKey::Down, tmShift);  // overrides the built-in Up
  TEvent ev;
  // Still only a prefix of the added string, so Poll must wait for more bytes. The next read then
  // completes this key and brings a whole second one.
  in.Feed("\x1b[[", 0);
  EXPECT_FALSE(in.Poll(ev, 10));
  in.Feed("1\x1b[A", 10);
  ASSERT_TRUE(in.Poll(ev, 10));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbF12);
  ASSERT_TRUE(in.Poll(ev, 10));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbDown);
  // The tmShift given with the string is reported as the left Shift key; the key code stays plain
  // kbDown.
  EXPECT_EQ(ev.KeyDown.ShiftState, kbLeftShift);

  // The string was added without modifiers, so the Ctrl in kbCtrlF12 comes from the external state
  // alone.
  in.SetExternalShiftState(kbCtrlShift);
  in.Feed("\x1b[[1", 20);
  ASSERT_TRUE(in.Poll(ev, 20));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbCtrlF12);
}

TEST(TerminalInput, CodePage437TableRoundTrips) {
  // Starts at 1 because code 0 maps to a space, which converts back to 0x20. The counter is an int
  // since a uint8_t could never reach 256. The round trip also shows that no two of these codes
  // share a Unicode character.
  for (int c = 1; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(uint8_t(c))), c);
  }
  EXPECT_EQ(Cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

}  // namespace
}  // namespace tv
