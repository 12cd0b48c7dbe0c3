// The program's own resource file: its 64 resources by key, and writing the
// file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resfile/resource_file.hpp"
#include "tv/objects.hpp"

namespace korm::resources {

struct TProgramResource {
  std::string_view Key;
  std::unique_ptr<tv::TObject> (*Build)();
};

// Every resource of the program's file, in ascending key order.
const std::vector<TProgramResource>& ProgramResources();

// Puts the stream types in force that the program's resources are written
// with: every class of the start-up registration, with the string list writer
// in place of the reader for ObjType 52, and every command enabled, so that
// buttons and menu items are built enabled.
void PrepareForWriting();

// Builds and stores every resource into rf, in key order. False, with the
// reason in error, when an object could not be written.
bool StoreProgramResources(korm::resfile::TResourceFile& rf, std::string& error);

// Writes the program's resource file to path (replacing it). False, with the
// reason in error, when it could not be written.
bool WriteProgramResourceFile(const std::string& path, std::string& error);

}  // namespace korm::resources
