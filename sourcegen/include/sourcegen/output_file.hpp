// A file that is written under a temporary name beside its final place and
// moved there only once everything was written, so that a failed write never
// damages the file it was to replace.
#pragma once

#include <memory>
#include <string>

#include "tv/stream.hpp"

namespace korm::sourcegen {

// Whether the two names lead to one existing file (through links and other
// spellings of its path).
bool IsSameFile(const std::string& a, const std::string& b);

class TOutputFile {
 public:
  explicit TOutputFile(std::string fileName);
  // Removes the temporary file unless Commit put it in place.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // A new, empty stream on the temporary file (or, where no temporary file can
  // be made, on the final file itself); its Status tells whether it opened.
  std::unique_ptr<tv::TBufStream> Open(size_t bufSize);
  // Flushes the stream to disk and closes it; when every write succeeded the
  // file takes the final name, keeping the mode of the file it replaces.
  // False (and the old file unchanged) otherwise.
  bool Commit(std::unique_ptr<tv::TBufStream> stream);

  const std::string& FileName() const { return Final; }

 private:
  std::string Final;
  std::string Dest;  // where the file goes: Final, or the file a link there leads to
  std::string Temp;  // empty when writing in place
  bool Pending = false;
};

}  // namespace korm::sourcegen
