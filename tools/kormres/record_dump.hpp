// Shows a stored object record field by field from its bytes alone, through a
// table of record layouts per ObjType, so that what is shown is exactly what
// is stored, whatever the classes would make of it.
//
// The text has one field a line, "Name: value", indented by two spaces per
// level of nesting. A tagged object shows its class name and then its fields
// one level deeper; the subviews of a group, the items of collections and
// lists are numbered from 1 ("[2] TButton"). Points are "(x, y)", rectangles
// "(a.x, a.y, b.x, b.y)", strings are quoted with '"', '\' and every byte
// outside 0x20..0x7E escaped ("\x1F"), flag words are hexadecimal followed by
// the names of their bits, commands, help contexts and key codes are followed
// by their standard names when they have one. Peer references and subview
// indexes are shown as the stored number.
//
// Reading follows the version rules of the records: an input line has a
// Validator field and a cluster a LongInt Value and an EnableMask only when
// its stored Options carry a version bit (0x3000).
//
// Decoding stops at the first thing that cannot be decoded, with a line that
// says so: an ObjType without a layout ("ObjType N: unknown, M bytes not
// decoded", M counting from behind the ObjType to the end of the bytes), a
// field that runs past the end ("Title: truncated at offset 27: needs 5
// bytes, 2 left"), a count no record can have, or nesting deeper than 64
// levels. Bytes left over behind a decoded record are reported too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korm::kormres {

struct TRecordDump {
  std::string Text;
  // Every byte was decoded by a known layout and none was left over.
  bool Complete = false;
};

// Decodes bytes as one tagged object (ObjType first).
TRecordDump DumpRecord(const std::vector<uint8_t>& bytes);

}  // namespace korm::kormres
