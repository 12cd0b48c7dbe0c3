// The file viewer window.
#include "app/file_viewer.hpp"

#include "app/indicators.hpp"
#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "tv/desktop.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/program.hpp"
#include "tv/stream.hpp"

namespace korm::app {

// Turns a text file into lines held in memory and shows them in a scrolling window. ViewFile asks
// for a name and OpenFileViewer works out the memory limit, has the file read and builds the
// window only if the lines fit. The lines are moved, not copied, from the reader through
// TFileWindow into TFileViewer, which draws from them and no longer needs the file. An unreadable
// file counts as empty rather than too big, so it still opens a window.
TFileLines ReadFileLines(const std::string& fileName, int64_t freeMemory) {
  TFileLines out;
  tv::TBufStream s(fileName, tv::stOpenRead, 4096);
  if (s.Status != tv::stOk) return out;
  const int64_t size = s.GetSize();
  // A file at least as large as the free memory is turned down before a byte is read.
  if (size >= freeMemory) {
    out.OutOfMemory = true;
    return out;
  }
  int64_t left = freeMemory;
  int64_t pos = 0;
  std::string line;
  bool lineOpen = false;
  bool skipLf = false;
  // Widest has to be taken before the move, which leaves the string's content unspecified; clear
  // then makes it usable for the next line. Each line is charged its text, a terminator and the
  // string object, so many short lines use up memory faster than the file size suggests.
  auto finish = [&] {
    out.Widest = std::max(out.Widest, line.size());
    left -= int64_t(line.size() + 1 + sizeof(std::string));
    out.Lines.push_back(std::move(line));
    line.clear();
    lineOpen = false;
  };
  while (pos < size && int(out.Lines.size()) < MaxViewerLines) {
    // Tested before each byte, so reading can stop in the middle of a line.
    if (left <= ViewerMemoryReserve) {
      out.OutOfMemory = true;
      break;
    }
    uint8_t c = s.ReadByte();
    ++pos;
    // After a failed read the byte is not used, but the text gathered so far is still kept as the
    // last line.
    if (s.Status != tv::stOk) break;
    // "a\r\nb" gives the two lines a and b; without the flag the LF would add an empty line
    // between them. The flag lasts for one byte only.
    if (skipLf) {
      skipLf = false;
      if (c == '\n') continue;
    }
    if (c == '\r' || c == '\n' || c == 0) {
      skipLf = c == '\r';
      finish();
      continue;
    }
    // With 3 characters in the line a tab adds 5 blanks, and with 8 it adds 8. At 1024 characters
    // it adds only 1, so the line cannot pass the 1025 limit.
    if (c == '\t') {
      // A tab goes on to the next multiple of 8 columns.
      line.append(std::min(8 - line.size() % 8, MaxViewerLineLength - line.size()), ' ');
    } else {
      line.push_back(char(c));
    }
    lineOpen = true;
    if (line.size() >= MaxViewerLineLength) finish();
  }
  // Keeps a last line that has no line end. For "ab\n" lineOpen is already false, so no empty line
  // follows.
  if (lineOpen && int(out.Lines.size()) < MaxViewerLines) finish();
  if (out.OutOfMemory) out.Lines.clear();
  return out;
}

// ---- the viewer ----

TFileViewer::TFileViewer(const tv::TRect& bounds, tv::TScrollBar* hScrollBar,
                         tv::TScrollBar* vScrollBar, std::vector<std::string> lines, size_t widest)
    : TScroller(bounds, hScrollBar, vScrollBar), Lines(std::move(lines)) {
  GrowMode = tv::gfGrowHiX | tv::gfGrowHiY;
  Options |= tv::ofSelectable;
  SetLimit(int(std::min<size_t>(widest, 0x7FFF)), int(Lines.size()));
}

void TFileViewer::Draw() {
  const uint8_t color = MapColor(1);
  for (int y = 0; y < Size.Y; ++y) {
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    // With Delta.Y at 10, row 3 shows Lines[13]. Rows past the last line stay blank, and the test
    // on Delta.X keeps substr from throwing when a line is shorter than the scroll offset.
    size_t i = size_t(Delta.Y) + size_t(y);
    if (i < Lines.size() && size_t(Delta.X) < Lines[i].size())
      b.MoveStr(0, std::string_view(Lines[i]).substr(size_t(Delta.X)), color, Size.X);
    WriteLine(0, y, Size.X, 1, b);
  }
}

TFileWindow::TFileWindow(const tv::TRect& bounds, const std::string& fileName, TFileLines lines)
    : TWindow(bounds, std::string_view(fileName).substr(0, 80), tv::wnNoNumber) {
  tv::TRect r = GetExtent();
  // The bars lie on the right and bottom edges of the frame, and the viewer gets the area inside
  // it. They are made first because the viewer's constructor takes both.
  auto* v = new tv::TScrollBar(tv::TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1));
  v->GrowMode = tv::gfGrowLoX | tv::gfGrowHiX | tv::gfGrowHiY;
  v->Options |= tv::ofPostProcess;  // the keys scroll
  Insert(v);
  auto* h = new tv::TScrollBar(tv::TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y));
  h->GrowMode = tv::gfGrowLoY | tv::gfGrowHiX | tv::gfGrowHiY;
  h->Options |= tv::ofPostProcess;
  Insert(h);
  r.Grow(-1, -1);
  Viewer = new TFileViewer(r, h, v, std::move(lines.Lines), lines.Widest);
  Insert(Viewer);
}

void TFileWindow::HandleEvent(tv::TEvent& event) {
  // The event is cleared so that nothing else acts on the same close. A window that is not modal
  // leaves cmClose to TWindow.
  if ((State & tv::sfModal) && event.What == tv::evCommand &&
      event.Message.Command == tv::cmClose) {
    EndModal(tv::cmOk);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

void OpenFileViewer(const std::string& fileName) {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr || app->Desktop == nullptr) return;
  int64_t memory = FreeMemory();
  if (memory <= 0) memory = int64_t(1) << 40;  // unknown: no limit but the line count
  TFileLines lines = ReadFileLines(fileName, memory);
  if (lines.OutOfMemory) {
    app->OutOfMemory();
    return;
  }
  auto* window = new TFileWindow(app->Desktop->GetExtent(), fileName, std::move(lines));
  app->InsertWindow(window);
}

void ViewFile() {
  std::string name;
  SelectFile(name, "Choose a file to view", "*.*", 10294, 118, false);
  if (!name.empty()) OpenFileViewer(name);
}

}  // namespace korm::app
