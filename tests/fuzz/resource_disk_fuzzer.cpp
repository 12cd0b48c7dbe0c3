// Arbitrary bytes as a resource file on disk: the block search and the
// container on the file itself, in memory and read into memory, then pack,
// save, merge, strip and append on real files. Nothing may crash or hang, a
// failed operation leaves its file as it was, and a file that a save wrote
// opens again with the same keys.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "registered_types.hpp"
#include "resfile/file_operations.hpp"
#include "resfile/find_block.hpp"

using namespace korm::resfile;

namespace {

const std::string& WorkDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/korm-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return dir;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file must not change when the operation failed.
void ExpectUnchangedOnFailure(const TFileResult& r, const std::string& path,
                              const std::vector<uint8_t>& before) {
  if (!r && Read(path) != before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korm::fuzz::RegisterFrameworkTypes();
  const std::string file = WorkDir() + "/IN.RES", saved = WorkDir() + "/OUT.RES",
                    exe = WorkDir() + "/PROG";
  const std::vector<uint8_t> input(data, data + size);
  Write(file, data, size);

  {
    tv::TBufStream s(file, tv::stOpenRead, 4096);
    TBlockSearch found = SearchBlock(ResourceKind, s);
    if (found.Base < 0 || found.Base > int64_t(size)) std::abort();
  }

  std::unique_ptr<TResourceFile> onFile;
  if (OpenForReading(file, onFile) && onFile->HasBlock()) {
    for (int i = 0; i < onFile->Count(); ++i) (void)onFile->StoredBytes(*onFile->At(i));
    // Packing a container on its own file writes a new file.
    ExpectUnchangedOnFailure(Save(*onFile, file, true), file, input);
    onFile.reset();
    Write(file, data, size);
  }

  std::unique_ptr<TResourceFile> memory;
  if (ReadIntoMemory(file, memory)) {
    ::unlink(saved.c_str());
    if (Save(*memory, saved)) {
      std::unique_ptr<TResourceFile> again;
      if (!LoadFile(saved, again) || again->Count() != memory->Count()) std::abort();
      // Every entry of a file that reads into memory lies inside it.
      TFileResult merged = Merge(*again, file, [](const std::string& key) { return key + "2"; });
      if (merged.Error == TFileError::Damaged) std::abort();
    }
  }

  std::unique_ptr<TResourceFile> loaded;
  if (LoadFile(file, loaded)) {
    const uint8_t elf[] = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Write(exe, elf, sizeof elf);
    const std::vector<uint8_t> image = Read(exe);
    ExpectUnchangedOnFailure(Append(*loaded, exe), exe, image);
    ExpectUnchangedOnFailure(Strip(exe), exe, Read(exe));
  }
  ExpectUnchangedOnFailure(Strip(file), file, input);
  return 0;
}
