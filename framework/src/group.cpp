// The group: subviews, focus, clipping and buffered drawing, event routing,
// modal execution and the group record.
#include "tv/group.hpp"

#include <algorithm>

#include "view_internal.hpp"

namespace tv {

namespace {

// A buffered group keeps its cells while it is exposed. A group larger than
// the widest line in both directions (only a damaged record makes one) draws
// without a buffer rather than take gigabytes for it.
bool KeepsBuffer(const TGroup& g) {
  return (g.Options & ofBuffered) && g.Exposed() && g.Size.X <= MaxViewWidth &&
         g.Size.Y <= MaxViewWidth;
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  // A group accepts all event classes, because it must pass on to its subviews even those it does
  // not handle itself.
  EventMask = 0xFFFF;
}

// Reads what Store wrote, in the same order: the view, the subview count, the subviews, then the
// number of the current one.
TGroup::TGroup(TStream& s) : TView(s) {
  uint16_t count = s.ReadWord();
  // Groups nest only a few levels deep in any real resource; a deeper record
  // is damaged (and would exhaust the stack).
  int depth = 0;
  for (const TPeerContext* c = s.Peers; c != nullptr; c = c->Outer) ++depth;
  // Marks the stream as failed, so the enclosing groups stop their own loading loops too.
  if (depth >= MaxGroupNesting) {
    s.Error(stReadError, 0);
    return;
  }
  // Objects that are not views cannot be subviews: GetAs keeps them in the
  // context until the fix-ups ran, since they may have recorded some.
  TPeerContext ctx;
  {
    TPeerScope scope(s, ctx);
    if (s.Status == stOk) ctx.Fixups.resize(count);
    for (uint32_t i = 0; i < count && s.Status == stOk; ++i) {
      // Each view goes to the end of the list, which keeps the stored front-to-back order. The
      // group owns it from here on.
      if (std::unique_ptr<TView> v = s.GetAs<TView>()) InsertView(v.release(), nullptr);
    }
    // References between siblings are filled in only after the loop, since a view may refer to one
    // that is read later. A slot with no view at its position passes null to its fix-ups.
    for (size_t k = 0; k < ctx.Fixups.size(); ++k) {
      TView* target = At(int(k) + 1);
      for (auto& fix : ctx.Fixups[k]) fix(target);
    }
  }
  uint16_t current = s.ReadWord();
  SetCurrent(At(current), TSelectMode::Normal);
}

TGroup::~TGroup() {
  Current = nullptr;
  std::vector<TView*> list;
  // The list is emptied and each owner cleared before deletion, so a subview's destructor finds no
  // group to call back into and no half-destroyed siblings.
  list.swap(List);
  for (TView* v : list) {
    v->Owner = nullptr;
    delete v;
  }
}

void TGroup::Store(TStream& s) const {
  TView::Store(s);
  TPeerContext ctx;
  // The subviews are listed before any is written, so one can be stored with a reference to a
  // later sibling.
  ctx.Stored.assign(List.begin(), List.end());
  {
    TPeerScope scope(s, ctx);
    s.WriteWord(uint16_t(List.size()));
    for (TView* v : List) s.Put(v);
  }
  s.WriteWord(uint16_t(IndexOf(Current)));
}

// ---- the subview list ----

TView* TGroup::At(int index) const {
  // Positions count from 1, and 0 means no view, matching IndexOf.
  if (index < 1 || index > Count()) return nullptr;
  return List[index - 1];
}

int TGroup::IndexOf(const TView* p) const {
  if (p == nullptr) return 0;
  auto it = std::find(List.begin(), List.end(), p);
  return it == List.end() ? 0 : int(it - List.begin()) + 1;
}

void TGroup::InsertView(TView* p, TView* target) {
  // Only links the view in, without drawing or state changes. The front of the list is the topmost
  // view; a null or unknown target puts the view at the bottom.
  p->Owner = this;
  auto it = target == nullptr ? List.end() : std::find(List.begin(), List.end(), target);
  List.insert(it, p);
}

void TGroup::RemoveView(TView* p) {
  auto it = std::find(List.begin(), List.end(), p);
  if (it != List.end()) List.erase(it);
}

void TGroup::Insert(TView* p) {
  // A new view goes in front of all the others.
  InsertBefore(p, First());
}

void TGroup::InsertBefore(TView* p, TView* target) {
  if (p == nullptr || p->Owner != nullptr || (target != nullptr && target->Owner != this)) return;
  // Centring uses the group's present size: a view 30 wide in a group 80 wide starts at column 25.
  if (p->Options & ofCenterX) p->Origin.X = int16_t((Size.X - p->Size.X) / 2);
  if (p->Options & ofCenterY) p->Origin.Y = int16_t((Size.Y - p->Size.Y) / 2);
  uint16_t saveState = p->State;
  // Hidden while it is linked in, so that the Show below runs with the owner and the position in
  // the list already set.
  p->Hide();
  InsertView(p, target);
  if (saveState & sfVisible) p->Show();
  if (State & sfActive) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
  if (p == nullptr || p->Owner != this) return;
  uint16_t saveState = p->State;
  // Hidden while still in the group, so that the area it covered can be drawn again.
  p->Hide();
  if (Current == p) SetCurrent(nullptr, TSelectMode::Normal);
  RemoveView(p);
  p->Owner = nullptr;
  // The flag is set directly because there is no owner to draw in; a later Insert will then show
  // the view. The view is not freed and belongs to the caller again.
  if (saveState & sfVisible) p->State |= sfVisible;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  // The copy lets the action insert or remove views. One that has left the list by its turn is
  // skipped without being touched.
  std::vector<TView*> snapshot = List;
  for (TView* v : snapshot)
    if (std::find(List.begin(), List.end(), v) != List.end()) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  // Walks the live list, so the test must not insert or remove views.
  for (TView* v : List)
    if (test(v)) return v;
  return nullptr;
}

TView* TGroup::FirstMatch(uint16_t aState, uint16_t aOptions) const {
  for (TView* v : List)
    if ((v->State & aState) == aState && (v->Options & aOptions) == aOptions) return v;
  return nullptr;
}

// ---- focus ----

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (Current == p) return;
  // Locked so that a buffered group shows the whole change at once, not step by step.
  Lock();
  TView* old = Current;
  if (old != nullptr && (State & sfFocused)) old->SetState(sfFocused, false);
  // Enter leaves the old view selected and Leave does not select the new one. ExecView uses the
  // pair so that the view beneath a modal one keeps its selected state throughout.
  if (mode != TSelectMode::Enter && old != nullptr) old->SetState(sfSelected, false);
  if (mode != TSelectMode::Leave && p != nullptr) p->SetState(sfSelected, true);
  Current = p;
  // The new view gets the focus only if the group itself has it; otherwise it comes later through
  // SetState.
  if (p != nullptr && (State & sfFocused)) p->SetState(sfFocused, true);
  Unlock();
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstMatch(sfVisible, ofSelectable), TSelectMode::Normal);
}

