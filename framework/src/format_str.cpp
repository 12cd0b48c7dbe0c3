// FormatStr.
#include "tv/format_str.hpp"

namespace tv {

namespace {

int32_t AsInt(const TFormatArg* a) {
  if (a == nullptr) return 0;
  if (auto* i = std::get_if<int32_t>(a)) return *i;
  return 0;
}

std::string AsString(const TFormatArg* a) {
  if (a == nullptr) return {};
  if (auto* s = std::get_if<std::string>(a)) return *s;
  return std::to_string(std::get<int32_t>(*a));
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args) {
  std::string out;
  size_t next = 0;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c != '%') {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t start = i++;
    if (i < format.size() && format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    bool left = false, zero = false;
    if (i < format.size() && format[i] == '-') {
      left = true;
      ++i;
    }
    if (i < format.size() && format[i] == '0') {
      zero = true;
      ++i;
    }
    int width = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && width < 1000)
      width = width * 10 + (format[i++] - '0');
    if (i >= format.size()) {
      out.append(format.substr(start));
      break;
    }
    char type = format[i];
    if (type != 's' && type != 'd' && type != 'x' && type != 'c') {
      out.append(format.substr(start, i - start + 1));
      ++i;
      continue;
    }
    ++i;
    const TFormatArg* arg = next < args.size() ? &args[next] : nullptr;
    ++next;
    std::string text;
    bool negative = false;
    switch (type) {
      case 's':
        text = AsString(arg);
        break;
      case 'c':
        text.assign(1, char(AsInt(arg)));
        break;
      case 'd': {
        int64_t v = AsInt(arg);
        negative = v < 0;
        text = std::to_string(negative ? -v : v);
        break;
      }
      case 'x': {
        uint32_t v = uint32_t(AsInt(arg));
        static const char digits[] = "0123456789ABCDEF";
        do {
          text.insert(text.begin(), digits[v & 15]);
          v >>= 4;
        } while (v != 0);
        break;
      }
    }
    int len = int(text.size()) + (negative ? 1 : 0);
    int pad = width > len ? width - len : 0;
    if (left) {
      if (negative) out.push_back('-');
      out += text;
      out.append(size_t(pad), ' ');
    } else if (zero && type != 's' && type != 'c') {
      if (negative) out.push_back('-');
      out.append(size_t(pad), '0');
      out += text;
    } else {
      out.append(size_t(pad), zero ? '0' : ' ');
      if (negative) out.push_back('-');
      out += text;
    }
  }
  return out;
}

}  // namespace tv
