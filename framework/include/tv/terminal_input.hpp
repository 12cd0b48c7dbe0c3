// The terminal's input bytes turned into keyboard and mouse events.
//
// The parser knows the sequences of xterm, VTE, kitty (CSI u), modifyOtherKeys
// (CSI 27;mod;char~), tmux, screen, rxvt and the Linux console, plus any key
// strings the driver adds from the terminal's description. It does no I/O:
// bytes go in with the time they arrived, events come out, and a lone Esc is
// only known to be Esc once the escape delay has passed without a next byte.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tv/cp437.hpp"
#include "tv/event.hpp"

namespace tv {

// Keys that terminals send as sequences, before modifiers are applied.
enum class TNamedKey : uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Tab,
  Enter,
  Back,
  Esc,
};

// Modifier bits as terminals number them (the xterm parameter minus one).
enum : uint8_t {
  tmShift = 0x01,
  tmAlt = 0x02,
  tmCtrl = 0x04,
};

// The DOS key code of a named key with modifiers (tm* bits): Ctrl and Alt pick
// the key's Ctrl and Alt codes (Alt first), Shift picks the Shift code where
// the keyboard has one (Shift+F1, Shift+Tab, Shift+Ins, Shift+Del) and leaves
// the code alone elsewhere; the shift state carries every modifier.
TEvent MakeKeyEvent(TNamedKey key, uint8_t modifiers);

class TTerminalInput {
 public:
  explicit TTerminalInput(int escDelayMs = 25);

  // How long a lone Esc waits for a next byte before it is taken as Esc.
  void SetEscDelay(int ms) { EscDelayMs = ms < 0 ? 0 : ms; }
  int EscDelay() const { return EscDelayMs; }
  // Where the Backspace key sends DEL (0x7F), 0x08 is Ctrl+Backspace; where it
  // sends 0x08, both bytes are Backspace.
  void SetBackspaceIsDel(bool on) { BackspaceIsDel = on; }
  // The Linux console: Shift+F1..F10 arrive as the key strings of F11..F20,
  // and sequences without modifiers take them from SetExternalShiftState.
  void SetLinuxConsole(bool on) { LinuxConsole = on; }
  // The keyboard's shift state (kb*Shift bits) at the time of the next Feed,
  // where the terminal can tell it (the Linux console); 0 elsewhere.
  void SetExternalShiftState(uint8_t state) { ExternalShift = state; }
  // Input bytes at or above 0x80 are UTF-8 unless a single-byte character set
  // is given: map[b - 0x80] is the code page 437 character of byte b, or -1.
  void SetSingleByteCharset(const std::array<int16_t, 128>& map);
  // A key string of the terminal's description (it starts with ESC); it takes
  // precedence over the built-in sequences.
  void AddKeyString(std::string_view bytes, TNamedKey key, uint8_t modifiers);

  // Bytes that arrived at nowMs (a monotonic clock in milliseconds).
  void Feed(std::string_view bytes, int64_t nowMs);
  // The next decoded event. A sequence that stalls past the escape delay is
  // settled first: a lone ESC is Esc, ESC with "[" or "O" is that Alt key,
  // anything else is dropped.
  bool Poll(TEvent& ev, int64_t nowMs);
  // Milliseconds until Poll may settle a stalled sequence; 0 when an event is
  // ready, -1 when nothing waits.
  int TimeoutMs(int64_t nowMs) const;
  bool InPaste() const { return Pasting; }

 private:
  struct TKeyString {
    std::string Bytes;
    TNamedKey Key;
    uint8_t Modifiers;
  };

  // Decodes what Buf holds. With settle set nothing waits for further bytes:
  // what cannot complete is taken as far as it goes.
  void Decode(bool settle);
  // Each decoder takes the item at the start of b and returns its length; 0
  // with needMore set when the item is not complete yet.
  size_t DecodeItem(std::string_view b, bool settle, bool& needMore);
  size_t DecodePaste(std::string_view b, bool& needMore);
  size_t SkipDiscarded(std::string_view b);
  size_t MatchKeyString(std::string_view b, bool settle, bool& needMore);
  size_t DecodeEscape(std::string_view b, bool settle, bool& needMore);
  size_t DecodeCsi(std::string_view b, size_t start, uint8_t altMods, bool settle, bool& needMore);
  size_t DecodeSs3(std::string_view b, size_t start, uint8_t altMods, bool settle, bool& needMore);
  size_t DecodeChar(std::string_view b, uint8_t mods, bool settle, bool& needMore);
  void InterpretCsi(std::string_view params, std::string_view intermediates, char final,
                    uint8_t altMods);

  void EmitNamed(TNamedKey key, uint8_t mods);
  void EmitCodepoint(char32_t cp, uint8_t mods);
  void EmitCp437(uint8_t ch, uint8_t mods);
  void EmitKeypad(char c, uint8_t mods);
  void EmitMouse(int code, int x, int y, bool release);
  void EmitPasteChar(char32_t cp);
  void Push(TEvent ev);
  uint8_t ExternalMods() const;

  int EscDelayMs;
  bool BackspaceIsDel = true;
  bool LinuxConsole = false;
  uint8_t ExternalShift = 0;
  bool SingleByte = false;
  std::array<int16_t, 128> HighMap{};
  std::vector<TKeyString> KeyStrings;

  std::string Buf;  // bytes received and not yet decoded
  int64_t LastByteMs = 0;
  std::deque<TEvent> Ready;
  uint8_t Buttons = 0;  // mouse buttons held, as the reports told
  bool Pasting = false;
  bool Discarding = false;    // skipping the rest of an overlong control sequence
  bool PasteAfterCr = false;  // the last pasted byte was CR (a CR LF pair is one Enter)
};

}  // namespace tv