TView* TGroup::FindNext(bool forwards) const {
  if (Current == nullptr) return nullptr;
  int n = Count();
  int start = IndexOf(Current) - 1;
  if (start < 0) return nullptr;
  int i = start;
  do {
    // Adding n - 1 steps back without going negative: with 3 views, index 0 goes to 2. The
    // starting view is tested last, so Current itself may be returned.
    i = forwards ? (i + 1) % n : (i + n - 1) % n;
    TView* p = List[i];
    if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) return p;
  } while (i != start);
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Focus();
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  // Having nowhere to go counts as success; false means that a view was found but did not take the
  // focus.
  return p == nullptr || p->Focus();
}

// ---- drawing ----

void TGroup::Draw() {
  if (Buffer.empty() && KeepsBuffer(*this)) {
    Buffer.assign(size_t(Size.X) * Size.Y, TScreenCell{});
    // With the lock raised, StoreRow fills the buffer but passes nothing on. The finished picture
    // then goes out in one WriteBuf.
    ++LockFlag;
    DrawSubViews(First(), GetExtent());
    --LockFlag;
  }
  if (Buffer.empty())
    DrawSubViews(First(), GetExtent());
  else
    WriteBuf(0, 0, Size.X, Size.Y, Buffer.data());
}

void TGroup::Redraw() {
  // The buffers below this group are dropped, so every view draws again.
  ForEach([](TView* v) {
    if (auto* g = dynamic_cast<TGroup*>(v)) g->DropBuffers();
  });
  DrawSubViews(First(), GetExtent());
}

void TGroup::DropBuffers() {
  FreeBuffer();
  ForEach([](TView* v) {
    if (auto* g = dynamic_cast<TGroup*>(v)) g->DropBuffers();
  });
}

