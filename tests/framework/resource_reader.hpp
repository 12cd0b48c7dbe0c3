// Reading the stored bytes of resources out of real resource files, for the
// tests that load them and store them back.
//
// A resource file opens with a header whose long word at offset 8 is the
// position of the index: a collection record (Count, Limit, Delta as Words)
// of entries {position LongInt, size LongInt, key string}.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tv::test {

struct TResource {
  std::string Key;
  std::vector<uint8_t> Bytes;
};

// Every resource of the file in index order; empty when the file is missing.
// A damaged index throws std::out_of_range, which fails the test.
inline std::vector<TResource> ReadResources(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
  std::vector<TResource> out;
  if (d.empty()) return out;
  auto word = [&](size_t p) { return size_t(d.at(p) | d.at(p + 1) << 8); };
  auto dword = [&](size_t p) { return word(p) | word(p + 2) << 16; };
  auto slice = [&](size_t from, size_t n) {
    if (from + n > d.size()) d.at(from + n);
    return std::vector<uint8_t>(d.begin() + long(from), d.begin() + long(from + n));
  };
  size_t p = dword(8);
  const size_t count = word(p);
  p += 6;
  for (size_t i = 0; i < count; ++i) {
    const size_t pos = dword(p), size = dword(p + 4), len = d.at(p + 8);
    const std::vector<uint8_t> key = slice(p + 9, len);
    out.push_back({std::string(key.begin(), key.end()), slice(pos, size)});
    p += 9 + len;
  }
  return out;
}

// The bytes of the resource stored under key; empty when there is none.
inline std::vector<uint8_t> ResourceBytes(const std::string& file, const std::string& key) {
  for (TResource& r : ReadResources(file))
    if (r.Key == key) return std::move(r.Bytes);
  return {};
}

}  // namespace tv::test
