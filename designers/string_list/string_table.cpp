// The string table operations of the string list designer that need no screen.
#include "designers/string_list/string_table.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "tv/collection.hpp"

namespace korm::designers {

namespace {

// Gives entries exactly items (already in key order), keeping its growth
// settings and the capacity they would have led to.
void Refill(TStringEntryCollection& entries, std::vector<TStringEntry> items) {
  entries.FreeAll();
  entries.SetLimit(GrownLimit(entries.Limit(), entries.Delta, int(items.size())));
  // Appending at the end needs no search, which is why the items must arrive in key order.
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
  // Room for 100 strings at first, growing by 20.
  return std::make_unique<TStringEntryCollection>(100, 20);
}

int IndexOfKey(const TStringEntryCollection& entries, uint16_t key) {
  int index;
  return entries.Search(key, index) ? index : -1;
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
    // After the last string next is 65553, which key + 16 cannot reach, so an empty string at the
    // end is dropped.
    const int32_t next = i + 1 < input.size() ? int32_t(input[i + 1].Key) : 0x10000 + 16 + 1;
    const int32_t key = e.Key;
    if (e.Text.empty()) {
      // An empty string stays when both neighbours are within 16 keys: between 10 and 30 an empty
      // 20 is kept, between 10 and 40 it is dropped, since 36 is below 40.
      if (key - 16 <= previous && key + 16 >= next) {
        out.push_back(std::move(e));
      } else {
        ++room;
      }
      continue;
    }
    // Short gaps are filled with empty strings: after 9, key 14 gives 8 < 9 and adds 10 to 13,
    // while key 15 gives 9 and adds nothing. Keys below 6 wrap to 65530 and above and get no
    // filling, nor does the first string kept, where previous is 0.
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
  // Both ends belong to the range, and a min above max selects nothing. The table's order carries
  // over, as Refill needs.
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
          // What was pasted before the cancel stays in the table, and the counts so far are
          // returned.
          result.Cancelled = true;
          return result;
        }
        // Changing the local choice makes later duplicates in this paste replace without a
        // question.
        if (answer == TPasteAnswer::YesToAll) choice = TDuplicateChoice::Replace;
        replace = answer != TPasteAnswer::No;
        break;
      }
    }
    // Equal strings are not counted as replaced.
    if (replace && old != e.Text) {
      old = e.Text;
      ++result.Replaced;
    }
  }
  return result;
}

}  // namespace korm::designers