void TGroup::DrawSubViews(TView* from, const TRect& r) {
  bool saveOn = UnderClipOn;
  TRect saveClip = UnderClip;
  // The clip is narrowed to any already in force, and the old one is restored at the end, so
  // nested calls work. WriteChild reads the same fields and cuts each row to them.
  TRect clip = r;
  if (UnderClipOn) clip.Intersect(UnderClip);
  UnderClip = clip;
  UnderClipOn = true;
  std::vector<TView*> snapshot = List;
  auto it = std::find(snapshot.begin(), snapshot.end(), from);
  for (; it != snapshot.end(); ++it) {
    TView* v = *it;
    if (v->Owner != this || (v->State & sfVisible) == 0) continue;
    TRect b = v->GetBounds();
    b.Intersect(clip);
    if (!b.Empty()) v->DrawView();
  }
  UnderClipOn = saveOn;
  UnderClip = saveClip;
}

void TGroup::Lock() {
  // The lock takes hold only with a buffer or inside another lock. Otherwise the count stays 0,
  // and the matching Unlock does nothing.
  if (!Buffer.empty() || LockFlag > 0) ++LockFlag;
}

void TGroup::Unlock() {
  // Only the outermost Unlock draws.
  if (LockFlag > 0 && --LockFlag == 0) DrawView();
}

void TGroup::FreeBuffer() {
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<TScreenCell>().swap(Buffer);
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta = (bounds.B - bounds.A) - Size;
  // A plain move keeps the buffer, since its contents do not depend on the position.
  if (delta.X == 0 && delta.Y == 0) {
    SetBounds(bounds);
    DrawView();
    return;
  }
  // The buffer's row length is Size.X, so it must go before the size changes. The new one is made
  // before Lock, which would otherwise have no effect.
  FreeBuffer();
  SetBounds(bounds);
  if (KeepsBuffer(*this)) Buffer.assign(size_t(Size.X) * Size.Y, TScreenCell{});
  Lock();
  ForEach([delta](TView* v) {
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  });
  if (LockFlag > 0)
    Unlock();
  else
    DrawView();
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Compares the whole argument, so flags reach the subviews only when they are set one at a time.
  switch (aState) {
    case sfActive:
    case sfDragging:
      Lock();
      ForEach([aState, enable](TView* v) { v->SetState(aState, enable); });
      Unlock();
      break;
    case sfFocused:
      // Focus goes to the current view alone, unlike the active and dragging states, which all
      // subviews share.
      if (Current != nullptr) Current->SetState(sfFocused, enable);
      break;
    case sfExposed:
      ForEach([enable](TView* v) {
        if (v->State & sfVisible) v->SetState(sfExposed, enable);
      });
      // A group that cannot be seen holds no cells; Draw builds the buffer again when needed.
      if (!enable) FreeBuffer();
      break;
    default:
      break;
  }
}

// ---- writing through the group ----

