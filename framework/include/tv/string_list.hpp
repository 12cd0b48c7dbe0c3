// String lists: numbered texts stored as one block of strings and an index of
// groups of consecutive keys.
//
// Record: the size of the string block (Word); the block, each string as a
// length byte and its characters, in the order the strings were added; the
// number of index records (Word); the index records, 6 bytes each: the key of
// the group's first string (Word), the number of strings in the group (Word,
// 1..16), and the offset of the group's first string in the block (Word).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/objects.hpp"
#include "tv/registry.hpp"
#include "tv/stream.hpp"

namespace tv {

struct TStrIndexRec {
  uint16_t Key = 0;
  uint16_t Count = 0;
  uint16_t Offset = 0;
  friend bool operator==(const TStrIndexRec&, const TStrIndexRec&) = default;
};

// Collects strings and writes the record (writer only). The creator sizes the
// buffer (sum of length + 1 over all strings) and the index (at most one record
// per string); Put checks neither.
class TStrListMaker : public TObject {
 public:
  TStrListMaker(uint16_t strSize, uint16_t indexSize);

  void Put(uint16_t key, std::string_view s);
  void Store(TStream& s) const override;

  // Whether the strings put so far still fit the capacities given at creation.
  bool Overflowed() const { return Overflow; }

 private:
  void CloseGroup();
  // The block's size as its Word field and the group offsets hold it.
  uint16_t StrPos() const { return uint16_t(Strings.size()); }

  uint16_t StrSize;
  std::vector<uint8_t> Strings;
  uint16_t IndexSize;
  std::vector<TStrIndexRec> Index;
  TStrIndexRec Cur;  // the group being filled (Count 0: none)
  bool Overflow = false;
};

// The string block of a record, held in memory for reading it whole: every
// string that lies wholly inside the block leads to the one behind it, and
// jump tables find the n-th string from an offset in steps that grow with the
// logarithm of n, so no walk is repeated however many groups share strings.
class TStringBlock {
 public:
  explicit TStringBlock(std::vector<uint8_t> bytes);

  // The number of strings from offset o to the end of the block.
  uint32_t StringsFrom(uint16_t o) const { return o < Bytes.size() ? Length[o] : 0; }
  // The n-th string from offset o (0 is the string at o); n is below
  // StringsFrom(o).
  std::string At(uint16_t o, uint32_t n) const;

 private:
  std::vector<uint8_t> Bytes;
  std::vector<uint32_t> Length;             // strings from each offset to the end
  std::vector<std::vector<uint32_t>> Jump;  // Jump[l][o]: 2^l strings on from o
};

using TStringVisit = std::function<bool(uint16_t key, const std::string& text)>;

// Visits the strings that an index names in a block, group by group in index
// order and within a group in key order, as TStringList::Get finds them: a
// key that an earlier group covers is not visited again, and a group ends
// where its strings leave the block. Stops when visit returns false. Costs
// time and memory in proportion to the block and the index, whatever counts
// the index claims.
void ForEachIndexedString(const TStringBlock& block, const std::vector<TStrIndexRec>& index,
                          const TStringVisit& visit);

// Reads strings by key from the stream it was loaded from (reader only). The
// stream is not owned and must stay open while strings are fetched.
class TStringList : public TObject {
 public:
  explicit TStringList(TStream& s);

  // The string with the key, empty when no group covers it or when the
  // group's strings end inside the block before reaching it. The stream's
  // position is kept.
  std::string Get(uint16_t key) const;

  // Visits every string the index names, as ForEachIndexedString does.
  void ForEachString(const TStringVisit& visit) const;

  const std::vector<TStrIndexRec>& IndexRecords() const { return Index; }

 private:
  TStream* S;
  int32_t BasePos;
  uint16_t BlockSize = 0;
  std::vector<TStrIndexRec> Index;
};

// ObjType 52: TStringList for reading until the program's own strings are
// loaded; then TStrListMaker takes its place for writing.
TStreamRec& StringListRec();
TStreamRec& StrListMakerRec();

}  // namespace tv
