// The stored string list (ObjType 52) as a table of string entries: reading
// a record into entries, measuring what storing entries takes and making the
// string list that stores them.
//
// Record, from just after its ObjType word: the size of the string block
// (Word); the block, each string a length byte and its characters; the number
// of index records (Word); the index records, each the key of a group's first
// string (Word), the number of strings in the group (Word) and the offset of
// its first string in the block (Word). The strings of a group have the keys
// key, key + 1, ... (16-bit arithmetic).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "streams/program_collections.hpp"
#include "tv/stream.hpp"
#include "tv/string_list.hpp"

namespace korm::streams {

// What a string list record may hold at most: its block size and offsets are
// Words, and the designer makes its string list with room for this many index
// records.
inline constexpr uint32_t MaxStringBlock = 65535;
inline constexpr uint32_t MaxIndexRecords = 1000;
// The most strings in a group of consecutive keys.
inline constexpr int MaxGroupStrings = 16;

// Asked when a stored list holds a key twice: true replaces the string read
// first (old) by the one read now (new).
using TDuplicateQuestion =
    std::function<bool(const std::string& oldText, const std::string& newText)>;

enum class TReadResult : uint8_t {
  Ok,
  // The record is short, or a group reaches past the end of its block; the
  // stream's status is left set when the stream ran out.
  Damaged,
  // More strings than a collection holds (tv::MaxCollectionSize).
  TooMany,
};

// Reads a stored string list from the stream's position into entries (which
// the caller made empty), group by group in stored order. A key met again is
// put to ask. On a failure entries holds what was read before it.
TReadResult ReadStringTable(tv::TStream& s, TStringEntryCollection& entries,
                            const TDuplicateQuestion& ask);

// What storing the table as one string list takes.
struct TStringTableSize {
  uint32_t StringBytes = 0;   // sum over the entries of length + 1
  uint32_t IndexRecords = 0;  // groups of consecutive keys, 16 at most each

  bool Fits() const { return StringBytes <= MaxStringBlock && IndexRecords <= MaxIndexRecords; }
};
TStringTableSize MeasureStringTable(const TStringEntryCollection& entries);

// A string list maker holding every entry in key order, or null when the
// table does not fit one string list record (see TStringTableSize::Fits).
std::unique_ptr<tv::TStrListMaker> MakeStringList(const TStringEntryCollection& entries);

// The capacity a collection reaches when it grows from limit by delta until it
// holds count items, as inserting them one by one would leave it.
int GrownLimit(int limit, int delta, int count);

}  // namespace korm::streams
