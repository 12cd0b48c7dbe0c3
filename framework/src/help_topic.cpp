// Lays a help topic out in lines: wrapped paragraphs flow into the width,
// literal ones stay as they are, and cross references follow their text.
#include "tv/help_topic.hpp"

#include <algorithm>

namespace tv {

namespace {

// A piece of a paragraph that became one line.
struct TSpan {
  size_t Start;
  size_t Length;
};

// Breaks text into spans of at most width characters. Breaks fall on spaces
// for which breakable is true; the spaces at a break are dropped.
std::vector<TSpan> WrapText(const std::string& text, const std::vector<bool>& breakable,
                            size_t width) {
  std::vector<TSpan> spans;
  size_t pos = 0;
  const size_t n = text.size();
  while (pos < n) {
    if (n - pos <= width) {
      spans.push_back({pos, n - pos});
      break;
    }
    // The last breakable space at or before pos + width ends the line.
    size_t brk = pos + width;
    while (brk > pos && !(text[brk] == ' ' && breakable[brk])) --brk;
    size_t end, next;
    if (brk > pos) {
      end = brk;
      next = brk;
    } else {
      end = pos + width;  // no room to break: cut the word
      next = end;
    }
    // Trailing spaces of the line are not shown.
    size_t shown = end;
    while (shown > pos && text[shown - 1] == ' ' && breakable[shown - 1]) --shown;
    spans.push_back({pos, shown - pos});
    while (next < n && text[next] == ' ' && breakable[next]) ++next;
    pos = next;
  }
  if (spans.empty()) spans.push_back({0, 0});
  return spans;
}

}  // namespace

void THelpTopic::Layout(int width) {
  Width = std::max(width, 1);
  LaidLines.clear();
  LaidRefs.clear();
  if (!Title.empty()) {
    LaidLines.push_back(Title);
    LaidLines.emplace_back();
  }

  size_t ref = 0;
  for (size_t p = 0; p < Paragraphs.size(); ++p) {
    const THelpParagraph& para = Paragraphs[p];
    const std::string& text = para.Text;

    // This paragraph's references, in order; any out of order are skipped.
    while (ref < CrossRefs.size() && CrossRefs[ref].Paragraph < p) ++ref;
    const size_t firstRef = ref;
    while (ref < CrossRefs.size() && CrossRefs[ref].Paragraph == p) ++ref;

    std::vector<TSpan> spans;
    if (para.Wrap) {
      std::vector<bool> breakable(text.size(), true);
      for (size_t r = firstRef; r < ref; ++r) {
        const THelpCrossRef& x = CrossRefs[r];
        for (size_t i = x.Offset; i < size_t(x.Offset) + x.Length && i < text.size(); ++i)
          breakable[i] = false;
      }
      spans = WrapText(text, breakable, size_t(Width));
    } else {
      spans.push_back({0, text.size()});
    }

    const int firstLine = int(LaidLines.size());
    for (const TSpan& s : spans) LaidLines.push_back(text.substr(s.Start, s.Length));

    for (size_t r = firstRef; r < ref; ++r) {
      const THelpCrossRef& x = CrossRefs[r];
      if (x.Length == 0 || x.Offset >= text.size()) continue;
      // The line that holds the span's first character; a span that starts in
      // the spaces dropped at a break begins on the next line.
      size_t k = 0;
      while (k + 1 < spans.size() && spans[k + 1].Start <= x.Offset) ++k;
      size_t start = x.Offset;
      if (start >= spans[k].Start + spans[k].Length && k + 1 < spans.size()) {
        ++k;
        start = spans[k].Start;
      }
      const size_t lineEnd = spans[k].Start + spans[k].Length;
      if (start >= lineEnd) continue;
      const size_t spanEnd = std::min<size_t>(size_t(x.Offset) + x.Length, lineEnd);
      LaidRefs.push_back(
          {firstLine + int(k), int(start - spans[k].Start), int(spanEnd - start), x.Target});
    }
  }
}

int THelpTopic::MaxLineLength() const {
  size_t m = 0;
  for (const std::string& l : LaidLines) m = std::max(m, l.size());
  return int(m);
}

}  // namespace tv
