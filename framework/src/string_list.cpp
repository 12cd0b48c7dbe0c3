// String list writer and reader.
#include "tv/string_list.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tv {

// Builds, stores and looks up strings under 16-bit keys. The maker packs them into one block, each
// behind a length byte, and indexes them in groups of up to 16 consecutive keys; Store writes the
// block and then the index. TStringList loads just the index and keeps a pointer to the stream,
// which must outlive it. Get walks a single group in the stream, while ForEachString reads the
// whole block and visits the strings through TStringBlock.
TStrListMaker::TStrListMaker(uint16_t strSize, uint16_t indexSize)
    : StrSize(strSize), IndexSize(indexSize) {
  Strings.reserve(strSize);
  Index.reserve(indexSize);
}

void TStrListMaker::CloseGroup() {
  if (Cur.Count == 0) return;
  Index.push_back(Cur);
  if (Index.size() > IndexSize) Overflow = true;
  Cur.Count = 0;
}

void TStrListMaker::Put(uint16_t key, std::string_view s) {
  // Keys 5, 6 and 7 share a group, and a 9 after them opens a new one.
  if (Cur.Count == 16 || key != uint16_t(Cur.Key + Cur.Count)) CloseGroup();
  if (Cur.Count == 0) {
    Cur.Key = key;
    Cur.Offset = StrPos();
  }
  ++Cur.Count;
  size_t n = std::min<size_t>(s.size(), 255);
  // Only the flag reports this; the string is still added.
  if (Strings.size() + n + 1 > StrSize) Overflow = true;
  Strings.push_back(uint8_t(n));
  Strings.insert(Strings.end(), s.begin(), s.begin() + n);
}

void TStrListMaker::Store(TStream& s) const {
  // Storing closes the open group, as a last Put would; the maker itself stays
  // as it is, so the group is added to a copy of the index.
  std::vector<TStrIndexRec> index = Index;
  if (Cur.Count != 0) index.push_back(Cur);
  s.WriteWord(StrPos());
  s.Write(Strings.data(), StrPos());
  s.WriteWord(uint16_t(index.size()));
  for (const TStrIndexRec& r : index) {
    s.WriteWord(r.Key);
    s.WriteWord(r.Count);
    s.WriteWord(r.Offset);
  }
}

TStringList::TStringList(TStream& s) : S(&s) {
  BlockSize = s.ReadWord();
  BasePos = s.GetPos();
  // The index lies behind the block, so the strings are skipped here.
  s.Seek(BasePos + BlockSize);
  uint16_t count = s.ReadWord();
  Index.reserve(count);
  for (uint16_t i = 0; i < count && s.Status == stOk; ++i) {
    TStrIndexRec r;
    r.Key = s.ReadWord();
    r.Count = s.ReadWord();
    r.Offset = s.ReadWord();
    Index.push_back(r);
  }
}

std::string TStringList::Get(uint16_t key) const {
  for (const TStrIndexRec& r : Index) {
    // The 16-bit difference wraps, so one comparison rules out keys on both sides: key 3 against a
    // group from 5 gives 65534.
    uint16_t distance = uint16_t(key - r.Key);
    if (distance >= r.Count) continue;
    if (S->Status != stOk) return {};
    int32_t saved = S->GetPos();
    // A string that does not lie wholly inside the block is none, and no
    // string follows it: the walk never leaves the block.
    const int32_t end = BasePos + BlockSize;
    int32_t pos = BasePos + r.Offset;
    std::string result;
    // The index holds only the offset of a group's first string, so the ones before the wanted
    // string are stepped over by their length bytes.
    for (int i = 0; i <= distance; ++i) {
      if (pos >= end) {
        result.clear();
        break;
      }
      S->Seek(pos);
      const uint8_t length = S->ReadByte();
      if (S->Status != stOk || pos + 1 + length > end) {
        result.clear();
        break;
      }
      if (i == distance) {
        result.resize(length);
        S->Read(result.data(), length);
      }
      pos += 1 + length;
    }
    if (S->Status != stOk) {
      // The stream was in order on entry, so the error came from this lookup and must not stay
      // behind for its other users.
      S->Reset();
      result.clear();
    }
    S->Seek(saved);
    return result;
  }
  return {};
}

