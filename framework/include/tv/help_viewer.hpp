// The help viewer: shows one help topic wrapped to its width, scrolls it, and
// lets the user select and follow the topic's cross references.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tv/help_file.hpp"
#include "tv/scroller.hpp"

namespace tv {

class THelpViewer : public TScroller {
 public:
  // file is borrowed and must outlive the viewer (the help window owns both).
  // The scroll bars are views of the same owner, or null.
  THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, THelpFile& file,
              uint16_t context);

  void Draw() override;
  // Colours: 1 text, 2 cross reference, 3 selected cross reference.
  TPalette GetPalette() const override;
  // Tab / Shift+Tab select the next / previous reference, Enter or a double
  // click follows it, a click selects it; arrows, PgUp/PgDn, Home/End and
  // Ctrl+PgUp/Ctrl+PgDn scroll; the wheel scrolls three lines.
  void HandleEvent(TEvent& event) override;
  // Lays the topic out again for the new width.
  void ChangeBounds(const TRect& bounds) override;

  // Reads and shows the topic of context from its top, its first reference
  // selected.
  void SwitchToTopic(uint16_t context);
  uint16_t Context() const { return CurrentContext; }
  const THelpTopic& Topic() const { return *CurrentTopic; }
  // Index into Topic().RefPositions(), or -1 when the topic has none.
  int Selected() const { return SelectedRef; }
  void SelectRef(int index);

  // Called with the target when the user follows a reference. When it is not
  // set, the viewer switches to the target itself.
  std::function<void(uint16_t)> OnFollow;

 private:
  void LayoutTopic();
  void MakeSelectedVisible();
  void Follow();
  int RefAt(TPoint local) const;

  THelpFile& File;
  std::unique_ptr<THelpTopic> CurrentTopic;  // never null
  uint16_t CurrentContext = 0;
  int SelectedRef = -1;
};

}  // namespace tv
