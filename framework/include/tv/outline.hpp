// The outline viewer: a tree shown one node per line with lines that join
// parents to their children; nodes with children expand and collapse. The tree
// itself belongs to a subclass, which answers for its nodes through the
// virtual methods; nodes are opaque pointers to the viewer.
//
// Outline viewer record: the scroller record, then Foc (Integer: the focused
// line).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/scroller.hpp"

namespace tv {

// Flags for the tree lines of one node (CreateGraph).
enum : uint16_t {
  ovExpanded = 0x01,
  ovChildren = 0x02,
  ovLast = 0x04,
};

// Broadcast when a node was chosen (Enter or a double click); InfoPtr: the viewer.
enum : uint16_t { cmOutlineItemSelected = 301 };

class TOutlineViewer : public TScroller {
 public:
  TOutlineViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TOutlineViewer(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // The tree.
  // The first node. When the tree has several top-level nodes, the subclass
  // names them through GetNumChildren(nullptr) and GetChild(nullptr, i).
  virtual void* GetRoot() = 0;
  virtual int GetNumChildren(void* node) = 0;
  virtual void* GetChild(void* node, int i) = 0;
  virtual std::string GetText(void* node) = 0;
  virtual bool IsExpanded(void* node) = 0;
  virtual bool HasChildren(void* node) { return GetNumChildren(node) > 0; }
  // Expands or collapses node.
  virtual void Adjust(void* node, bool expand) = 0;

  // The graph drawn in front of a node at level with the flags above; lines
  // holds bit l set when the ancestor at level l has siblings after it.
  virtual std::string GetGraph(int level, uint32_t lines, uint16_t flags);
  virtual bool IsSelected(int line) { return line == Foc; }
  // The node on line 'line' is focused / chosen.
  virtual void Focused(int line);
  virtual void Selected(int line);

  // Visits the shown nodes in order; stops when action returns true and
  // returns that node (null when it never did).
  using TOutlineAction =
      std::function<bool(void* node, int level, int line, uint32_t lines, uint16_t flags)>;
  void* FirstThat(const TOutlineAction& action);
  void* GetNode(int line);
  int LineCount();
  // Expands or collapses every node below node.
  void ExpandAll(void* node);
  // Recounts the lines after the tree changed and keeps Foc in range.
  void Update() override;

  int16_t Foc = 0;
};

}  // namespace tv
