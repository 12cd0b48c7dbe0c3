// Parameterised text: a static text whose text is a format with parameters
// that come from its data record.
//
// Parameterised text record (ObjType 20): the static text record, then
// ParamCount (Integer: the number of parameters the format takes). The
// parameters themselves are not stored.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/static_text.hpp"

namespace tv {

class TParamText : public TStaticText {
 public:
  TParamText(const TRect& bounds, std::string_view text, int paramCount);
  explicit TParamText(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText() const override;
  // The data record is ParamCount LongInt-sized slots (4 bytes each).
  uint16_t DataSize() override;
  // Keeps its own copy of the parameters, so the record may go away.
  void SetData(const void* rec) override;
  // The parameters are the caller's; nothing is written back.
  void GetData(void* rec) override;

  int16_t ParamCount = 0;
  std::vector<int32_t> ParamList;
};

extern TStreamRec RParamText;

}  // namespace tv
