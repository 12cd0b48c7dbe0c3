// Operations on whole resource files: reading one into memory, packing,
// merging, stripping the block off an executable, appending a block to one,
// and writing a container back into its file.
//
// Every operation that changes a file on disk writes a new file beside it and
// renames it over the old one, so a failure leaves the old file as it was.
// Whatever precedes the block in the file (an executable image, other blocks)
// is kept; the file ends after the block's back link.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "resfile/resource_file.hpp"

namespace korm::resfile {

enum class TFileError {
  None,
  FileNotFound,   // message 16416
  NoResources,    // message 16417
  CannotOpen,     // exists but cannot be read (a directory, no permission)
  Damaged,        // the resource block is damaged
  NotExecutable,  // strip: the block starts the file, nothing stands before it
  ReadError,
  WriteError,  // the file could not be written; it is unchanged
};

struct TFileResult {
  TFileError Error = TFileError::None;
  // One line saying what failed. For FileNotFound and NoResources it is the
  // program's message text itself.
  std::string Detail;

  bool Ok() const { return Error == TFileError::None; }
  explicit operator bool() const { return Ok(); }
  // The number of the program's message text for this failure (16416, 16417),
  // or 0 when Detail is to be shown.
  int MessageNumber() const;
};

// Reads the block of a file into a memory stream with packing: the base is 0
// and the disk file is not touched afterwards. A file that holds no block
// gives an empty container.
TFileResult ReadIntoMemory(const std::string& path, std::unique_ptr<TResourceFile>& out);

// Reads the whole file into a memory stream and opens the container on it as
// stored: the base and the positions are those of the file. HasBlock() tells
// whether the file holds a block.
TFileResult LoadFile(const std::string& path, std::unique_ptr<TResourceFile>& out);

// Opens the container on the file itself, for reading only: for listing,
// copying and packing without loading the file. Such a container must not be
// changed. HasBlock() tells whether the file holds a block.
TFileResult OpenForReading(const std::string& path, std::unique_ptr<TResourceFile>& out);

// Moves the container into a new memory stream with its objects contiguous.
// A block with an entry outside the stream is damaged and stays as it was.
TFileResult Pack(TResourceFile& rf);

// Asked for a key of the source that the target already holds: the key to
// store it under (the same key replaces the target's resource), or nothing to
// skip the resource.
using TDuplicateKeyFn = std::function<std::optional<std::string>(const std::string& key)>;

// Copies every resource of source into target, in key order, as stored bytes
// (the objects are not read, so any type merges). Keys are cut to 30
// characters. Stops at the first damaged entry; what was merged stays merged.
TFileResult Merge(TResourceFile& target, TResourceFile& source, const TDuplicateKeyFn& onDuplicate);
// The same with the resource file at sourcePath, which is only read.
TFileResult Merge(TResourceFile& target, const std::string& sourcePath,
                  const TDuplicateKeyFn& onDuplicate);

// Removes the resource block from an executable, keeping everything before it.
// A block that starts the file (a plain resource file) is not removed: that
// would leave nothing.
TFileResult Strip(const std::string& exePath);

// Writes the container's block into the executable: over its resource block
// when it has one, otherwise behind its image and the blocks appended to it
// (for new-format, PE and ELF executables at the end of the file).
TFileResult Append(TResourceFile& rf, const std::string& exePath);
// The same with the block of the resource file at resPath, which is only read.
TFileResult Append(const std::string& resPath, const std::string& exePath);

// Writes the container into the file at path: over the block the file holds,
// at the end of a non-empty file that holds none, or as a new file. With pack
// the objects are written contiguously. The container stays as it was. A
// container on the file it is saved to must be unchanged (as for packing a
// file opened with OpenForReading). A container with an entry outside its
// stream is damaged: nothing is written.
TFileResult Save(TResourceFile& rf, const std::string& path, bool pack = false);

}  // namespace korm::resfile
