// FormatStr, and the specifiers a format holds.
#include "tv/format_str.hpp"

namespace tv {

namespace {

// Builds text from a format and a list of arguments that hold either a number or a string.
// NextPiece cuts the format into literal runs and specifiers; FormatStr copies the former and
// formats the latter with one argument each, in order. FormatSpecifiers walks the same pieces, so
// its list agrees with the arguments FormatStr would take. An absent argument counts as 0 or as
// empty text.
int32_t AsInt(const TFormatArg* a) {
  if (a == nullptr) return 0;
  if (auto* i = std::get_if<int32_t>(a)) return *i;
  return 0;
}

// A number given for "%s" is written in decimal.
std::string AsString(const TFormatArg* a) {
  if (a == nullptr) return {};
  if (auto* s = std::get_if<std::string>(a)) return *s;
  return std::to_string(std::get<int32_t>(*a));
}

// One piece of a format: text copied as it is (Type 0), or a specifier.
struct TPiece {
  std::string_view Text;
  char Type = 0;
  bool Left = false, Zero = false;
  int Width = 0;
};

// The piece that starts at i; moves i past it.
TPiece NextPiece(std::string_view format, size_t& i) {
  // i must be inside the format on entry, and at least one character is consumed, so the callers'
  // loops end.
  TPiece piece;
  const size_t start = i;
  if (format[i] != '%') {
    i = format.find('%', i);
    if (i == std::string_view::npos) i = format.size();
    piece.Text = format.substr(start, i - start);
    return piece;
  }
  ++i;
  if (i < format.size() && format[i] == '%') {
    piece.Text = format.substr(start, 1);
    ++i;
    return piece;
  }
  if (i < format.size() && format[i] == '-') {
    piece.Left = true;
    ++i;
  }
  if (i < format.size() && format[i] == '0') {
    piece.Zero = true;
    ++i;
  }
  // Digits stop being taken once the width reaches 1000, which keeps it within four digits and the
  // int from overflowing.
  while (i < format.size() && format[i] >= '0' && format[i] <= '9' && piece.Width < 1000)
    piece.Width = piece.Width * 10 + (format[i++] - '0');
  // A specifier cut off by the end of the format is kept as plain text.
  if (i >= format.size()) {
    piece.Text = format.substr(start);
    return piece;
  }
  const char type = format[i++];
  if (type == 's' || type == 'd' || type == 'x' || type == 'c')
    piece.Type = type;
  else
    piece.Text = format.substr(start, i - start);
  return piece;
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size();) {
    const TPiece piece = NextPiece(format, i);
    if (piece.Type == 0) {
      out += piece.Text;
      continue;
    }
    const TFormatArg* arg = next < args.size() ? &args[next] : nullptr;
    // Advances past the end too, so later specifiers also find no argument.
    ++next;
    std::string text;
    bool negative = false;
    switch (piece.Type) {
      case 's':
        text = AsString(arg);
        break;
      case 'c':
        text.assign(1, char(AsInt(arg)));
        break;
      case 'd': {
        // Widened to 64 bits because -2147483648 cannot be negated in 32. The sign is kept apart
        // from the digits so that zeros can go between them.
        int64_t v = AsInt(arg);
        negative = v < 0;
        text = std::to_string(negative ? -v : v);
        break;
      }
      case 'x': {
        uint32_t v = uint32_t(AsInt(arg));
        static const char digits[] = "0123456789ABCDEF";
        // The loop runs at least once so that 0 gives "0"; as an unsigned value, -1 gives
        // "FFFFFFFF".
        do {
          text.insert(text.begin(), digits[v & 15]);
          v >>= 4;
        } while (v != 0);
        break;
      }
    }
    int len = int(text.size()) + (negative ? 1 : 0);
    int pad = piece.Width > len ? piece.Width - len : 0;
    // Left alignment wins over the zero flag, since zeros after the digits would change the
    // number.
    if (piece.Left) {
      if (negative) out.push_back('-');
      out += text;
      out.append(size_t(pad), ' ');
    } else if (piece.Zero && piece.Type != 's' && piece.Type != 'c') {
      // "%06d" with -42 has length 3 and padding 3, which gives "-00042".
      if (negative) out.push_back('-');
      out.append(size_t(pad), '0');
      out += text;
    } else {
      out.append(size_t(pad), piece.Zero ? '0' : ' ');
      if (negative) out.push_back('-');
      out += text;
    }
  }
  return out;
}

std::string FormatSpecifiers(std::string_view format) {
  std::string types;
  for (size_t i = 0; i < format.size();) {
    // "%-5s: %d%%" yields "sd"; the literal percent sign has type 0 and is passed over.
    const TPiece piece = NextPiece(format, i);
    if (piece.Type != 0) types.push_back(piece.Type);
  }
  return types;
}

}  // namespace tv
