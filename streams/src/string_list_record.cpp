// Reading, measuring and making stored string lists.
#include "streams/string_list_record.hpp"

#include <algorithm>
#include <vector>

#include "tv/collection.hpp"
#include "tv/string_list.hpp"

namespace korm::streams {

int GrownLimit(int limit, int delta, int count) {
  if (count <= limit) return limit;
  int step = std::max(delta, 1);
  int grown = limit + (count - limit + step - 1) / step * step;
  return std::min<int>(grown, tv::MaxCollectionSize);
}

TReadResult ReadStringTable(tv::TStream& s, TStringEntryCollection& entries,
                            const TDuplicateQuestion& ask) {
  const uint16_t blockSize = s.ReadWord();
  std::vector<uint8_t> bytes(blockSize);
  s.Read(bytes.data(), bytes.size());
  const uint16_t recordCount = s.ReadWord();
  std::vector<tv::TStrIndexRec> index;
  index.reserve(recordCount);
  uint32_t total = 0;
  for (uint16_t i = 0; i < recordCount && s.Status == tv::stOk; ++i) {
    tv::TStrIndexRec r;
    r.Key = s.ReadWord();
    r.Count = s.ReadWord();
    r.Offset = s.ReadWord();
    total += r.Count;
    index.push_back(r);
  }
  if (s.Status != tv::stOk) return TReadResult::Damaged;
  const tv::TStringBlock block(std::move(bytes));
  // Each string of a group lies wholly inside the block.
  for (const tv::TStrIndexRec& r : index)
    if (r.Count > block.StringsFrom(r.Offset)) return TReadResult::Damaged;

  // Grow once for what the index announces, as one insertion after the other would.
  entries.SetLimit(GrownLimit(entries.Limit(), entries.Delta,
                              int(std::min<uint32_t>(total, tv::MaxCollectionSize))));
  bool tooMany = false;
  auto insert = [&entries, &tooMany](uint16_t key, const std::string& text) {
    int at;
    if (entries.Search(key, at)) return true;
    tooMany = !entries.AtInsert(at, TStringEntry{key, text});
    return !tooMany;
  };
  if (!ask) {
    // The first string read for a key stays: a key that a group read before
    // covers need not be read again, so a crafted index costs no more than
    // its bytes.
    tv::ForEachIndexedString(block, index, insert);
    return tooMany ? TReadResult::TooMany : TReadResult::Ok;
  }
  for (const tv::TStrIndexRec& r : index)
    for (uint16_t k = 0; k < r.Count; ++k) {
      const uint16_t key = uint16_t(r.Key + k);
      int at;
      if (entries.Search(key, at)) {
        std::string text = block.At(r.Offset, k);
        if (ask(entries.At(at).Text, text)) entries.At(at).Text = std::move(text);
        continue;
      }
      if (!insert(key, block.At(r.Offset, k))) return TReadResult::TooMany;
    }
  return TReadResult::Ok;
}

TStringTableSize MeasureStringTable(const TStringEntryCollection& entries) {
  TStringTableSize size;
  int inGroup = 0;
  uint16_t nextKey = 0;
  for (const TStringEntry& e : entries) {
    size.StringBytes += uint32_t(std::min<size_t>(e.Text.size(), 255)) + 1;
    if (inGroup == 0 || inGroup == MaxGroupStrings || e.Key != nextKey) {
      ++size.IndexRecords;
      inGroup = 0;
    }
    ++inGroup;
    nextKey = uint16_t(e.Key + 1);
  }
  return size;
}

std::unique_ptr<tv::TStrListMaker> MakeStringList(const TStringEntryCollection& entries) {
  TStringTableSize size = MeasureStringTable(entries);
  if (!size.Fits()) return nullptr;
  // The buffer gets 16 bytes to spare, within what its Word size can say.
  auto maker = std::make_unique<tv::TStrListMaker>(
      uint16_t(std::min<uint32_t>(size.StringBytes + 16, MaxStringBlock)),
      uint16_t(MaxIndexRecords));
  for (const TStringEntry& e : entries) maker->Put(e.Key, e.Text);
  return maker;
}

}  // namespace korm::streams
