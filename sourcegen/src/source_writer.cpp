// The source writer and the formatter of the source templates.
#include "sourcegen/source_writer.hpp"

#include <cctype>

namespace korm::sourcegen {

namespace {

// Builds generated source text and sends it to a stream. FormatStr expands a template, calling
// Convert for each conversion and then padding or cutting the result; WriteFmt hands the finished
// string to WriteStr, through which the other write methods go too. A writer made by Create also
// holds the output file, which Close commits. The destructor calls Close, so a caller that gives
// up must call Discard first.
std::string Decimal(int32_t v) {
  return std::to_string(v);
}

std::string Hex(uint32_t v) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  // The body runs before the test, so zero gives "0" and not an empty text.
  do {
    text.insert(text.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return text;
}

// The text of one conversion, before padding and cutting.
std::string Convert(char letter, const TFmtParam* p) {
  if (p == nullptr) return {};
  switch (letter) {
    case 'C':
      return p->IsText ? std::string() : std::string(1, char(p->Long & 0xFF));
    case 'D':
      return p->IsText ? std::string() : Decimal(p->Long);
    case 'X':
      return p->IsText ? std::string() : Hex(uint32_t(p->Long));
    case 'S':  // a string record holds at most 255 characters
      return p->IsText ? std::string(p->Text.substr(0, 255)) : std::string();
    case 'Z':
      return p->IsText ? std::string(p->Text.substr(0, p->Text.find('\0'))) : std::string();
    default:
      return {};
  }
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const TFmtParam> params) {
  std::string out;
  size_t next = 0;  // the parameter the next conversion takes
  size_t i = 0;
  const size_t n = format.size();
  while (i < n && out.size() < MaxFormatted) {
    char ch = format[i++];
    if (ch != '%') {
      out.push_back(ch);
      continue;
    }
    if (i == n) break;
    if (format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    char fill = format[i] == '0' ? '0' : ' ';
    bool left = false;
    if (format[i] == '-') {
      left = true;
      ++i;
    }
    unsigned width = 0;
    // The width wraps at 256, so %300d pads to 44. A leading 0 has already set the fill and is
    // read again here as a digit.
    while (i < n && format[i] >= '0' && format[i] <= '9')
      width = (width * 10 + (format[i++] - '0')) % 256;
    if (i == n) break;
    if (format[i] == '#') {
      // The digits before # are a zero-based parameter index, not a width: after %2# the next
      // conversion takes params[2].
      next = width;
      ++i;
      continue;
    }
    char letter = char(std::toupper(static_cast<unsigned char>(format[i++])));
    const TFmtParam* p = next < params.size() ? &params[next] : nullptr;
    ++next;
    std::string text = Convert(letter, p);
    if (width != 0 && text.size() < width) {
      if (left)
        text.append(width - text.size(), fill);
      else
        text.insert(0, width - text.size(), fill);
    } else if (width != 0 && text.size() > width) {
      // Without the minus sign the end of the text is kept: 123 gives 23 under %2d, but 12 under
      // %-2d.
      text = left ? text.substr(0, width) : text.substr(text.size() - width);
    }
    out += text;
  }
  // The loop tests the length only before each step, so the last conversion can overshoot the
  // limit.
  if (out.size() > MaxFormatted) out.resize(MaxFormatted);
  return out;
}

TSourceWriter::TSourceWriter(std::unique_ptr<tv::TStream> stream) : Out(std::move(stream)) {}

std::unique_ptr<TSourceWriter> TSourceWriter::Create(const std::string& fileName) {
  auto target = std::make_unique<TOutputFile>(fileName);
  auto writer = std::make_unique<TSourceWriter>(target->Open(4096));
  writer->Target = std::move(target);
  return writer;
}

TSourceWriter::~TSourceWriter() {
  Close();
}

void TSourceWriter::WriteStr(std::string_view s) {
  // Close and Discard can leave Out null, so text written after them is dropped here.
  if (!Closed) Out->Write(s.data(), s.size());
}

void TSourceWriter::WriteLn() {
  WriteStr("\r\n");
}

void TSourceWriter::WriteFmt(std::string_view format, std::span<const TFmtParam> params) {
  WriteStr(FormatStr(format, params));
}

void TSourceWriter::WriteFill(char ch, int n) {
  if (n > 0) WriteStr(std::string(size_t(n), ch));
}

bool TSourceWriter::Close() {
  if (Closed) return CloseResult;
  // Set before the commit, so a later call, such as the destructor's, returns the stored result
  // and commits nothing twice.
  Closed = true;
  if (Target) {
    // Create made the stream, so it is the file stream of Target.
    std::unique_ptr<tv::TBufStream> file(static_cast<tv::TBufStream*>(Out.release()));
    CloseResult = Target->Commit(std::move(file));
  } else {
    Out->Flush();
    CloseResult = Out->Status == tv::stOk;
  }
  return CloseResult;
}

void TSourceWriter::Discard() {
  if (Closed) return;
  Closed = true;
  Out.reset();
  Target.reset();  // removes what was written beside the file
}

std::string ReadLine(tv::TStream& s) {
  std::string line;
  while (line.size() < MaxFormatted) {
    char ch = char(s.ReadByte());
    if (ch == '\0') break;
    if (ch == '\r') {
      // The byte after the carriage return is taken as its line feed and dropped unchecked.
      s.ReadByte();
      break;
    }
    line.push_back(ch);
  }
  return line;
}

}  // namespace korm::sourcegen
