// Events: what the drivers deliver and the views handle.
#pragma once

#include <cstdint>

#include "tv/objects.hpp"

namespace tv {

// Event classes (TEvent::What), also the bits of a view's EventMask.
enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evCommand = 0x0100,
  evBroadcast = 0x0200,
  evMouse = 0x000F,
  evKeyboard = 0x0010,
  evMessage = 0xFF00,
};

// Mouse buttons (MouseEvent::Buttons).
enum : uint8_t {
  mbLeftButton = 0x01,
  mbRightButton = 0x02,
  mbMiddleButton = 0x04,
};

// Wheel movement (MouseEvent::Wheel), delivered with evMouseDown.
enum : uint8_t {
  mwNone = 0,
  mwUp = 1,
  mwDown = 2,
};

// Shift-state bits (KeyDownEvent::ShiftState), as the keyboard reports them.
enum : uint8_t {
  kbRightShift = 0x01,
  kbLeftShift = 0x02,
  kbCtrlShift = 0x04,
  kbAltShift = 0x08,
  kbScrollState = 0x10,
  kbNumState = 0x20,
  kbCapsState = 0x40,
  kbInsState = 0x80,
};

struct MouseEvent {
  TPoint Where;         // screen position; views convert with MakeLocal
  uint8_t Buttons = 0;  // buttons held (for evMouseUp: the buttons still held)
  bool Double = false;  // second press at the same cell within DoubleDelay ticks
  uint8_t Wheel = mwNone;
};

struct KeyDownEvent {
  uint16_t KeyCode = 0;  // scan code * 256 + character
  uint8_t ShiftState = 0;
  // Text that arrived by a bracketed paste: typed into the focused view only,
  // never taken as a command or hot key.
  bool Pasted = false;

  uint8_t CharCode() const { return uint8_t(KeyCode & 0xFF); }
  uint8_t ScanCode() const { return uint8_t(KeyCode >> 8); }
};

struct MessageEvent {
  uint16_t Command = 0;
  // The info field carries either a pointer or an integer (tab numbers travel
  // in its low byte). The receiver knows which from the command.
  void* InfoPtr = nullptr;
  int32_t InfoInt = 0;
};

struct TEvent {
  uint16_t What = evNothing;
  MouseEvent Mouse;
  KeyDownEvent KeyDown;
  MessageEvent Message;
};

}  // namespace tv
