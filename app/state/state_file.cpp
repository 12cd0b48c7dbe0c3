// Signatures, places and the safe writing of the state files.
#include "app/state/state_file.hpp"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "resfile/atomic_file.hpp"

namespace korm::app {

// Shared groundwork for the state files: recognising them by their first bytes, choosing their
// directory and replacing them through a temporary stream. A stream too short for the signature
// fails the status test before any bytes are compared.
bool ReadSignature(tv::TStream& s, std::string_view signature) {
  std::vector<char> bytes(signature.size());
  s.Read(bytes.data(), bytes.size());
  return s.Status == tv::stOk && std::memcmp(bytes.data(), signature.data(), bytes.size()) == 0;
}

void WriteSignature(tv::TStream& s, std::string_view signature) {
  s.Write(signature.data(), signature.size());
}

std::string StateFilePath(uint16_t dirOption, const std::string& homeDir, std::string_view name) {
  switch (dirOption) {
    case 0:
      return {};
    case 1:
      // No separator is added, so homeDir must end in one: "/opt/korm/" gives
      // "/opt/korm/KORM.DSK".
      return homeDir + std::string(name);
    default:
      return std::string(name);
  }
}

bool StateFileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string WriteStateFile(const std::string& path,
                           const std::function<void(tv::TStream&)>& write) {
  resfile::TAtomicFile file(path);
  if (file.Open()) {
    write(file.Stream());
    // Success returns here; a failed Open or Commit falls through to the message.
    if (file.Commit()) return {};
  }
  return path + " was not written: " + file.Error();
}

}  // namespace korm::app
