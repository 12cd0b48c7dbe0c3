// The small services every designer window uses the same way: posting a
// command to itself, running a dialog of the program's resources, the swap
// stream for standard copies, and writing an object into another resource
// file ("Write to ~r~esource file") or as source ("Write to ~s~ource file").
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/stream.hpp"

namespace korm::designers {

// Puts a command event into the program's queue; nothing without a program.
void PostCommand(uint16_t command);

// Runs the dialog stored under key in the program's resources with data (may
// be null) and returns the command that ended it; cmCancel when the resource
// is missing (that was reported) or no program runs.
uint16_t ExecuteResourceDialog(std::string_view key, void* data);

// The swap stream of the services in force.
tv::TStream& DesignerSwapStream();

// Whether a block of objects written into the existing file fileName would
// take the place of everything in it: the file holds bytes, but its start is
// neither an executable nor a block (a text file, say), so the block would go
// to its offset 0. Callers refuse then instead of losing the file.
bool BlockWouldReplaceFile(const std::string& fileName);

// Stores image (a stored object with its ObjType) under key in the resource
// file fileName, which is created when it does not exist and replaced only
// once everything was written; false after a message saying why not. A file
// that is neither a resource file nor an executable is left alone.
bool PutInResourceFile(const std::string& fileName, const std::string& key,
                       std::span<const uint8_t> image);

// The file dialog "Write Object To Res File" over the resource files, with
// their history list; empty when cancelled.
std::string AskResourceFileName();

// The file dialog "Write Object To Source File" over the files matching
// wildCard, with the designer's history list; an existing file is chosen only
// after the overwrite question. Empty when cancelled.
std::string AskSourceFileName(std::string_view wildCard, uint16_t historyId);

// Writes the source file fileName with write, which gets the constant tables
// in force to name values by. The file is put in place only when everything
// was written; otherwise a message says so and an existing file stays.
void WriteSourceFile(
    const std::string& fileName,
    const std::function<void(sourcegen::TSourceWriter&, const sourcegen::TSourceTables&)>& write);

// "Write to ~s~ource file" of a designer: asks for the file with
// AskSourceFileName and, unless that was cancelled, writes it with
// WriteSourceFile.
void AskAndWriteSourceFile(
    std::string_view wildCard, uint16_t historyId,
    const std::function<void(sourcegen::TSourceWriter&, const sourcegen::TSourceTables&)>& write);

}  // namespace korm::designers
