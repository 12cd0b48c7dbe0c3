// The text writer through which every generated Pascal source file goes, and
// the formatter of its templates.
//
// Source files are plain 8-bit text; every line ends with CR LF and no
// end-of-file character is written. A format string is copied character by
// character; "%" starts a conversion: "%%" is a percent sign, otherwise an
// optional "0" (zero fill, and the first digit of the width), an optional "-"
// (left alignment), a decimal width (modulo 256) and then either "#" (the width
// becomes the 0-based index of the parameter that the next conversion takes;
// nothing is written) or a conversion letter: C character, S string, Z text,
// D signed decimal, X unsigned upper-case hexadecimal; any other letter uses up
// its parameter and writes nothing. A non-zero width pads with the fill
// character or cuts the text, keeping its last characters when right-aligned
// and its first ones when left-aligned.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "sourcegen/output_file.hpp"
#include "tv/stream.hpp"

namespace korm::sourcegen {

// The longest text one formatted write produces; longer results are cut.
inline constexpr size_t MaxFormatted = 1025;

// One parameter slot: a number (D, X, and C, which takes its low byte) or a
// text (S, Z). A null pointer is the number 0, which S and Z show as an empty
// text. A slot of the other kind, and a slot beyond the list, converts to an
// empty text. A text slot only refers to its characters: they must outlive the
// call that formats them.
class TFmtParam {
 public:
  template <std::integral T>
  TFmtParam(T v) : Long(std::same_as<T, char> ? int32_t(uint8_t(v)) : int32_t(v)) {}
  TFmtParam(std::string_view s) : Text(s), IsText(true) {}
  TFmtParam(const std::string& s) : Text(s), IsText(true) {}
  TFmtParam(const char* s)
      : Text(s != nullptr ? std::string_view(s) : std::string_view()), IsText(s != nullptr) {}

  int32_t Long = 0;
  std::string_view Text;
  bool IsText = false;
};

std::string FormatStr(std::string_view format, std::span<const TFmtParam> params);
inline std::string FormatStr(std::string_view format,
                             std::initializer_list<TFmtParam> params = {}) {
  return FormatStr(format, std::span<const TFmtParam>(params.begin(), params.size()));
}

// Writes source text into a stream it owns. Write errors are left in the
// stream's Status; the writer goes on regardless, as the generators do not
// report them.
class TSourceWriter {
 public:
  explicit TSourceWriter(std::unique_ptr<tv::TStream> stream);
  // A writer on a new file. An existing file of that name is replaced only by
  // Close, after everything was written, so a failed run leaves it as it was.
  // When the file cannot be created the stream's Status says so.
  static std::unique_ptr<TSourceWriter> Create(const std::string& fileName);
  // Closes as Close does.
  ~TSourceWriter();
  TSourceWriter(const TSourceWriter&) = delete;
  TSourceWriter& operator=(const TSourceWriter&) = delete;

  void WriteStr(std::string_view s);
  void WriteLn();
  void WriteFmt(std::string_view format, std::span<const TFmtParam> params);
  void WriteFmt(std::string_view format, std::initializer_list<TFmtParam> params = {}) {
    WriteFmt(format, std::span<const TFmtParam>(params.begin(), params.size()));
  }
  // n copies of ch; nothing for n <= 0.
  void WriteFill(char ch, int n);

  // The stream; valid until Close.
  tv::TStream& Stream() { return *Out; }

  // Flushes and releases the stream; for a writer made by Create, puts the new
  // file in place. False when a write failed (the old file, if any, is kept).
  // Later calls do nothing and return the first result.
  bool Close();
  // Closes without putting anything in place: a file that Create was to
  // replace keeps its bytes and a new one is not made.
  void Discard();

 private:
  std::unique_ptr<tv::TStream> Out;
  std::unique_ptr<TOutputFile> Target;  // null for a writer on a given stream
  bool Closed = false;
  bool CloseResult = true;
};

// Reads one line: up to a CR (the character after it, normally LF, is
// consumed too), a zero byte or 1025 characters, whichever comes first. A read
// past the end delivers a zero byte and leaves the stream's Status set, which
// is how the caller sees the end of the file.
std::string ReadLine(tv::TStream& s);

}  // namespace korm::sourcegen
