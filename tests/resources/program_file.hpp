// The program's resource file as the generator writes it, built once into
// memory for the tests that read it back.
#pragma once

#include <memory>
#include <string>

#include "program_resources.hpp"
#include "resfile/resource_file.hpp"
#include "tv/stream.hpp"

namespace korm::test_support {

// The file, or null with the reason in error when it could not be built.
inline resfile::TResourceFile* ProgramFile(std::string& error) {
  static std::string buildError;
  static std::unique_ptr<resfile::TResourceFile> file = [] {
    resources::PrepareForWriting();
    auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
    if (rf != nullptr && !resources::StoreProgramResources(*rf, buildError)) rf.reset();
    return rf;
  }();
  error = buildError;
  return file.get();
}

}  // namespace korm::test_support
