// The help compiler: turns topic source text into the entries of a help file.
//
// Topic source, one line at a time (a CR before the line end is ignored):
//   ; text                   a comment line (";" in the first column)
//   .topic N[,N...] NAME     starts a topic for the help contexts N (decimal,
//                            0..65535); NAME (letters, digits, "_") names it
//                            in cross references and must be unique
//   .title TEXT              the topic's title, shown as its first line
//   text                     lines of text; consecutive ones form one
//                            paragraph that the viewer wraps to its width
//   (empty line)             ends a paragraph; one blank line is shown
//                            between paragraphs, however many stand here
//    text                    a line that starts with a space is a literal
//                            line, shown as it stands (its spaces kept)
//   {text:TARGET}            a cross reference: text is shown highlighted and
//                            leads to TARGET, a topic NAME or a help context;
//                            in a paragraph it may run on to the next line
//   {{                       a "{" character
// Characters are code page 437; control characters (tabs included) are errors.
// Every error names the file and line: text outside a topic, a context or name
// used twice, a malformed directive or reference, a reference to a topic that
// does not exist, a topic without text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tv/help_file.hpp"

namespace korm::help {

class THelpCompiler {
 public:
  // Parses one source file's text; errors are collected, parsing goes on.
  void AddSource(const std::string& fileName, std::string_view text);
  // Reads and parses a file; an unreadable file is an error.
  void AddFile(const std::string& path);
  // Resolves the cross references and returns the topics in source order.
  // Call once, after every source was added.
  std::vector<tv::THelpFileEntry> Finish();

  // "file:line: message" for each error, in the order found.
  const std::vector<std::string>& Errors() const { return ErrorList; }

 private:
  struct TPendingRef {
    size_t Entry;
    size_t Ref;  // index into the entry's CrossRefs
    std::string Target;
    std::string Where;  // "file:line"
  };
  struct TOpenTopic {
    std::string Where;
    bool Blank = false;  // an empty line was seen since the last paragraph
    // The wrapped paragraph being collected: its lines joined by spaces, and
    // where each line starts in it (so that errors name the right line).
    std::string Raw;
    std::vector<std::pair<size_t, std::string>> RawLines;
  };

  void Error(const std::string& where, const std::string& message);
  void StartTopic(const std::string& where, std::string_view args);
  void CloseTopic();
  void FlushParagraph();
  // Takes the cross references out of raw and appends it as a paragraph;
  // lines gives the offset in raw where each source line starts, for errors.
  void AddParagraph(std::string_view raw, bool wrap,
                    const std::vector<std::pair<size_t, std::string>>& lines);

  std::vector<tv::THelpFileEntry> Entries;
  std::vector<std::string> EntryWhere;
  std::map<std::string, uint16_t> Names;         // topic name -> first context
  std::map<uint16_t, std::string> ContextWhere;  // context -> where it was defined
  std::vector<TPendingRef> Pending;
  std::vector<std::string> ErrorList;
  bool Open = false;
  TOpenTopic Current;
};

}  // namespace korm::help
