// Decoding of terminal input: keys, mouse reports and bracketed paste, into the
// key codes and events of the original keyboard and mouse.
#include "tv/terminal_input.hpp"

#include <algorithm>

#include "tv/keys.hpp"

namespace tv {

namespace {

constexpr char kEsc = '\x1B';
constexpr std::string_view kPasteEnd = "\x1B[201~";
// A control sequence longer than this is garbage; the rest of it is skipped.
constexpr size_t kMaxSequence = 64;

// Scan codes of the US keyboard for the printable ASCII characters (0x20-0x7E).
constexpr uint8_t kScan[0x60] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x00,  // xyz{|}~
};

// Gives 0 for characters outside the table, which callers use as "no scan code".
uint8_t ScanOf(char32_t c) {
  return c >= 0x20 && c < 0x7F ? kScan[c - 0x20] : 0;
}

bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The Alt code of a character key, 0 when the keyboard has none.
uint16_t AltCodeOf(char32_t c) {
  static constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
  // For these keys the Alt code is the scan code with a zero low byte: 'a' has scan code 0x1E and
  // gives 0x1E00.
  if (IsLetter(c) || c == '[' || c == ']' || c == '{' || c == '}' || c == ';' || c == ':' ||
      c == '\'' || c == '"' || c == '`' || c == '~' || c == '\\' || c == '|' || c == ',' ||
      c == '<' || c == '.' || c == '>' || c == '/' || c == '?')
    return uint16_t(ScanOf(c) << 8);
  // The position in the string is the digit on the same key: '#' is found at 3 and becomes '3'.
  // The range check keeps a wide character from being cut down to a matching byte.
  size_t shifted = c < 0x80 ? kShiftedDigits.find(char(c)) : std::string_view::npos;
  if (shifted != std::string_view::npos) c = char32_t('0' + shifted);
  if (c == '0') return kbAlt0;
  // Relies on kbAlt1 to kbAlt9 lying 0x100 apart.
  if (c >= '1' && c <= '9') return uint16_t(kbAlt1 + (c - '1') * 0x100);
  if (c == '-' || c == '_') return kbAltMinus;
  if (c == '=' || c == '+') return kbAltEqual;
  if (c == ' ') return kbAltSpace;
  return 0;
}

struct TKeyCodes {
  uint16_t Plain, Shift, Ctrl, Alt;
};

// The rows must stand in the order of TNamedKey, whose value is the index. Where Plain and Shift
// are equal, ShiftState alone tells them apart.
constexpr TKeyCodes kNamedCodes[] = {
    {kbUp, kbUp, kbCtrlUp, kbAltUp},          {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},  {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},  {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},  {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns}, {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},     {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},     {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},     {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},     {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},     {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab}, {kbEnter, kbEnter, kbCtrlEnter, kbAltEnter},
    {kbBack, kbBack, kbCtrlBack, kbAltBack},  {kbEsc, kbEsc, kbEsc, kbAltEsc},
};

// n counts from 1; F1 to F12 must be consecutive in TNamedKey.
TNamedKey FKey(int n) {
  return TNamedKey(int(TNamedKey::F1) + n - 1);
}

uint8_t ShiftBits(uint8_t mods) {
  return uint8_t(((mods & tmShift) ? kbLeftShift : 0) | ((mods & tmCtrl) ? kbCtrlShift : 0) |
                 ((mods & tmAlt) ? kbAltShift : 0));
}

// The length of the UTF-8 character at b[i]: 0 when it is incomplete, -1 when
// the byte at b[i] cannot start a character.
int DecodeUtf8(std::string_view b, size_t i, char32_t& cp) {
  uint8_t lead = uint8_t(b[i]);
  // 0xC0, 0xC1 and bytes above 0xF4 are refused at once: they could only begin overlong forms or
  // values beyond 0x10FFFF.
  int len = lead >= 0xC2 && lead <= 0xDF   ? 2
            : lead >= 0xE0 && lead <= 0xEF ? 3
            : lead >= 0xF0 && lead <= 0xF4 ? 4
                                           : -1;
  if (len < 0) return -1;
  // Keeps the payload bits of the lead byte: for length 2 the mask is 0xFF >> 3 = 0x1F, for length
  // 3 it is 0x0F.
  cp = lead & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) {
    if (i + k >= b.size()) return 0;
    uint8_t c = uint8_t(b[i + k]);
    if ((c & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past the end of Unicode have the right shape and show
  // only in the result: E0 80 80 decodes to 0.
  if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return -1;
  return len;
}

// Parameters of a control sequence: numbers separated by ';', each with
// sub-parameters separated by ':'. A missing number is -1.
struct TParams {
  char Private = 0;  // a leading '<', '=', '>' or '?'
  std::vector<std::vector<int>> List;

  // "<0;10;5" gives Private '<' and the numbers 0, 10 and 5; "97;5:3" gives 97 and then 5 with the
  // sub-parameter 3. An empty text leaves List empty.
  explicit TParams(std::string_view s) {
    if (!s.empty() && s[0] >= '<' && s[0] <= '?') {
      Private = s[0];
      s.remove_prefix(1);
    }
    if (s.empty()) return;
    // Starting with -1 marks a number that has no digits, so in ";5" the first one reads as
    // missing and not as 0.
    List.emplace_back(1, -1);
    for (char c : s) {
      if (c == ';') {
        List.emplace_back(1, -1);
      } else if (c == ':') {
        List.back().push_back(-1);
      } else if (c >= '0' && c <= '9') {
        int& v = List.back().back();
        // The cap leaves room for one more multiplication by ten, so a long run of digits cannot
        // overflow an int.
        v = v < 0 ? c - '0' : std::min(v * 10 + (c - '0'), 1000000);
      }
    }
  }
  // Positions that were not sent also read as -1, so callers need not check the count.
  int Get(size_t k, size_t sub = 0) const {
    return k < List.size() && sub < List[k].size() ? List[k][sub] : -1;
  }
};

}  // namespace

TEvent MakeKeyEvent(TNamedKey key, uint8_t modifiers) {
  const TKeyCodes& codes = kNamedCodes[size_t(key)];
  TEvent ev;
  ev.What = evKeyDown;
  // One code has to stand for a combination: Alt goes before Ctrl and Ctrl before Shift.
  // Ctrl+Shift+F5 gets kbCtrlF5, and ShiftState keeps both bits.
  ev.KeyDown.KeyCode = (modifiers & tmAlt)     ? codes.Alt
                       : (modifiers & tmCtrl)  ? codes.Ctrl
                       : (modifiers & tmShift) ? codes.Shift
                                               : codes.Plain;
  ev.KeyDown.ShiftState = ShiftBits(modifiers);
  return ev;
}

TTerminalInput::TTerminalInput(int escDelayMs) : EscDelayMs(std::max(escDelayMs, 0)) {}

// From here on bytes above 0x7F go through the map and are not read as UTF-8.
void TTerminalInput::SetSingleByteCharset(const std::array<int16_t, 128>& map) {
  SingleByte = true;
  HighMap = map;
}

void TTerminalInput::AddKeyString(std::string_view bytes, TNamedKey key, uint8_t modifiers) {
  // The table is consulted only for input that starts with ESC, and a bare ESC as an entry would
  // match at the start of every sequence.
  if (bytes.size() < 2 || bytes[0] != kEsc) return;
  for (auto& k : KeyStrings)
    if (k.Bytes == bytes) return;  // the first description of a string wins
  KeyStrings.push_back({std::string(bytes), key, modifiers});
}

void TTerminalInput::Feed(std::string_view bytes, int64_t nowMs) {
  // Bytes that waited past the delay belong to an earlier key.
  if (!Buf.empty() && !Pasting && nowMs - LastByteMs >= EscDelayMs) Decode(true);
  // The old bytes had to be settled first: with a delay of 25, an Esc followed 40 ms later by '['
  // is two keys and not Alt+[.
  Buf.append(bytes);
  LastByteMs = nowMs;
  Decode(false);
}

// Makes the same check as Feed for the case that nothing more arrives; this is how a lone Esc gets
// out.
bool TTerminalInput::Poll(TEvent& ev, int64_t nowMs) {
  if (Ready.empty() && !Buf.empty() && !Pasting && nowMs - LastByteMs >= EscDelayMs) Decode(true);
  if (Ready.empty()) return false;
  ev = Ready.front();
  Ready.pop_front();
  return true;
}

// 0 means an event is ready, -1 that time alone will change nothing, as in a paste, which waits
// for its end marker. Otherwise it is the rest of the delay: 25 with 10 ms gone gives 15.
int TTerminalInput::TimeoutMs(int64_t nowMs) const {
  if (!Ready.empty()) return 0;
  if (Buf.empty() || Pasting) return -1;
  int64_t left = EscDelayMs - (nowMs - LastByteMs);
  return left <= 0 ? 0 : int(left);
}

// Takes items off the front of Buf until one is incomplete; that one stays for the next Feed. With
// settle no more bytes are expected, so an incomplete item is resolved as it stands.
void TTerminalInput::Decode(bool settle) {
  size_t pos = 0;
  while (pos < Buf.size()) {
    std::string_view b(Buf.data() + pos, Buf.size() - pos);
    bool needMore = false;
    size_t n;
    if (Discarding) {
      // This may return 0 after ending the skip; the next round then decodes the same byte as
      // ordinary input.
      n = SkipDiscarded(b);
      if (n == 0 && Discarding) break;
      pos += n;
      continue;
    }
    // Pasting is looked at for each item, since a start or end marker may stand in the middle of
    // the buffer.
    n = Pasting ? DecodePaste(b, needMore) : DecodeItem(b, settle, needMore);
    // Stopping on 0 keeps a decoder that made no progress from looping forever.
    if (needMore || n == 0) break;
    pos += n;
  }
  // Erased once at the end, because b and the views cut from it point into Buf.
  Buf.erase(0, pos);
}

size_t TTerminalInput::SkipDiscarded(std::string_view b) {
  size_t i = 0;
  while (i < b.size() && uint8_t(b[i]) >= 0x20 && uint8_t(b[i]) <= 0x3F) ++i;
  if (i < b.size()) {
    Discarding = false;
    // The final byte belongs to the garbage and goes with it. Another byte, such as an ESC, starts
    // something new and is left in place.
    if (uint8_t(b[i]) >= 0x40 && uint8_t(b[i]) <= 0x7E) ++i;  // the final byte
  }
  return i;
}

size_t TTerminalInput::DecodeItem(std::string_view b, bool settle, bool& needMore) {
  if (b[0] == kEsc) {
    // The terminal's own key strings go first; the general decoding takes what they do not know.
    size_t n = MatchKeyString(b, settle, needMore);
    if (n > 0 || needMore) return n;
    return DecodeEscape(b, settle, needMore);
  }
  return DecodeChar(b, ExternalMods(), settle, needMore);
}

// The longest string that b starts with wins. A string b has only begun to spell matters when none
// is complete: it asks for more bytes, unless settle says that none will come.
size_t TTerminalInput::MatchKeyString(std::string_view b, bool settle, bool& needMore) {
  const TKeyString* best = nullptr;
  bool prefix = false;
  for (const auto& k : KeyStrings) {
    if (b.starts_with(k.Bytes)) {
      if (!best || k.Bytes.size() > best->Bytes.size()) best = &k;
    } else if (b.size() < k.Bytes.size() && std::string_view(k.Bytes).starts_with(b)) {
      prefix = true;
    }
  }
  if (best) {
    // A description cannot tell the keys held on the console, so the external state is added.
    EmitNamed(best->Key, uint8_t(best->Modifiers | ExternalMods()));
    return best->Bytes.size();
  }
  if (prefix && !settle) needMore = true;
  return 0;
}

size_t TTerminalInput::DecodeEscape(std::string_view b, bool settle, bool& needMore) {
  // A single ESC is either the Esc key or the start of a sequence; only the delay can tell.
  if (b.size() == 1) {
    if (!settle) {
      needMore = true;
      return 0;
    }
    EmitNamed(TNamedKey::Esc, ExternalMods());
    return 1;
  }
  if (b[1] == '[') return DecodeCsi(b, 2, 0, settle, needMore);
  if (b[1] == 'O') return DecodeSs3(b, 2, 0, settle, needMore);
  if (b[1] == kEsc) {
    // ESC ESC [ ... is Alt with a key sequence (rxvt); other doubled ESCs are
    // two Esc keys.
    if (b.size() == 2 && !settle) {
      needMore = true;
      return 0;
    }
    // ESC ESC [ A goes on as a sequence starting at 3 and comes out as Alt+Up.
    if (b.size() > 3 && (b[2] == '[' || b[2] == 'O')) {
      return b[2] == '[' ? DecodeCsi(b, 3, tmAlt, settle, needMore)
                         : DecodeSs3(b, 3, tmAlt, settle, needMore);
    }
    if (b.size() == 3 && (b[2] == '[' || b[2] == 'O') && !settle) {
      needMore = true;
      return 0;
    }
    // Takes one byte only; the second ESC stays and begins the next item.
    EmitNamed(TNamedKey::Esc, ExternalMods());
    return 1;
  }
  // ESC before another character means Alt with it. While a UTF-8 character is incomplete the
  // count is 0, so the ESC stays in the buffer with it.
  size_t n = DecodeChar(b.substr(1), uint8_t(ExternalMods() | tmAlt), settle, needMore);
  return needMore ? 0 : 1 + n;
}

size_t TTerminalInput::DecodeChar(std::string_view b, uint8_t mods, bool settle, bool& needMore) {
  uint8_t c = uint8_t(b[0]);
  if (c < 0x80) {
    EmitCodepoint(c, mods);
    return 1;
  }
  if (SingleByte) {
    // A byte without a code page 437 form is consumed and gives no event.
    if (HighMap[c - 0x80] >= 0) EmitCp437(uint8_t(HighMap[c - 0x80]), mods);
    return 1;
  }
  char32_t cp = 0;
  int len = DecodeUtf8(b, 0, cp);
  // Dropping one byte lets the decoder find its place again at the next one.
  if (len < 0) return 1;  // not UTF-8: dropped
  if (len == 0) {
    if (settle) return b.size();  // a character cut short: dropped
    needMore = true;
    return 0;
  }
  EmitCodepoint(cp, mods);
  return size_t(len);
}

// start is where the parameters begin: 2 normally, 3 after a doubled ESC. The counts returned are
// taken from the front of b, so they include the prefix.
size_t TTerminalInput::DecodeCsi(std::string_view b, size_t start, uint8_t altMods, bool settle,
                                 bool& needMore) {
  // Before the delay it waits; after it, a bare ESC [ turns out to be Alt+[ and a longer piece is
  // thrown away.
  auto incomplete = [&]() -> size_t {
    if (!settle) {
      needMore = true;
      return 0;
    }
    if (b.size() == start && altMods == 0) {
      EmitCodepoint('[', uint8_t(ExternalMods() | tmAlt));  // Alt+[
      return start;
    }
    return b.size();  // a sequence cut short: dropped
  };
  size_t i = start;
  if (i >= b.size()) return incomplete();

  if (b[i] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (i + 1 >= b.size()) return incomplete();
    char f = b[i + 1];
    if (f >= 'A' && f <= 'E') EmitNamed(FKey(f - 'A' + 1), uint8_t(ExternalMods() | altMods));
    return i + 2;
  }
  if (b[i] == 'M') {  // X10 mouse report: ESC [ M button column row, each + 32
    if (i + 3 >= b.size()) return incomplete();
    // Columns and rows count from 1 on top of the 32, hence 33: the bytes 32, 33, 33 are button 0
    // at 0,0.
    EmitMouse(uint8_t(b[i + 1]) - 32, uint8_t(b[i + 2]) - 33, uint8_t(b[i + 3]) - 33, false);
    return i + 4;
  }

  size_t p = i;
  while (p < b.size() && uint8_t(b[p]) >= 0x30 && uint8_t(b[p]) <= 0x3F) ++p;
  // rxvt ends its Shift-modified keys with '$', an intermediate byte elsewhere.
  if (p < b.size() && b[p] == '$' && p > i &&
      b.substr(i, p - i).find_first_not_of("0123456789") == std::string_view::npos) {
    // So "5$" is Shift+PgUp. Text with a '?' or ';' before the '$' fails the digit test and takes
    // the general way below.
    InterpretCsi(b.substr(i, p - i), {}, '$', altMods);
    return p + 1;
  }
  size_t q = p;
  while (q < b.size() && uint8_t(b[q]) >= 0x20 && uint8_t(b[q]) <= 0x2F) ++q;
  if (q >= b.size()) {
    if (q - start > kMaxSequence) {
      // The bytes so far are consumed here, and Decode skips the ones still to come up to the
      // final byte.
      Discarding = true;
      return q;
    }
    return incomplete();
  }
  uint8_t f = uint8_t(b[q]);
  // In ESC [ 1 ESC [ A the first three bytes are dropped and the rest still gives Up.
  if (f < 0x40 || f > 0x7E) return q;  // broken off by a stray byte, decoded on its own
  InterpretCsi(b.substr(i, p - i), b.substr(p, q - p), char(f), altMods);
  return q + 1;
}

void TTerminalInput::InterpretCsi(std::string_view paramText, std::string_view intermediates,
                                  char final, uint8_t altMods) {
  TParams params(paramText);
  uint8_t ext = ExternalMods();
  // The modifier parameter at position k, or the keyboard's own state.
  auto mods = [&](size_t k) -> uint8_t {
    // The parameter is one more than the modifier bits: 2 is Shift, 5 is Ctrl. The mask drops bits
    // the program has no use for. A missing or zero parameter falls back to the external state.
    int m = params.Get(k);
    return uint8_t((m >= 1 ? (m - 1) & (tmShift | tmAlt | tmCtrl) : ext) | altMods);
  };

  if (params.Private == '<') {  // SGR mouse report
    // Coordinates count from 1 here and from 0 in events: "<0;10;5M" is the left button pressed at
    // 9,4.
    if ((final == 'M' || final == 'm') && params.List.size() >= 3)
      EmitMouse(params.Get(0), params.Get(1) - 1, params.Get(2) - 1, final == 'm');
    return;
  }
  if (params.Private != 0 || !intermediates.empty()) return;  // replies to queries

  switch (final) {
    // The modifiers of the letter forms are the second number: "1;5A" is Ctrl+Up, and a plain "A"
    // has none.
    case 'A':
      EmitNamed(TNamedKey::Up, mods(1));
      return;
    case 'B':
      EmitNamed(TNamedKey::Down, mods(1));
      return;
    case 'C':
      EmitNamed(TNamedKey::Right, mods(1));
      return;
    case 'D':
      EmitNamed(TNamedKey::Left, mods(1));
      return;
    case 'H':
      EmitNamed(TNamedKey::Home, mods(1));
      return;
    case 'F':
      EmitNamed(TNamedKey::End, mods(1));
      return;
    case 'P':
      EmitNamed(TNamedKey::F1, mods(1));
      return;
    case 'Q':
      EmitNamed(TNamedKey::F2, mods(1));
      return;
    case 'R':
      EmitNamed(TNamedKey::F3, mods(1));
      return;
    case 'S':
      EmitNamed(TNamedKey::F4, mods(1));
      return;
    case 'Z':
      // The sequence itself means Shift+Tab, so Shift is added even when no modifier is sent.
      EmitNamed(TNamedKey::Tab, uint8_t(mods(1) | tmShift));
      return;
    // rxvt: Shift+arrows
    case 'a':
      // The lower-case letter already says Shift, so no parameter is read.
      EmitNamed(TNamedKey::Up, uint8_t(tmShift | altMods));
      return;
    case 'b':
      EmitNamed(TNamedKey::Down, uint8_t(tmShift | altMods));
      return;
    case 'c':
      EmitNamed(TNamedKey::Right, uint8_t(tmShift | altMods));
      return;
    case 'd':
      EmitNamed(TNamedKey::Left, uint8_t(tmShift | altMods));
      return;
    case 'u': {  // kitty: CSI code ; modifiers:event u
      // The event type is a sub-parameter: "97;5:3" is Ctrl+A let go and is dropped, while a press
      // or a repeat goes on.
      if (params.Get(0) < 0 || params.Get(1, 1) == 3) return;  // key releases are not keys
      EmitCodepoint(char32_t(params.Get(0)), mods(1));
      return;
    }
    case 'M':  // urxvt mouse report: CSI button+32 ; column ; row M
      // The button has 32 added as in the X10 form, but the coordinates are decimal numbers
      // counted from 1.
      if (params.List.size() >= 3)
        EmitMouse(params.Get(0) - 32, params.Get(1) - 1, params.Get(2) - 1, false);
      return;
    case '~':
    case '^':
    case '$':
    case '@':
      // These four finals name the key by number, which the table below resolves.
      break;
    default:
      return;  // focus reports, keypad 5 and the like
  }

  int n = params.Get(0);
  uint8_t m;
  if (final == '~') {
    m = mods(1);
  } else {  // rxvt: '^' Ctrl, '$' Shift, '@' Ctrl+Shift
    // The final byte gives the modifiers, so a modifier parameter is not read: "5^" is Ctrl+PgUp.
    m = uint8_t((final == '^' ? tmCtrl : final == '$' ? tmShift : tmCtrl | tmShift) | altMods);
  }
  if (final == '~' && n == 27) {  // modifyOtherKeys: CSI 27 ; modifiers ; code ~
    // "27;5;105~" is Ctrl with code 105, 'i', and so can be told from Tab, which as a plain byte
    // looks the same.
    if (params.Get(2) >= 0) EmitCodepoint(char32_t(params.Get(2)), mods(1));
    return;
  }
  if (final == '~' && n == 200) {
    // From the next byte on Decode hands the input to DecodePaste, until the end marker clears
    // this.
    Pasting = true;
    PasteAfterCr = false;
    return;
  }
  switch (n) {
    case 1:
    case 7:
      EmitNamed(TNamedKey::Home, m);
      return;
    case 2:
      EmitNamed(TNamedKey::Ins, m);
      return;
    case 3:
      EmitNamed(TNamedKey::Del, m);
      return;
    case 4:
    case 8:
      EmitNamed(TNamedKey::End, m);
      return;
    case 5:
      EmitNamed(TNamedKey::PgUp, m);
      return;
    case 6:
      EmitNamed(TNamedKey::PgDn, m);
      return;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // The numbers have gaps at 16 and 22, so the offset grows by one after each: 15 - 10 is F5,
      // 17 - 11 is F6 and 23 - 12 is F11.
      EmitNamed(FKey(n - 10), m);
      return;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      EmitNamed(FKey(n - 11), m);
      return;
    case 23:
    case 24:
      // The Linux console sends these for Shift+F1/F2 as well as for F11/F12.
      if (LinuxConsole && (m & tmShift))
        EmitNamed(FKey(n - 22), m);
      else
        EmitNamed(FKey(n - 12), m);
      return;
    // F13-F20 of the Linux console and rxvt: Shift+F3..F10
    case 25:
    case 26:
      // 25 - 22 = 3, which is Shift+F3. The gaps at 27 and 30 raise the offset again, so 28 gives
      // F5 and 31 gives F7.
      EmitNamed(FKey(n - 22), uint8_t(m | tmShift));
      return;
    case 28:
    case 29:
      EmitNamed(FKey(n - 23), uint8_t(m | tmShift));
      return;
    case 31:
    case 32:
    case 33:
    case 34:
      EmitNamed(FKey(n - 24), uint8_t(m | tmShift));
      return;
    default:
      return;
  }
}

// Reads ESC O, up to two digits of modifiers and one letter: ESC O 5 P is Ctrl+F1. It returns the
// bytes used from the front of b, as DecodeCsi does.
size_t TTerminalInput::DecodeSs3(std::string_view b, size_t start, uint8_t altMods, bool settle,
                                 bool& needMore) {
  size_t i = start;
  while (i < b.size() && i < start + 2 && b[i] >= '0' && b[i] <= '9') ++i;
  if (i >= b.size()) {
    if (!settle) {
      needMore = true;
      return 0;
    }
    // Nothing followed ESC O within the delay, so it was a typed Alt+O; with digits after it, it
    // is a broken sequence and dropped.
    if (b.size() == start && altMods == 0) {
      EmitCodepoint('O', uint8_t(ExternalMods() | tmAlt));  // Alt+O
      return start;
    }
    return b.size();
  }
  uint8_t m = ExternalMods();
  if (i > start) {
    int v = 0;
    for (size_t k = start; k < i; ++k) v = v * 10 + (b[k] - '0');
    // The same coding as in a control sequence, one more than the bits. It replaces the external
    // state, and the Alt of a doubled ESC is added afterwards.
    if (v >= 1) m = uint8_t((v - 1) & (tmShift | tmAlt | tmCtrl));
  }
  m |= altMods;
  char f = b[i];
  switch (f) {
    case 'A':
      EmitNamed(TNamedKey::Up, m);
      break;
    case 'B':
      EmitNamed(TNamedKey::Down, m);
      break;
    case 'C':
      EmitNamed(TNamedKey::Right, m);
      break;
    case 'D':
      EmitNamed(TNamedKey::Left, m);
      break;
    case 'H':
      EmitNamed(TNamedKey::Home, m);
      break;
    case 'F':
      EmitNamed(TNamedKey::End, m);
      break;
    case 'P':
      EmitNamed(TNamedKey::F1, m);
      break;
    case 'Q':
      EmitNamed(TNamedKey::F2, m);
      break;
    case 'R':
      EmitNamed(TNamedKey::F3, m);
      break;
    case 'S':
      EmitNamed(TNamedKey::F4, m);
      break;
    // rxvt: Ctrl+arrows
    case 'a':
      EmitNamed(TNamedKey::Up, uint8_t(m | tmCtrl));
      break;
    case 'b':
      EmitNamed(TNamedKey::Down, uint8_t(m | tmCtrl));
      break;
    case 'c':
      EmitNamed(TNamedKey::Right, uint8_t(m | tmCtrl));
      break;
    case 'd':
      EmitNamed(TNamedKey::Left, uint8_t(m | tmCtrl));
      break;
    // the keypad in application mode
    case 'M':
      EmitNamed(TNamedKey::Enter, m);
      break;
    case 'I':
      EmitNamed(TNamedKey::Tab, m);
      break;
    case 'j':
      EmitKeypad('*', m);
      break;
    case 'k':
      EmitKeypad('+', m);
      break;
    case 'm':
      EmitKeypad('-', m);
      break;
    case 'l':
      EmitKeypad(',', m);
      break;
    case 'n':
      EmitKeypad('.', m);
      break;
    case 'o':
      EmitKeypad('/', m);
      break;
    case 'X':
      EmitKeypad('=', m);
      break;
    case ' ':
      EmitKeypad(' ', m);
      break;
    default:
      if (f >= 'p' && f <= 'y') {
        // 'p' to 'y' are the digits 0 to 9: 's' gives '3'.
        EmitKeypad(char('0' + (f - 'p')), m);
      } else if (uint8_t(f) < 0x20 || uint8_t(f) >= 0x7F) {
        return i;  // broken off by a stray byte, which is decoded on its own
      }
      // An unknown letter is consumed without an event, so it does not appear as typed text.
      break;
  }
  return i + 1;
}

// Emits the text up to the end marker, or up to the point where more input is needed. Nothing in
// between is taken for a key sequence.
size_t TTerminalInput::DecodePaste(std::string_view b, bool& needMore) {
  size_t end = b.find(kPasteEnd);
  size_t limit = end == std::string_view::npos ? b.size() : end;
  if (end == std::string_view::npos) {
    // A part of the end marker waits for the rest of it.
    for (size_t k = std::min(kPasteEnd.size() - 1, b.size()); k > 0; --k) {
      // Tries the longest part first: a buffer that ends in ESC [ 2 0 holds back those four bytes.
      if (b.substr(b.size() - k) == kPasteEnd.substr(0, k)) {
        limit = b.size() - k;
        break;
      }
    }
  }
  size_t i = 0;
  while (i < limit) {
    uint8_t c = uint8_t(b[i]);
    if (c < 0x80) {
      EmitPasteChar(c);
      ++i;
    } else if (SingleByte) {
      if (HighMap[c - 0x80] >= 0) EmitPasteChar(Cp437ToUnicode(uint8_t(HighMap[c - 0x80])));
      ++i;
    } else {
      char32_t cp = 0;
      // The view ends at limit, so a broken character cannot swallow bytes of the end marker.
      int len = DecodeUtf8(b.substr(0, limit), i, cp);
      // The character may just be split between two reads; its first bytes stay in the buffer.
      if (len == 0 && end == std::string_view::npos && limit == b.size()) break;  // wait
      if (len <= 0) {
        ++i;  // not UTF-8, or cut short by the end marker: dropped
      } else {
        EmitPasteChar(cp);
        i += size_t(len);
      }
    }
  }
  if (end != std::string_view::npos) {
    Pasting = false;
    // The marker is consumed with the text, and Decode goes on with normal input behind it.
    return end + kPasteEnd.size();
  }
  // After some progress Decode simply calls again with the rest; when nothing could be taken it
  // has to stop and wait.
  if (i == 0) needMore = true;
  return i;
}

void TTerminalInput::EmitNamed(TNamedKey key, uint8_t mods) {
  Push(MakeKeyEvent(key, mods));
}

void TTerminalInput::EmitKeypad(char c, uint8_t mods) {
  uint16_t code = c == '*' ? kbAsterisk : c == '+' ? kbGrayPlus : c == '-' ? kbGrayMinus : 0;
  // Only '*', '+' and '-' have keypad codes of their own. The other keys, and all of them with
  // Alt, count as the typed character.
  if (code == 0 || (mods & tmAlt)) {
    EmitCodepoint(char32_t(c), mods);
    return;
  }
  TEvent ev;
  ev.What = evKeyDown;
  ev.KeyDown.KeyCode = code;
  ev.KeyDown.ShiftState = ShiftBits(mods);
  Push(ev);
}

void TTerminalInput::EmitCp437(uint8_t ch, uint8_t mods) {
  // The ASCII part takes the usual way to get its scan code and modifiers; the other characters
  // are sent with scan code 0.
  if (ch >= 0x20 && ch < 0x7F) {
    EmitCodepoint(ch, mods);
    return;
  }
  TEvent ev;
  ev.What = evKeyDown;
  ev.KeyDown.KeyCode = ch;
  ev.KeyDown.ShiftState = ShiftBits(mods);
  Push(ev);
}

// Plain bytes, kitty codes and modifyOtherKeys codes all end here, so one key gets the same code
// by each way. The order matters: named control keys first, then other control codes, high
// characters and printable ASCII.
void TTerminalInput::EmitCodepoint(char32_t cp, uint8_t mods) {
  TEvent ev;
  ev.What = evKeyDown;
  ev.KeyDown.ShiftState = ShiftBits(mods);
  switch (cp) {
    case 0x1B:
      EmitNamed(TNamedKey::Esc, mods);
      return;
    case 0x0D:
      EmitNamed(TNamedKey::Enter, mods);
      return;
    case 0x0A:
      // Enter itself sends CR in the modes the driver sets, which leaves LF free for Ctrl+Enter.
      EmitNamed(TNamedKey::Enter, uint8_t(mods | tmCtrl));
      return;
    case 0x09:
      EmitNamed(TNamedKey::Tab, mods);
      return;
    case 0x7F:
      EmitNamed(TNamedKey::Back, mods);
      return;
    case 0x08:
      // If the Backspace key sends 0x7F, 0x08 must come from Ctrl with it; otherwise 0x08 is the
      // key itself.
      EmitNamed(TNamedKey::Back, uint8_t(BackspaceIsDel ? mods | tmCtrl : mods));
      return;
    case 0x00:  // Ctrl+Space
      // 0x3920 is the scan code of the space bar, 0x39, with the character 0x20.
      ev.KeyDown.KeyCode = (mods & tmAlt) ? kbAltSpace : 0x3920;
      ev.KeyDown.ShiftState = ShiftBits(uint8_t(mods | tmCtrl));
      Push(ev);
      return;
    default:
      break;
  }
  if (cp < 0x20) {
    if (cp <= 0x1A) {  // Ctrl+letter
      // 0x01 becomes 'a' with Ctrl and is handled as a letter below. 0x08, 0x09, 0x0A and 0x0D
      // never get here, as the switch has taken them as keys.
      EmitCodepoint(cp + 0x60, uint8_t(mods | tmCtrl));
      return;
    }
    // Ctrl+\ ] ^ _
    uint8_t scan = ScanOf(cp + 0x40);
    // 0x1C is Ctrl with '\\' (0x5C), whose scan code 0x2B gives 0x2B1C; with Alt the low byte is
    // 0.
    ev.KeyDown.KeyCode = (mods & tmAlt) ? uint16_t(scan << 8) : uint16_t(scan << 8 | cp);
    ev.KeyDown.ShiftState = ShiftBits(uint8_t(mods | tmCtrl));
    Push(ev);
    return;
  }
  if (cp >= 0x80) {
    // The keypad of the kitty protocol, in the Unicode private use area.
    if (cp >= 0xE000 && cp <= 0xF8FF) {
      // Ten consecutive codes for the digits: 57404 - 57399 = 5 gives '5'.
      if (cp >= 57399 && cp <= 57408) return EmitKeypad(char('0' + (cp - 57399)), mods);
      static constexpr std::pair<char32_t, char> kKeypadChars[] = {
          {57409, '.'}, {57410, '/'}, {57411, '*'}, {57412, '-'},
          {57413, '+'}, {57415, '='}, {57416, ','}};
      for (auto [code, c] : kKeypadChars)
        if (code == cp) return EmitKeypad(c, mods);
      static constexpr std::pair<char32_t, TNamedKey> kKeypadKeys[] = {
          {57414, TNamedKey::Enter}, {57417, TNamedKey::Left}, {57418, TNamedKey::Right},
          {57419, TNamedKey::Up},    {57420, TNamedKey::Down}, {57421, TNamedKey::PgUp},
          {57422, TNamedKey::PgDn},  {57423, TNamedKey::Home}, {57424, TNamedKey::End},
          {57425, TNamedKey::Ins},   {57426, TNamedKey::Del}};
      for (auto [code, key] : kKeypadKeys)
        if (code == cp) return EmitNamed(key, mods);
      return;  // modifier keys, media keys and the like
    }
    int c = UnicodeToCp437(cp);
    if (c < 0) return;  // no code page 437 form
    // The scan code is 0 and modifiers show in ShiftState alone: U+00E9 arrives as 0x82.
    ev.KeyDown.KeyCode = uint16_t(c);
    Push(ev);
    return;
  }
  // Printable ASCII.
  if (mods & tmAlt) {
    uint16_t alt = AltCodeOf(cp);
    // Without an Alt code the character goes on as typed, with Alt left in ShiftState.
    if (alt != 0) {
      ev.KeyDown.KeyCode = alt;
      Push(ev);
      return;
    }
  } else if ((mods & tmCtrl) && IsLetter(cp)) {
    char32_t upper = cp & ~0x20u;
    // For 'c' the scan code is 0x2E and 0x43 - 0x40 = 3, which gives 0x2E03.
    ev.KeyDown.KeyCode = uint16_t(ScanOf(upper) << 8 | (upper - 0x40));
    Push(ev);
    return;
  }
  // Some protocols send the unshifted letter together with Shift; the program expects the capital.
  if ((mods & tmShift) && cp >= 'a' && cp <= 'z') cp -= 0x20;
  // A typed "*" counts as the keypad's: most terminals send the same byte for both.
  ev.KeyDown.KeyCode = cp == '*' ? uint16_t(kbAsterisk) : uint16_t(ScanOf(cp) << 8 | cp);
  Push(ev);
}

void TTerminalInput::EmitPasteChar(char32_t cp) {
  // Read before it is overwritten: in "a CR LF b" the LF sees the CR and is skipped, while an LF
  // alone still makes an Enter.
  bool afterCr = PasteAfterCr;
  PasteAfterCr = cp == '\r';
  TEvent ev;
  if (cp == '\r' || cp == '\n') {
    if (cp == '\n' && afterCr) return;  // CR LF is one line break
    ev = MakeKeyEvent(TNamedKey::Enter, 0);
  } else if (cp == '\t') {
    ev = MakeKeyEvent(TNamedKey::Tab, 0);
  } else if (cp < 0x20 || cp == 0x7F) {
    // Other control characters are dropped, so that pasted text cannot act as command keys.
    return;
  } else {
    int c = cp < 0x80 ? int(cp) : UnicodeToCp437(cp);
    if (c < 0) return;
    ev.What = evKeyDown;
    // Pasted text carries no keypad keys: "*" keeps the main keyboard's code.
    ev.KeyDown.KeyCode = c >= 0x80 ? uint16_t(c) : uint16_t(ScanOf(char32_t(c)) << 8 | c);
  }
  // Lets the receiver tell pasted characters from typed ones, since the key codes can be the same.
  ev.KeyDown.Pasted = true;
  Push(ev);
}

void TTerminalInput::EmitMouse(int code, int x, int y, bool release) {
  if (code < 0 || (code & 128)) return;  // buttons 8-11 are not the mouse's
  TEvent ev;
  // A missing or zero coordinate comes in below 0 and is moved to the edge; the upper bound keeps
  // the value within int16_t.
  ev.Mouse.Where = {int16_t(std::clamp(x, 0, 0x7FFF)), int16_t(std::clamp(y, 0, 0x7FFF))};
  // The two low bits name the button, 3 meaning none; 32 marks motion and 64 the wheel.
  int low = code & 3;
  bool motion = code & 32;
  if (code & 64) {  // wheel: 64 up, 65 down; 66 and 67 are sideways
    if (release || motion || low > 1) return;
    ev.What = evMouseDown;
    ev.Mouse.Wheel = low == 0 ? mwUp : mwDown;
    // The wheel changes no button, so the ones held stay reported and a drag survives it.
    ev.Mouse.Buttons = Buttons;
    Push(ev);
    return;
  }
  uint8_t bit = low == 0 ? mbLeftButton : low == 1 ? mbMiddleButton : low == 2 ? mbRightButton : 0;
  if (motion) {
    // A move also corrects the state: it adds a button whose press was missed, and one without a
    // button clears them all.
    Buttons = bit ? uint8_t(Buttons | bit) : 0;
    ev.What = evMouseMove;
  } else if (release || bit == 0) {
    // X10 reports do not tell which button went up: all of them did.
    Buttons = release && bit ? uint8_t(Buttons & ~bit) : 0;
    ev.What = evMouseUp;
  } else {
    Buttons |= bit;
    ev.What = evMouseDown;
  }
  // Set after the change, so a release reports the buttons that are still down.
  ev.Mouse.Buttons = Buttons;
  Push(ev);
}

void TTerminalInput::Push(TEvent ev) {
  Ready.push_back(ev);
}

// The reverse of ShiftBits, with either Shift key giving tmShift. The driver sets the state on the
// Linux console, whose key bytes often do not tell the modifiers.
uint8_t TTerminalInput::ExternalMods() const {
  return uint8_t(((ExternalShift & (kbLeftShift | kbRightShift)) ? tmShift : 0) |
                 ((ExternalShift & kbCtrlShift) ? tmCtrl : 0) |
                 ((ExternalShift & kbAltShift) ? tmAlt : 0));
}

}  // namespace tv
