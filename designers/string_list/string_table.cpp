// The string table operations of the string list designer that need no screen.
#include "designers/string_list/string_table.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "tv/collection.hpp"

namespace korm::designers {

namespace {

// The capacity a collection reaches when it grows from limit by delta until it
// holds count items, as inserting them one by one would leave it.
int GrownLimit(int limit, int delta, int count) {
  if (count <= limit) return limit;
  int step = std::max(delta, 1);
  int grown = limit + (count - limit + step - 1) / step * step;
  return std::min<int>(grown, tv::MaxCollectionSize);
}

// Gives entries exactly items (already in key order), keeping its growth
// settings and the capacity they would have led to.
void Refill(TStringEntryCollection& entries, std::vector<TStringEntry> items) {
  entries.FreeAll();
  entries.SetLimit(GrownLimit(entries.Limit(), entries.Delta, int(items.size())));
  for (TStringEntry& e : items) entries.AtInsert(entries.Count(), std::move(e));
}

std::vector<TStringEntry> TakeAll(TStringEntryCollection& entries) {
  std::vector<TStringEntry> items;
  items.reserve(size_t(entries.Count()));
  for (TStringEntry& e : entries) items.push_back(std::move(e));
  entries.FreeAll();
  return items;
}

}  // namespace

std::unique_ptr<TStringEntryCollection> NewStringTable() {
  return std::make_unique<TStringEntryCollection>(100, 20);
}

uint16_t ParseKey(std::string_view text) {
  uint32_t value = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '$') {
    for (++i; i < text.size(); ++i) {
      char c = text[i];
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        break;
      }
      value = (value * 16 + uint32_t(digit)) & 0xFFFF;
    }
  } else {
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      value = (value * 10 + uint32_t(text[i] - '0')) & 0xFFFF;
  }
  return uint16_t(value);
}

int IndexOfKey(const TStringEntryCollection& entries, uint16_t key) {
  int index;
  return entries.Search(key, index) ? index : -1;
}

TReadResult ReadStringTable(tv::TStream& s, TStringEntryCollection& entries,
                            const TDuplicateQuestion& ask) {
  const uint16_t blockSize = s.ReadWord();
  const int32_t blockStart = s.GetPos();
  const int32_t blockEnd = blockStart + blockSize;
  s.Seek(blockEnd);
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

  // Grow once for what the index announces, as one insertion after the other would.
  entries.SetLimit(GrownLimit(entries.Limit(), entries.Delta,
                              int(std::min<uint32_t>(total, tv::MaxCollectionSize))));
  for (const tv::TStrIndexRec& r : index) {
    if (r.Count == 0) continue;
    if (r.Offset >= blockSize) return TReadResult::Damaged;
    s.Seek(blockStart + r.Offset);
    for (uint16_t k = 0; k < r.Count; ++k) {
      // Each string needs at least its length byte inside the block.
      if (s.GetPos() >= blockEnd) return TReadResult::Damaged;
      TStringEntry entry{uint16_t(r.Key + k), s.ReadStr()};
      if (s.Status != tv::stOk || s.GetPos() > blockEnd) return TReadResult::Damaged;
      int at;
      if (entries.Search(entry.Key, at)) {
        if (ask && ask(entries.At(at).Text, entry.Text))
          entries.At(at).Text = std::move(entry.Text);
        continue;
      }
      if (!entries.AtInsert(at, std::move(entry))) return TReadResult::TooMany;
    }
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

void OptimizeStringTable(TStringEntryCollection& entries) {
  std::vector<TStringEntry> input = TakeAll(entries);
  std::vector<TStringEntry> out;
  out.reserve(input.size());
  // Room for added empty strings: the table never grows past a collection's size.
  int room = int(tv::MaxCollectionSize) - int(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    TStringEntry& e = input[i];
    const int32_t previous = out.empty() ? 0 : out.back().Key;
    const int32_t next = i + 1 < input.size() ? int32_t(input[i + 1].Key) : 0x10000 + 16 + 1;
    const int32_t key = e.Key;
    if (e.Text.empty()) {
      if (key - 16 <= previous && key + 16 >= next) {
        out.push_back(std::move(e));
      } else {
        ++room;
      }
      continue;
    }
    if (uint16_t(key - 6) < previous) {
      for (int32_t k = previous + 1; k < key && room > 0; ++k, --room)
        out.push_back(TStringEntry{uint16_t(k), {}});
    }
    out.push_back(std::move(e));
  }
  Refill(entries, std::move(out));
}

std::unique_ptr<TStringEntryCollection> CopyKeyRange(const TStringEntryCollection& entries,
                                                     uint16_t min, uint16_t max) {
  auto copy = NewStringTable();
  std::vector<TStringEntry> items;
  for (const TStringEntry& e : entries)
    if (e.Key >= min && e.Key <= max) items.push_back(e);
  Refill(*copy, std::move(items));
  return copy;
}

int RemoveKeyRange(TStringEntryCollection& entries, uint16_t min, uint16_t max) {
  std::vector<TStringEntry> items = TakeAll(entries);
  const size_t before = items.size();
  std::erase_if(items, [&](const TStringEntry& e) { return e.Key >= min && e.Key <= max; });
  const int removed = int(before - items.size());
  Refill(entries, std::move(items));
  return removed;
}

TPasteResult PasteEntries(TStringEntryCollection& entries, const TStringEntryCollection& from,
                          TDuplicateChoice choice, const TPasteQuestion& ask) {
  TPasteResult result;
  for (const TStringEntry& e : from) {
    int at;
    if (!entries.Search(e.Key, at)) {
      if (entries.AtInsert(at, e)) ++result.Inserted;
      continue;
    }
    std::string& old = entries.At(at).Text;
    bool replace = false;
    switch (choice) {
      case TDuplicateChoice::Replace:
        replace = true;
        break;
      case TDuplicateChoice::Keep:
        break;
      case TDuplicateChoice::Ask: {
        TPasteAnswer answer = ask ? ask(old, e.Text) : TPasteAnswer::No;
        if (answer == TPasteAnswer::Cancel) {
          result.Cancelled = true;
          return result;
        }
        if (answer == TPasteAnswer::YesToAll) choice = TDuplicateChoice::Replace;
        replace = answer != TPasteAnswer::No;
        break;
      }
    }
    if (replace && old != e.Text) {
      old = e.Text;
      ++result.Replaced;
    }
  }
  return result;
}

}  // namespace korm::designers
