// The Sourcer's two programs: a skeleton application that runs on the
// resource file, and a program that builds the resource file from source.
//
// P, the program's name, is the output file's name without directory and
// extension, made an identifier; F is the resource file's name and extension
// without directory, the file the programs open or create in their current
// directory.
#pragma once

#include <string_view>

#include "resfile/resource_file.hpp"
#include "sourcegen/generation.hpp"
#include "sourcegen/source_resources.hpp"
#include "sourcegen/source_writer.hpp"

namespace korm::sourcegen {

// An application type TPApp whose Init registers the standard types and opens
// F, with InitMenuBar and InitStatusLine methods that load the file's first
// menu bar (ObjType 40) and first status line (ObjType 42) by key; a method
// is left out when the file has no such resource.
void WriteSkeleton(TSourceWriter& out, resfile::TResourceFile& rf, std::string_view programFileName,
                   std::string_view resourceFileName);

// The Make function of every dialog (as a plain PDialog), menu, status line,
// string list and subview of the file in index order, then a main program
// that creates F and puts each readable resource under its key, in the
// alphabetical order of the names. Returns the resources it left out because
// they cannot be read.
TLeftOut WriteBuilder(TSourceWriter& out, resfile::TResourceFile& rf,
                      std::string_view programFileName, std::string_view resourceFileName,
                      const TSourceTables& tables);

}  // namespace korm::sourcegen
