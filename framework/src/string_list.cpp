// String list writer and reader.
#include "tv/string_list.hpp"

#include <cstring>

namespace tv {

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
  if (Cur.Count == 16 || key != uint16_t(Cur.Key + Cur.Count)) CloseGroup();
  if (Cur.Count == 0) {
    Cur.Key = key;
    Cur.Offset = StrPos();
  }
  ++Cur.Count;
  size_t n = std::min<size_t>(s.size(), 255);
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
  uint16_t size = s.ReadWord();
  BasePos = s.GetPos();
  s.Seek(BasePos + size);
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
    uint16_t distance = uint16_t(key - r.Key);
    if (distance >= r.Count) continue;
    if (S->Status != stOk) return {};
    int32_t saved = S->GetPos();
    S->Seek(BasePos + r.Offset);
    std::string result;
    for (int i = 0; i <= distance && S->Status == stOk; ++i) result = S->ReadStr();
    if (S->Status != stOk) {
      S->Reset();
      result.clear();
    }
    S->Seek(saved);
    return result;
  }
  return {};
}

TStreamRec& StringListRec() {
  static TStreamRec rec = MakeStreamRec<TStringList>(52, true, false);
  return rec;
}

namespace {
// The maker has no load constructor; its record only writes.
TStreamRec MakeMakerRec() {
  TStreamRec rec;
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
