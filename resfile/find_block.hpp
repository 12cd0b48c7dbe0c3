// The search for a block of objects appended to a file or an executable.
//
// Blocks are chained behind an executable image. Every step reads an 8-byte
// header: a 16-bit signature, then for a DOS executable ("MZ") the byte count of
// the last 512-byte page (LastCount) and the page count (PageCount), and for an
// "FB" block the 16-bit block kind and the 32-bit block length (InfoSize):
//   "MZ"          skip the image: PageCount * 512 - ((-LastCount) and 1FFh);
//                 a relocation table offset of 40h or more names a new-format
//                 header at the word at 3Ch: "NE" continues there, "PE\0\0"
//                 continues at the back link at the very end of the file;
//   "NE", ELF     continue at the back link at the very end of the file;
//   "FB" + kind   found;
//   "FBBL"        a back link: the block starts InfoSize - 8 bytes earlier;
//   "FB" + other  skip the block: InfoSize + 8 bytes further;
//   "NB02"        debugger information at the end: InfoSize bytes earlier;
//   anything else ends the search.
#pragma once

#include <cstdint>

#include "tv/stream.hpp"

namespace korm::resfile {

// The block kind of resource files: "PR".
inline constexpr uint16_t ResourceKind = 0x5250;

struct TBlockSearch {
  bool Found = false;
  // The block's base when found; otherwise the position where the search
  // stopped, but never past the end of the stream.
  int32_t Base = 0;
  // The search went to a back link at the end of the file (a new-format, PE or
  // ELF executable), so a new block belongs at the end of the file.
  bool AtFileEnd = false;
};

// Searches from the stream's current position. Never fails and always ends:
// positions outside the stream or visited twice stop the search. Reads only
// inside the stream, so a healthy stream keeps a zero status.
TBlockSearch SearchBlock(uint16_t kind, tv::TStream& s);

// The classic form: true when found; base as in TBlockSearch.
bool FindBlock(uint16_t kind, tv::TStream& s, int32_t& base);

}  // namespace korm::resfile
