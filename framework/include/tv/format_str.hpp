// FormatStr: fills a format text with integer and string arguments, the way
// every message of the program is built.
//
// A specifier is "%", then optionally "-" (left-justify), "0" (fill with
// zeros), a width, and one of: s (string), d (signed decimal), x (hexadecimal,
// upper case), c (the character with the integer's code). "%%" is a "%".
// Arguments are taken in order; a missing argument counts as 0 or empty, an
// argument of the other kind is converted (an integer in decimal for %s; a
// string counts as 0 for %d, %x and %c). Anything else is copied as it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tv {

using TFormatArg = std::variant<int32_t, std::string>;

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args);
inline std::string FormatStr(std::string_view format, std::initializer_list<TFormatArg> args) {
  return FormatStr(format, std::span<const TFormatArg>(args.begin(), args.size()));
}

// The type letters of the format's specifiers in order, as FormatStr reads
// them ("%d of %-5s" gives "ds"), for callers that build the arguments.
std::string FormatSpecifiers(std::string_view format);

}  // namespace tv