void TGroup::WriteChild(const TView* child, int y, int x, int count, const TScreenCell* cells) {
  if (y < 0 || y >= Size.Y) return;
  int lo = 0, hi = Size.X;
  if (UnderClipOn) {
    if (y < UnderClip.A.Y || y >= UnderClip.B.Y) return;
    lo = std::max<int>(lo, UnderClip.A.X);
    hi = std::min<int>(hi, UnderClip.B.X);
  }
  // Cells to the left of the limit are skipped in the source as well: a row of 10 from x = -2
  // loses its first 2 cells and continues with 8 at column 0.
  if (x < lo) {
    cells += lo - x;
    count -= lo - x;
    x = lo;
  }
  if (x + count > hi) count = hi - x;
  if (count <= 0) return;
  // Rows wider than the work arrays go in pieces.
  while (count > MaxViewWidth) {
    WriteChild(child, y, x, MaxViewWidth, cells);
    x += MaxViewWidth;
    cells += MaxViewWidth;
    count -= MaxViewWidth;
  }

  // Per cell: kCovered when a view in front hides it, kShaded when it lies
  // in the shadow of one.
  constexpr uint8_t kShaded = 1, kCovered = 2;
  uint8_t mask[MaxViewWidth];
  bool anyMask = false, anyShadow = false;
  auto mark = [&](int a, int b, uint8_t m) {
    // Turns group columns into positions within the row and cuts them to it. The mask is cleared
    // only on the first real mark, so rows with nothing in front avoid that work.
    a = std::max(a, x) - x;
    b = std::min(b, x + count) - x;
    if (a >= b) return;
    if (!anyMask) std::fill(mask, mask + count, uint8_t(0));
    anyMask = true;
    anyShadow = anyShadow || m == kShaded;
    for (int i = a; i < b; ++i) mask[i] |= m;
  };
  for (TView* v : List) {
    // The list runs from front to back, so only views ahead of the child can hide or shade it.
    if (v == child) break;
    if ((v->State & sfVisible) == 0) continue;
    TRect b = v->GetBounds();
    if (y >= b.A.Y && y < b.B.Y) {
      if (b.A.X <= x && b.B.X >= x + count) return;  // all of it is hidden
      mark(b.A.X, b.B.X, kCovered);
    }
    if (v->State & sfShadow) {
      // The shadow has two parts: a strip right of the view, moved down by the shadow's height,
      // and one below it, moved right by its width.
      if (y >= b.A.Y + detail::ShadowSize.Y && y < b.B.Y + detail::ShadowSize.Y)
        mark(b.B.X, b.B.X + detail::ShadowSize.X, kShaded);
      if (y >= b.B.Y && y < b.B.Y + detail::ShadowSize.Y)
        mark(b.A.X + detail::ShadowSize.X, b.B.X + detail::ShadowSize.X, kShaded);
    }
  }
  if (!anyMask) {
    StoreRow(y, x, count, cells);
    return;
  }
  // Each run of cells that no view in front hides goes on in one piece.
  auto storeRuns = [&](const TScreenCell* source) {
    for (int i = 0; i < count;) {
      if (mask[i] & kCovered) {
        ++i;
        continue;
      }
      const int start = i;
      while (i < count && (mask[i] & kCovered) == 0) ++i;
      StoreRow(y, x + start, i - start, source + start);
    }
  };
  if (!anyShadow) {
    storeRuns(cells);
    return;
  }
  // A shadow keeps the characters and darkens their attribute. The copy is
  // left uninitialised: only its first count cells are written and read.
  union TCells {
    TCells() {}
    TScreenCell At[MaxViewWidth];
  } shaded;
  for (int i = 0; i < count; ++i) {
    shaded.At[i] = cells[i];
    // The test is for shade alone; cells that are also covered are left out by storeRuns anyway.
    if (mask[i] == kShaded) shaded.At[i].Attr = ShadowAttr;
  }
  storeRuns(shaded.At);
}

void TGroup::StoreRow(int y, int x, int count, const TScreenCell* cells) {
  // The buffer is updated even under a lock, so nothing written meanwhile is lost to it. The index
  // relies on WriteChild having cut the row to the group.
  if (!Buffer.empty()) std::copy(cells, cells + count, Buffer.begin() + (size_t(y) * Size.X + x));
  if (LockFlag > 0) return;
  WriteOut(y, x, count, cells);
}

void TGroup::WriteOut(int y, int x, int count, const TScreenCell* cells) {
  if ((State & sfVisible) == 0 || Owner == nullptr) return;
  // Shifts the row into the owner's coordinates. The owner's WriteChild then applies its own
  // clipping and covering views, and so on up the chain of owners.
  Owner->WriteChild(this, y + Origin.Y, x + Origin.X, count, cells);
}

