// Byte builders for hand-made resource blocks and executables, and a scratch
// directory, shared by the resource-file and kormres tests.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korm::test {

using Bytes = std::vector<uint8_t>;

// Little-endian bytes appended one field after another.
struct TBytes {
  Bytes B;

  TBytes& Byte(uint8_t v) {
    B.push_back(v);
    return *this;
  }
  TBytes& Word(uint16_t v) { return Byte(uint8_t(v)).Byte(uint8_t(v >> 8)); }
  TBytes& Long(int32_t v) {
    uint32_t u = uint32_t(v);
    return Word(uint16_t(u)).Word(uint16_t(u >> 16));
  }
  TBytes& Raw(std::string_view s) {
    B.insert(B.end(), s.begin(), s.end());
    return *this;
  }
  TBytes& Raw(const Bytes& b) {
    B.insert(B.end(), b.begin(), b.end());
    return *this;
  }
  TBytes& Str(std::string_view s) { return Byte(uint8_t(s.size())).Raw(s); }
  TBytes& Zeros(size_t n) {
    B.insert(B.end(), n, 0);
    return *this;
  }
  TBytes& PadTo(size_t size) { return Zeros(size > B.size() ? size - B.size() : 0); }
  size_t Size() const { return B.size(); }
};

inline void PokeLong(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

inline int32_t PeekLong(const Bytes& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

struct TIndexEntry {
  int32_t Pos;
  int32_t Size;
  std::string Key;
};

// A resource block written by hand: header, the object bytes from offset 12,
// the index exactly as given (in the given order, with the given Count unless
// count is set) and the back link.
inline Bytes MakeBlock(const Bytes& objects, const std::vector<TIndexEntry>& index,
                       std::optional<int> count = std::nullopt, int16_t limit = 8,
                       int16_t delta = 8) {
  TBytes b;
  b.Raw("FBPR").Long(0).Long(int32_t(12 + objects.size())).Raw(objects);
  b.Word(uint16_t(count.value_or(int(index.size())))).Word(uint16_t(limit)).Word(uint16_t(delta));
  for (const TIndexEntry& e : index) b.Long(e.Pos).Long(e.Size).Str(e.Key);
  b.Byte(0);
  const int32_t resSize = int32_t(b.Size());
  PokeLong(b.B, 4, resSize);
  b.Raw("FBBL").Long(resSize + 8);
  return b.B;
}

// A block of objects stored contiguously in the order given, keys sorted.
inline Bytes MakeBlock(const std::vector<std::pair<std::string, Bytes>>& objects) {
  Bytes data;
  std::vector<TIndexEntry> index;
  for (const auto& [key, bytes] : objects) {
    index.push_back({int32_t(12 + data.size()), int32_t(bytes.size()), key});
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  std::sort(index.begin(), index.end(),
            [](const TIndexEntry& a, const TIndexEntry& b) { return a.Key < b.Key; });
  return MakeBlock(data, index);
}

// An object record: ObjType followed by payload bytes.
inline Bytes Object(uint16_t objType, std::string_view payload) {
  return TBytes().Word(objType).Raw(payload).B;
}

// A DOS executable image of pageCount pages with lastCount bytes in the last
// one; the relocation table lies at 1Ch, so it is not a new-format executable.
inline Bytes DosImage(uint16_t pageCount, uint16_t lastCount) {
  TBytes b;
  b.Raw("MZ").Word(lastCount).Word(pageCount).Zeros(0x12).Word(0x1C).PadTo(0x40);
  size_t size = size_t(pageCount) * 512 - ((-int(lastCount)) & 0x1FF);
  b.PadTo(size);
  for (size_t i = 0x40; i < size; ++i) b.B[i] = uint8_t(i * 7);
  return b.B;
}

// An ELF file of the given size (only its signature matters here).
inline Bytes ElfImage(size_t size) {
  TBytes b;
  b.Raw(
       "\x7F"
       "ELF")
      .Byte(2)
      .Byte(1)
      .Byte(1)
      .PadTo(size);
  for (size_t i = 16; i < size; ++i) b.B[i] = uint8_t(i * 13 + 1);
  return b.B;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh directory, removed with everything in it at the end of the test.
class TTempDir {
 public:
  TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korm-test-XXXXXX").string();
    Dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TTempDir() {
    std::error_code ec;
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(Dir, ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  std::string Path(std::string_view name) const { return Dir + "/" + std::string(name); }
  const std::string& Root() const { return Dir; }

 private:
  std::string Dir;
};

inline std::string RealWorld(std::string_view name) {
  return std::string(KORM_REALWORLD_DIR) + "/" + std::string(name);
}

}  // namespace korm::test
