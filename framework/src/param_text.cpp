// Parameterised text: the format filled from the data record's parameters.
#include "tv/param_text.hpp"

#include <cstring>

#include "tv/format_str.hpp"

namespace tv {

namespace {

// One argument per specifier of the format: the parameter's number, or for
// "%s" an empty text, since a parameter slot holds a number and cannot carry
// a text here.
std::vector<TFormatArg> ArgsFor(std::string_view format, const std::vector<int32_t>& params) {
  std::vector<TFormatArg> args;
  for (char type : FormatSpecifiers(format)) {
    const size_t k = args.size();
    if (type == 's')
      args.emplace_back(std::string());
    else
      args.emplace_back(k < params.size() ? params[k] : 0);
  }
  return args;
}

}  // namespace

TParamText::TParamText(const TRect& bounds, std::string_view text, int paramCount)
    : TStaticText(bounds, text), ParamCount(int16_t(paramCount)) {}

TParamText::TParamText(TStream& s) : TStaticText(s), ParamCount(s.ReadInt()) {}

void TParamText::Store(TStream& s) const {
  TStaticText::Store(s);
  s.WriteInt(ParamCount);
}

std::string TParamText::GetText() const {
  return FormatStr(Text, ArgsFor(Text, ParamList));
}

uint16_t TParamText::DataSize() {
  return ParamCount > 0 ? uint16_t(ParamCount * 4) : 0;
}

void TParamText::SetData(const void* rec) {
  ParamList.assign(size_t(DataSize() / 4), 0);
  if (!ParamList.empty()) std::memcpy(ParamList.data(), rec, DataSize());
  DrawView();
}

void TParamText::GetData(void*) {}

TStreamRec RParamText = MakeViewStreamRec<TParamText>(20);

}  // namespace tv