// ---- events and modal execution ----

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto handle = [this, &event](TView* p) {
    if (p == nullptr) return;
    // A disabled view gets no mouse, keyboard or command events but still receives broadcasts.
    if ((p->State & sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
    if (Phase == TPhase::PreProcess && (p->Options & ofPreProcess) == 0) return;
    if (Phase == TPhase::PostProcess && (p->Options & ofPostProcess) == 0) return;
    // The type is read anew for each view, so once one of them clears the event the rest no longer
    // match it.
    if (event.What & p->EventMask) p->HandleEvent(event);
  };
  // Keys and commands pass three times: to views that asked to see them first, to the current
  // view, then to those that take what is left. The phase is set back at the end.
  if (event.What & (evKeyboard | evCommand)) {
    Phase = TPhase::PreProcess;
    ForEach(handle);
    Phase = TPhase::Focused;
    handle(Current);
    Phase = TPhase::PostProcess;
    ForEach(handle);
    Phase = TPhase::Focused;
  } else {
    Phase = TPhase::Focused;
    if (event.What & evMouse) {
      TPoint where = event.Mouse.Where;
      // Only the frontmost visible view under the mouse gets the event. If it is disabled, the
      // views behind it are not tried.
      handle(
          FirstThat([where](TView* v) { return (v->State & sfVisible) && v->MouseInView(where); }));
    } else if (event.What != evNothing) {
      ForEach(handle);
    }
  }
}

uint16_t TGroup::ExecView(TView* p) {
  if (p == nullptr) return cmCancel;
  // A view of another group runs there.
  if (p->Owner != nullptr && p->Owner != this) return p->Owner->ExecView(p);
  uint16_t saveOptions = p->Options;
  TGroup* saveOwner = p->Owner;
  TView* saveTopView = detail::TheTopView;
  TView* saveCurrent = Current;
  // The command set is saved so that commands enabled or disabled during the modal run are put
  // back afterwards.
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  detail::TheTopView = p;
  // Without this flag FindNext and ResetCurrent pass over the modal view. The full options are
  // restored at the end.
  p->Options &= ~ofSelectable;
  p->SetState(sfModal, true);
  SetCurrent(p, TSelectMode::Enter);
  // A view without an owner is lent to this group for the run and taken out again, so the caller
  // still owns it.
  if (saveOwner == nullptr) Insert(p);
  uint16_t result = p->Execute();
  if (saveOwner == nullptr) Delete(p);
  // The view that was current may have been freed meanwhile.
  if (IndexOf(saveCurrent) == 0) saveCurrent = nullptr;
  SetCurrent(saveCurrent, TSelectMode::Leave);
  p->SetState(sfModal, false);
  p->Options = saveOptions;
  detail::TheTopView = saveTopView;
  SetCommands(saveCommands);
  return result;
}

uint16_t TGroup::Execute() {
  do {
    // Set back on each round: when Valid refuses the command, the group goes on handling events as
    // if it had not been given.
    EndState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleEvent(e);
      if (e.What != evNothing) EventError(e);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(uint16_t command) {
  // A group that is not modal itself leaves the request to the base view's handling.
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
  if (Owner != nullptr) Owner->EventError(event);
}

bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    // For a focus change only the current view is asked, and only if it wants to validate; other
    // commands need the consent of every subview.
    if (Current != nullptr && (Current->Options & ofValidate)) return Current->Valid(command);
    return true;
  }
  std::vector<TView*> snapshot = List;
  for (TView* v : snapshot)
    if (IndexOf(v) != 0 && !v->Valid(command)) return false;
  return true;
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current != nullptr ? Current->GetHelpCtx() : uint16_t(hcNoContext);
  // The current view's context comes first; the group's own serves when that one has none.
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

// ---- data ----

namespace {

// The largest total that DataSize can return in 16 bits.
constexpr uint32_t kMaxDataSize = 0xFFFF;

// Calls transfer(view, offset) for each subview from the bottom one up whose
// data ends within kMaxDataSize bytes, and returns where the last one ends.
template <class TTransfer>
uint32_t ForEachDataField(const std::vector<TView*>& list, TTransfer transfer) {
  uint32_t offset = 0;
  // Insert puts each view in front, so walking backwards visits them in the order they were
  // inserted. Sizes 2, 20 and 4 get offsets 0, 2 and 22, and the total is 26.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const uint32_t size = (*it)->DataSize();
    // Stops at the first field that does not fit instead of skipping it, so the record has no gaps
    // and its layout is the same for all three callers.
    if (offset + size > kMaxDataSize) break;
    transfer(**it, offset);
    offset += size;
  }
  return offset;
}

}  // namespace

uint16_t TGroup::DataSize() {
  // Runs the same walk with an empty action, so the size agrees with what GetData writes.
  return uint16_t(ForEachDataField(List, [](TView&, uint32_t) {}));
}

void TGroup::GetData(void* rec) {
  // The caller's record must hold DataSize() bytes; each subview writes at its own offset.
  auto* p = static_cast<uint8_t*>(rec);
  ForEachDataField(List, [p](TView& v, uint32_t offset) { v.GetData(p + offset); });
}

void TGroup::SetData(const void* rec) {
  auto* p = static_cast<const uint8_t*>(rec);
  // Uses the offsets of GetData, so a record filled there can be handed back unchanged as long as
  // the subviews and their sizes stay the same.
  ForEachDataField(List, [p](TView& v, uint32_t offset) { v.SetData(p + offset); });
}

void TGroup::Awaken() {
  ForEach([](TView* v) { v->Awaken(); });
}

}  // namespace tv
