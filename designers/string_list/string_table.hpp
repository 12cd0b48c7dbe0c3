// The string table the string list designer edits: a string entry collection
// (keys unsigned, ascending, unique) and what the designer does with it that
// needs no screen: reading a stored string list, measuring and making the
// string list to store, optimizing, and the key ranges of copy, cut and paste.
//
// A stored string list (ObjType 52), read from just after its ObjType word:
// the size of the string block (Word); the block, each string a length byte
// and its characters; the number of index records (Word); the index records,
// each the key of a group's first string (Word), the number of strings in the
// group (Word) and the offset of its first string in the block (Word). The
// strings of a group have the keys key, key + 1, ... (16-bit arithmetic).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "streams/program_collections.hpp"
#include "streams/string_list_record.hpp"
#include "tv/stream.hpp"
#include "tv/string_list.hpp"

namespace korm::designers {

using streams::GrownLimit;
using streams::MakeStringList;
using streams::MaxGroupStrings;
using streams::MaxIndexRecords;
using streams::MaxStringBlock;
using streams::MeasureStringTable;
using streams::ReadStringTable;
using streams::TDuplicateQuestion;
using streams::TReadResult;
using streams::TStringEntry;
using streams::TStringEntryCollection;
using streams::TStringTableSize;

// The designer's new, empty table: initial capacity 100, growing by 20.
std::unique_ptr<TStringEntryCollection> NewStringTable();

// Drops stray empty strings and bridges gaps of fewer than six keys with empty
// strings, so that the string list needs fewer index records. Going through
// the entries in key order, with previous = the key of the entry kept last (0
// at the start) and next = the key of the following entry (above every key for
// the last one):
//  - an empty string stays only when key - 16 <= previous and key + 16 >= next;
//  - before a non-empty string whose key - 6 (16-bit) is below previous, the
//    keys previous + 1 .. key - 1 get empty strings.
// Empty strings are added only while the table stays within
// tv::MaxCollectionSize.
void OptimizeStringTable(TStringEntryCollection& entries);

// A new collection with copies of the entries whose key lies in min..max (both
// included).
std::unique_ptr<TStringEntryCollection> CopyKeyRange(const TStringEntryCollection& entries,
                                                     uint16_t min, uint16_t max);
// Removes the entries whose key lies in min..max; returns how many went.
int RemoveKeyRange(TStringEntryCollection& entries, uint16_t min, uint16_t max);

// What Paste does with a key that is already in the table.
enum class TDuplicateChoice : uint8_t { Replace = 0, Keep = 1, Ask = 2 };
// The answers to the paste question about one duplicate key.
enum class TPasteAnswer : uint8_t { YesToAll, Yes, No, Cancel };
using TPasteQuestion =
    std::function<TPasteAnswer(const std::string& oldText, const std::string& newText)>;

struct TPasteResult {
  int Inserted = 0;
  int Replaced = 0;
  bool Cancelled = false;
};
// Copies every entry of from into entries, in from's order: a new key is
// inserted; a key present is replaced (when the strings differ), kept, or
// put to ask. "Yes to all" replaces and switches to Replace for the rest;
// Cancel stops (what was pasted before stays).
TPasteResult PasteEntries(TStringEntryCollection& entries, const TStringEntryCollection& from,
                          TDuplicateChoice choice, const TPasteQuestion& ask);

// The index of key in entries, or -1.
int IndexOfKey(const TStringEntryCollection& entries, uint16_t key);

}  // namespace korm::designers
