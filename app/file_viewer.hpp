// The file viewer: a window over the desktop that shows a text file's lines
// in a scroller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/scroller.hpp"
#include "tv/window.hpp"

namespace korm::app {

// Lines kept at most, and the longest line before it is broken.
inline constexpr int MaxViewerLines = 16380;
inline constexpr size_t MaxViewerLineLength = 1025;
// Reading stops when less free memory than this would be left.
inline constexpr int64_t ViewerMemoryReserve = 30000;

// What reading a file gave.
struct TFileLines {
  std::vector<std::string> Lines;
  size_t Widest = 0;
  bool OutOfMemory = false;  // the file does not fit: no window
};

// Reads the lines of fileName: a line ends at LF, CR (an LF after it belongs
// to it), a zero byte, or after 1025 characters. An unreadable file gives no
// lines. freeMemory is the memory the lines may take.
TFileLines ReadFileLines(const std::string& fileName, int64_t freeMemory);

class TFileViewer : public tv::TScroller {
 public:
  TFileViewer(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
              std::vector<std::string> lines, size_t widest);

  void Draw() override;

  std::vector<std::string> Lines;
};

class TFileWindow : public tv::TWindow {
 public:
  // Covers bounds, titled by the file name (at most 80 characters).
  TFileWindow(const tv::TRect& bounds, const std::string& fileName, TFileLines lines);

  // Run modally, Close ends the window with OK.
  void HandleEvent(tv::TEvent& event) override;

  TFileViewer* Viewer = nullptr;  // a subview
};

// cmViewFile: asks for a file and opens a viewer window on it.
void ViewFile();
// Opens a viewer window on fileName (without asking).
void OpenFileViewer(const std::string& fileName);

}  // namespace korm::app