TStringBlock::TStringBlock(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {
  const size_t size = Bytes.size();
  Length.assign(size + 1, 0);
  // Length[o] is how many whole strings follow one another from o. Going backwards, the entry for
  // next is already known; a string that runs past the end leaves 0. The bytes 1, 97, 0 give 2 at
  // offset 0.
  for (size_t o = size; o-- > 0;) {
    const size_t next = o + 1 + Bytes[o];
    if (next <= size) Length[o] = Length[next] + 1;
  }
  Jump.emplace_back(size + 1, uint32_t(size));
  for (size_t o = 0; o < size; ++o)
    if (Length[o] > 0) Jump[0][o] = uint32_t(o + 1 + Bytes[o]);
  const uint32_t longest = *std::max_element(Length.begin(), Length.end());
  for (uint32_t span = 2; span <= longest; span *= 2) {
    // Each level jumps twice as many strings as the one before, by taking its jump twice. The
    // reference is not valid after the push_back, which may move the levels.
    const std::vector<uint32_t>& half = Jump.back();
    std::vector<uint32_t> level(size + 1);
    for (size_t o = 0; o <= size; ++o) level[o] = half[half[o]];
    Jump.push_back(std::move(level));
  }
}

std::string TStringBlock::At(uint16_t o, uint32_t n) const {
  size_t pos = o;
  // The bits of n choose the jumps, so n = 5 uses levels 0 and 2. A whole string must exist n
  // places after o.
  for (size_t level = 0; n != 0; ++level, n >>= 1)
    if (n & 1) pos = Jump[level][pos];
  return std::string(reinterpret_cast<const char*>(Bytes.data()) + pos + 1, Bytes[pos]);
}

namespace {

// The keys not yet visited, each found in near-constant time: the first
// unvisited key at or after k is Find(k); 65536 stands for none.
class TKeysLeft {
 public:
  // The extra entry 65536 is never taken, so each search ends there at the latest.
  TKeysLeft() : Next(65537) {
    for (uint32_t k = 0; k < Next.size(); ++k) Next[k] = k;
  }
  uint32_t Find(uint32_t k) {
    // The second loop points each entry passed straight at the root, which shortens later
    // searches.
    uint32_t root = k;
    while (Next[root] != root) root = Next[root];
    while (Next[k] != root) k = std::exchange(Next[k], root);
    return root;
  }
  void Take(uint32_t k) { Next[k] = k + 1; }

 private:
  std::vector<uint32_t> Next;
};

}  // namespace

void ForEachIndexedString(const TStringBlock& block, const std::vector<TStrIndexRec>& index,
                          const TStringVisit& visit) {
  TKeysLeft left;
  for (const TStrIndexRec& r : index) {
    const uint32_t strings = std::min<uint32_t>(r.Count, block.StringsFrom(r.Offset));
    // A group's keys may run past 65535 and go on from 0.
    const uint32_t first = r.Key, last = first + r.Count;  // last is exclusive
    auto visitRange = [&](uint32_t from, uint32_t to) {
      for (uint32_t k = left.Find(from); k < to; k = left.Find(k)) {
        // Taken even if the string is not in the block, because Get also stops at the first group
        // that has the key.
        left.Take(k);
        const uint32_t distance = uint32_t(uint16_t(k - first));
        if (distance < strings && !visit(uint16_t(k), block.At(r.Offset, distance))) return false;
      }
      return true;
    };
    // A group of 10 from 65530 is visited as 65530 to 65535 and then 0 to 3.
    if (!visitRange(first, std::min<uint32_t>(last, 65536))) return;
    if (last > 65536 && !visitRange(0, last - 65536)) return;
  }
}

void TStringList::ForEachString(const TStringVisit& visit) const {
  if (S->Status != stOk) return;
  const int32_t saved = S->GetPos();
  std::vector<uint8_t> bytes(BlockSize);
  S->Seek(BasePos);
  S->Read(bytes.data(), bytes.size());
  // Noted before Reset clears the status, which has to happen for the seek back to work after a
  // failed read.
  const bool read = S->Status == stOk;
  S->Reset();
  S->Seek(saved);
  if (read) ForEachIndexedString(TStringBlock(std::move(bytes)), Index, visit);
}

TStreamRec& StringListRec() {
  static TStreamRec rec = MakeStreamRec<TStringList>(52, true, false);
  return rec;
}

namespace {
// The maker has no load constructor; its record only writes.
TStreamRec MakeMakerRec() {
  TStreamRec rec;
  // The same number as in StringListRec, so what the maker stores is loaded as a TStringList.
  rec.ObjType = 52;
  rec.VMTLink = &typeid(TStrListMaker);
  rec.Store = [](const TObject& o, TStream& s) { o.Store(s); };
  return rec;
}
}  // namespace

TStreamRec& StrListMakerRec() {
  static TStreamRec rec = MakeMakerRec();
  return rec;
}

}  // namespace tv
