// The help file: topics addressed by help context, read one at a time from an
// open stream, and the writer that the help compiler uses.
//
// Layout of a help file. Every number is little-endian; a Word is 16 bits
// unsigned, a LongInt 32 bits signed; offsets count from the start of the file.
//
// Header, 20 bytes at offset 0:
//   Signature  8 bytes   the characters "KORMHLP" followed by the byte 1Ah
//   Version    Word      1
//   Count      Word      number of index entries
//   IndexPos   LongInt   offset of the index
//   FileSize   LongInt   size of the whole file; a file of any other size is
//                        damaged (cut short or grown)
//
// Topic records follow the header. Each one is:
//   Tag        Word      10000
//   Title      string    a length byte and that many characters (may be empty)
//   ParaCount  Word      number of paragraphs
//   then ParaCount paragraphs, each:
//     Flags    Byte      bit 0 set: the paragraph is wrapped to the viewer's
//                        width; clear: it is a literal line. Other bits are 0.
//     Length   Word      length of the text
//     Text     Length characters of code page 437, no line breaks
//   RefCount   Word      number of cross references
//   then RefCount cross references, each 8 bytes:
//     Paragraph Word     index of the paragraph that holds the highlighted span
//     Offset    Word     first character of the span in that paragraph
//     Length    Word     length of the span, at least 1; the span lies inside
//                        the paragraph's text
//     Target    Word     help context of the topic the reference leads to
//   The references are ordered by paragraph, then by offset, and never overlap.
//
// The index: Count entries of 6 bytes at IndexPos, ordered by strictly
// ascending context:
//   Context    Word      help context
//   TopicPos   LongInt   offset of the topic record; it lies after the header
//                        and before the index
// Several contexts may name the same topic record.
//
// A reader opens the file once, reads the header and the index, and then seeks
// to a topic record when that topic is asked for; the file is never loaded as
// a whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/help_topic.hpp"
#include "tv/stream.hpp"

namespace tv {

inline constexpr char HelpFileSignature[8] = {'K', 'O', 'R', 'M', 'H', 'L', 'P', 0x1A};
inline constexpr uint16_t HelpFileVersion = 1;
inline constexpr uint16_t HelpTopicTag = 10000;
inline constexpr int32_t HelpHeaderSize = 20;

// THelpFile::Status.
enum : int16_t {
  hfOk = 0,
  hfNotFound = 1,     // the file cannot be opened or read
  hfNotHelpFile = 2,  // the file is not a help file, or its header or index is damaged
};

// Texts of the topics that stand in when a topic cannot be shown.
inline constexpr const char* HelpNoTopicText = "No help available in this context.";
inline constexpr const char* HelpDamagedTopicText =
    "This help topic cannot be shown: the help file is damaged.";

class THelpFile {
 public:
  // Opens fileName read-only as a buffered stream (buffer 2048).
  explicit THelpFile(const std::string& fileName);
  // Reads from stream, which the help file owns from now on.
  explicit THelpFile(std::unique_ptr<TStream> stream);

  int16_t Status = hfOk;

  bool HasTopic(uint16_t context) const;
  // Every context of the index, ascending.
  std::vector<uint16_t> Contexts() const;

  // The topic of context, read from the file; null when the index has no such
  // context or its record is damaged.
  std::unique_ptr<THelpTopic> ReadTopic(uint16_t context);
  // The same, but never null: a missing topic gives one that says there is no
  // help for the context, a damaged one a topic that says the file is damaged.
  std::unique_ptr<THelpTopic> GetTopic(uint16_t context);

 private:
  struct TIndexEntry {
    uint16_t Context;
    int32_t Pos;
  };

  void ReadIndex();
  const TIndexEntry* Find(uint16_t context) const;

  std::unique_ptr<TStream> Stream;
  std::vector<TIndexEntry> Index;
  int32_t IndexPos = 0;
};

// One topic to write and the contexts that lead to it.
struct THelpFileEntry {
  std::vector<uint16_t> Contexts;
  THelpTopic Topic;
};

// Writes a help file from the entries, topic records in the order given; s is
// at the start of the file (offsets count from where the header goes).
// Returns false and says why in error (when not null) if the entries break the
// layout's rules: a context used twice, a title over 255 characters, a text
// over 65535, a cross reference outside its paragraph, out of order or
// overlapping. The stream's own failures show in its Status.
bool StoreHelpFile(TStream& s, const std::vector<THelpFileEntry>& entries,
                   std::string* error = nullptr);

}  // namespace tv
