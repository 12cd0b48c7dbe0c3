// Message boxes and input boxes: small modal dialogs on the desktop.
//
// A message box is 40 × 9, centred on the desktop (on the whole screen with
// mfInsertInApp), titled by its kind, with the text at (3, 2)-(width - 2,
// height - 3) and its buttons centred on row height - 3. The text breaks at
// CR; a line that starts with character 3 is centred.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "tv/format_str.hpp"
#include "tv/objects.hpp"

namespace tv {

enum : uint16_t {
  // Kinds (the low two bits), which give the title.
  mfWarning = 0x0000,       // "Warning"
  mfError = 0x0001,         // "Error"
  mfInformation = 0x0002,   // "Information"
  mfConfirmation = 0x0003,  // "Confirm"
  // Runs on the application instead of the desktop.
  mfInsertInApp = 0x0080,
  // Buttons, shown in this order.
  mfYesButton = 0x0100,     // "~Y~es" → cmYes
  mfNoButton = 0x0200,      // "~N~o" → cmNo
  mfOKButton = 0x0400,      // "O~K~" → cmOk
  mfCancelButton = 0x0800,  // "Cancel" → cmCancel
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

// Shows the message (formatted with FormatStr) and returns the command of the
// button pressed, or cmCancel (also when no program runs).
uint16_t MessageBox(std::string_view msg, uint16_t options);
uint16_t MessageBox(std::string_view msg, std::span<const TFormatArg> params, uint16_t options);
inline uint16_t MessageBox(std::string_view msg, std::initializer_list<TFormatArg> params,
                           uint16_t options) {
  return MessageBox(msg, std::span<const TFormatArg>(params.begin(), params.size()), options);
}
uint16_t MessageBoxRect(const TRect& bounds, std::string_view msg,
                        std::span<const TFormatArg> params, uint16_t options);
// The bounds of a width × height box centred where MessageBoxRect with the
// options shows it (the desktop, or the program with mfInsertInApp), in that
// view's coordinates: ((its width − width) div 2, (its height − height) div 2).
TRect CentredBoxBounds(int width, int height, uint16_t options = 0);

// Asks for one line of text (at most limit characters) under a label; s is
// the initial text and receives the result unless the box was cancelled.
// The box is 60 × 8, centred on the desktop.
uint16_t InputBox(std::string_view title, std::string_view label, std::string& s, uint8_t limit);
uint16_t InputBoxRect(const TRect& bounds, std::string_view title, std::string_view label,
                      std::string& s, uint8_t limit);

}  // namespace tv
