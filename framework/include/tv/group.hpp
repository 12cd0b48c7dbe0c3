// The group: a view that owns subviews, keeps their Z-order and focus, routes
// events to them and runs modal views.
//
// Group record (ObjType 6): the view record, then
//   SubviewCount  Word
//   subviews      SubviewCount tagged objects, from the top of the Z-order to
//                 the bottom
//   Current       Word  subview index of the current subview (0 = none)
// A subview index is the 1-based position in that stored order, 0 = none.
// Peer references that subviews read are resolved after all subviews are read.
#pragma once

#include <memory>

#include <cstdint>
#include <functional>
#include <vector>

#include "tv/view.hpp"

namespace tv {

// The deepest nesting of groups that a stream may hold.
inline constexpr int MaxGroupNesting = 64;

// How SetCurrent treats the selection.
enum class TSelectMode : uint8_t { Normal, Enter, Leave };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TStream& s);
  // Frees every subview.
  ~TGroup() override;

  void Store(TStream& s) const override;

  // Subviews, front (top) first. A subview index is 1-based in this order.
  const std::vector<TView*>& Subviews() const { return List; }
  int Count() const { return int(List.size()); }
  TView* First() const { return List.empty() ? nullptr : List.front(); }
  TView* Last() const { return List.empty() ? nullptr : List.back(); }
  // 1-based; null outside 1..Count.
  TView* At(int index) const;
  // 1-based position of p, 0 when p is not a subview.
  int IndexOf(const TView* p) const;

  // Inserts p at the top. p must not be in a group; the group owns it.
  void Insert(TView* p);
  // The same for a view handed over; returns it, now owned by the group.
  template <class T>
  T* Insert(std::unique_ptr<T> p) {
    T* view = p.release();
    Insert(static_cast<TView*>(view));
    return view;
  }
  // Inserts p directly in front of target (null: at the bottom).
  void InsertBefore(TView* p, TView* target);
  // Takes p out without freeing it; the caller owns it again.
  void Delete(TView* p);

  // Calls action for each subview from the top to the bottom. A subview that
  // is taken out or freed by the action is not visited afterwards.
  void ForEach(const std::function<void(TView*)>& action);
  // The first subview from the top for which test is true, or null.
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  // The first subview from the top whose State and Options have all the
  // given bits.
  TView* FirstMatch(uint16_t aState, uint16_t aOptions) const;

  // Focus.
  TView* Current = nullptr;  // the selected subview; null when none
  void SetCurrent(TView* p, TSelectMode mode);
  void ResetCurrent();
  // The next selectable subview from Current: forwards runs towards the bottom,
  // backwards (Tab) towards the top; null when there is none.
  TView* FindNext(bool forwards) const;
  // Focuses the next selectable subview; Tab uses SelectNext(false).
  void SelectNext(bool forwards);
  // Focuses the next subview unless the current one refuses (Valid on
  // cmReleasedFocus); false then.
  bool FocusNext(bool forwards);

  // Drawing. A buffered group (ofBuffered) keeps what its subviews drew;
  // DrawView then shows that buffer. After a change that the subviews do not
  // draw themselves (a new palette, a new title, new application colours),
  // Redraw drops the buffers of the groups inside and draws every subview
  // again.
  void Draw() override;
  void Redraw();
  // Defers drawing until the matching Unlock; the last Unlock redraws.
  void Lock();
  void Unlock();
  bool Locked() const { return LockFlag > 0; }
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t aState, bool enable) override;

  // Events and modal execution.
  void HandleEvent(TEvent& event) override;
  // Runs p modally (inserting it for the time of the run when it has no
  // owner) and returns the command that ended it.
  uint16_t ExecView(TView* p);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  // An event that no view took.
  virtual void EventError(TEvent& event);
  bool Valid(uint16_t command) override;
  uint16_t GetHelpCtx() override;

  // Data: the subviews' records one after another, from the bottom subview to
  // the top one. A record is at most 65535 bytes (its size is a Word): the
  // subviews whose data would end beyond that take no part in the transfer,
  // so GetData never writes more than DataSize bytes.
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  void Awaken() override;

  // Which phase a focused event is in while subviews handle it.
  TPhase Phase = TPhase::Focused;
  // The end command of the running modal loop (0 while it runs).
  uint16_t EndState = 0;

 protected:
  // Redraws the subviews from `from` downwards that lie in r (local).
  void DrawSubViews(TView* from, const TRect& r);
  void FreeBuffer();
  // The cells of a buffered group (ofBuffered), row by row.
  std::vector<TScreenCell> Buffer;
  int LockFlag = 0;

  // Passes a row written by child (local coordinates of this group) on:
  // hides what views in front of child cover, shades their shadows, keeps
  // the buffer and writes through to the owner.
  virtual void WriteChild(const TView* child, int y, int x, int count, const TScreenCell* cells);
  // Passes a finished row of this group's area to the owner (the program
  // puts it on the screen).
  virtual void WriteOut(int y, int x, int count, const TScreenCell* cells);

 private:
  friend class TView;
  // The subviews, front first; the group owns them.
  std::vector<TView*> List;
  void InsertView(TView* p, TView* target);
  void DropBuffers();
  void RemoveView(TView* p);
  void StoreRow(int y, int x, int count, const TScreenCell* cells);
  bool HasBuffer() const { return !Buffer.empty(); }
  // While the part under a view is redrawn, writes are clipped to UnderClip.
  bool UnderClipOn = false;
  TRect UnderClip;
};

}  // namespace tv
