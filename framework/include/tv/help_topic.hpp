// One help topic: its title, its paragraphs and the cross references inside
// them, and the layout of all that in lines of a given width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// A paragraph is either wrapped (its text is flowed into lines of the viewer's
// width, breaking at spaces) or literal (one line, shown as it stands). An
// empty literal paragraph is a blank line.
struct THelpParagraph {
  bool Wrap = true;
  std::string Text;

  friend bool operator==(const THelpParagraph&, const THelpParagraph&) = default;
};

// A highlighted span of one paragraph that leads to the topic of Target.
struct THelpCrossRef {
  uint16_t Paragraph = 0;  // index into THelpTopic::Paragraphs
  uint16_t Offset = 0;     // first character of the span in the paragraph's text
  uint16_t Length = 0;
  uint16_t Target = 0;  // help context of the topic it leads to

  friend bool operator==(const THelpCrossRef&, const THelpCrossRef&) = default;
};

// Where a cross reference lands once the topic is laid out.
struct THelpRefPos {
  int Line = 0;
  int Column = 0;
  int Length = 0;
  uint16_t Target = 0;

  friend bool operator==(const THelpRefPos&, const THelpRefPos&) = default;
};

class THelpTopic {
 public:
  std::string Title;
  std::vector<THelpParagraph> Paragraphs;
  // Ordered by paragraph, then offset; spans never overlap. The reader and the
  // compiler keep this order, which is the order Tab visits them in.
  std::vector<THelpCrossRef> CrossRefs;

  // Lays the topic out for a width (at least 1). A title becomes the first
  // line, followed by a blank line. Wrapped paragraphs break at spaces outside
  // cross references; a word longer than the width is cut at the width. A
  // reference that still does not fit on one line is highlighted up to the end
  // of the line it starts on.
  void Layout(int width);

  // The result of the last Layout (empty before the first).
  const std::vector<std::string>& Lines() const { return LaidLines; }
  const std::vector<THelpRefPos>& RefPositions() const { return LaidRefs; }
  int LaidWidth() const { return Width; }
  // Length of the longest laid-out line.
  int MaxLineLength() const;

 private:
  std::vector<std::string> LaidLines;
  std::vector<THelpRefPos> LaidRefs;
  int Width = 0;
};

}  // namespace tv
