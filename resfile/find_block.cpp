// The block search through executable images and appended blocks.
#include "resfile/find_block.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace korm::resfile {

namespace {

constexpr uint16_t sigMZ = 0x5A4D;   // "MZ"
constexpr uint16_t sigNE = 0x454E;   // "NE"
constexpr uint16_t sigPE = 0x4550;   // "PE"
constexpr uint16_t sigFB = 0x4246;   // "FB"
constexpr uint16_t sigNB = 0x424E;   // "NB"
constexpr uint16_t sigELF = 0x457F;  // "\x7FE"
constexpr uint16_t kindLF = 0x464C;  // "LF", the rest of "\x7FELF"
constexpr uint16_t kindBL = 0x4C42;  // "BL", a back link
constexpr uint16_t kind02 = 0x3230;  // "02"

uint16_t Word(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}
int32_t Long(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

// Reads count bytes at pos, as far as the stream reaches; the rest stays zero.
void ReadAt(tv::TStream& s, int64_t pos, uint8_t* buf, int64_t count, int64_t size) {
  std::memset(buf, 0, size_t(count));
  int64_t n = std::min(count, size - pos);
  if (pos < 0 || n <= 0) return;
  s.Seek(int32_t(pos));
  s.Read(buf, size_t(n));
}

}  // namespace

TBlockSearch SearchBlock(uint16_t kind, tv::TStream& s) {
  TBlockSearch result;
  const int64_t size = s.GetSize();
  int64_t base = s.GetPos();
  std::unordered_set<int64_t> visited;

  for (;;) {
    if (base < 0 || base > size - 8 || s.Status != tv::stOk) break;
    if (!visited.insert(base).second) break;  // a chain that loops back on itself

    uint8_t header[62];
    ReadAt(s, base, header, 8, size);
    if (s.Status != tv::stOk) break;
    const uint16_t signature = Word(header);
    int64_t next;
    bool atFileEnd = false;

    if (signature == sigMZ) {
      ReadAt(s, base + 8, header + 8, 54, size);
      const uint16_t lastCount = Word(header + 2);
      const uint16_t pageCount = Word(header + 4);
      next = base + int64_t(pageCount) * 512 - ((-int32_t(lastCount)) & 0x1FF);
      if (Word(header + 0x18) >= 0x40) {
        // A new-format executable names its own header; the word at 3Ch is
        // relative to the start of the DOS header.
        const int64_t newHeader = base + Word(header + 0x3C);
        uint8_t sig[4];
        ReadAt(s, newHeader, sig, 4, size);
        if (Word(sig) == sigNE) {
          next = newHeader;
        } else if (Word(sig) == sigPE && Word(sig + 2) == 0) {
          next = size - 8;
          atFileEnd = true;
        }
      }
    } else if (signature == sigNE || (signature == sigELF && Word(header + 2) == kindLF)) {
      next = size - 8;
      atFileEnd = true;
    } else if (signature == sigFB) {
      const uint16_t blockKind = Word(header + 2);
      const int64_t infoSize = Long(header + 4);
      if (blockKind == kind) {
        result.Found = true;
        break;
      }
      next = blockKind == kindBL ? base - (infoSize - 8) : base + infoSize + 8;
    } else if (signature == sigNB && Word(header + 2) == kind02) {
      next = base - Long(header + 4);
    } else {
      break;
    }

    result.AtFileEnd = result.AtFileEnd || atFileEnd;
    // A jump that leaves the range of stream positions ends the search at the
    // header that asked for it.
    if (next < 0 || next > INT32_MAX) break;
    base = next;
  }

  // A search that ran past the end (an image or block longer than the file)
  // stops at the end: a new block never goes beyond it.
  if (!result.Found) base = std::min(base, size);
  result.Base = int32_t(std::clamp<int64_t>(base, 0, INT32_MAX));
  return result;
}

bool FindBlock(uint16_t kind, tv::TStream& s, int32_t& base) {
  TBlockSearch r = SearchBlock(kind, s);
  base = r.Base;
  return r.Found;
}

}  // namespace korm::resfile
