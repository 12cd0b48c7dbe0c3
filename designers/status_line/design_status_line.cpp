// The designed status line, its standard copy and its stand-in swap.
#include "designers/status_line/design_status_line.hpp"

#include "tv/registry.hpp"
#include "tv/stream.hpp"

namespace korm::designers::status_line {

// Lets a designed status line be shown in the running application without firing its commands, and
// turns it into a standard one for storing. HandleEvent compares the event's kind before and after
// the inherited handling, so a key turned into a command is cleared. StandardCopy writes and
// rereads the line through a swap stream, and TStatusLineSwap exchanges the two lines for its own
// lifetime.
void TDesignStatusLine::HandleEvent(tv::TEvent& event) {
  const uint16_t what = event.What;
  TStatusLine::HandleEvent(event);
  if (event.What != what && event.What != tv::evNothing) ClearEvent(event);
}

void TDesignStatusLine::PutEvent(const tv::TEvent&) {}

tv::TRect LastLineBounds() {
  // Without an application this gives (0, 24)-(80, 25).
  tv::TPoint size{80, 25};
  if (tv::TProgram::Application != nullptr) size = tv::TProgram::Application->Size;
  return tv::TRect(0, size.Y - 1, size.X, size.Y);
}

tv::TStreamRec& DesignStatusLineRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TDesignStatusLine>(42);
  return rec;
}

std::unique_ptr<tv::TStatusLine> StandardCopy(const TDesignStatusLine& line, tv::TStream& swap) {
  swap.Seek(0);
  {
    // The inner scope ends the substitution before the Get below, so the standard record does the
    // reading.
    tv::TSubstitution designTime{&DesignStatusLineRec()};
    swap.Put(&line);
  }
  swap.Seek(0);
  std::unique_ptr<tv::TObject> copy = swap.Get();
  auto* standard = dynamic_cast<tv::TStatusLine*>(copy.get());
  if (swap.Status != tv::stOk || standard == nullptr) {
    // Clears the error so that the stream can be used again.
    swap.Reset();
    return nullptr;
  }
  // Only after the cast succeeded; until then copy frees the object on a failure.
  copy.release();
  return std::unique_ptr<tv::TStatusLine>(standard);
}

TStatusLineSwap::TStatusLineSwap(tv::TProgram& app, tv::TStatusLine& designed)
    : App(app),
      Designed(designed),
      Own(app.StatusLine),
      OwnNext(nullptr),
      DesignedState(designed.State),
      AppSize(app.Size) {
  if (Own != nullptr && Own->Owner == &App) {
    // Asked before Delete, which takes the line out of the view chain.
    OwnNext = Own->NextView();
    App.Delete(Own);
  }
  Designed.State |= tv::sfVisible;
  App.InsertBefore(&Designed, OwnNext);
  App.StatusLine = &Designed;
  Designed.Update();
}

TStatusLineSwap::~TStatusLineSwap() {
  App.Delete(&Designed);
  Designed.State = DesignedState;
  App.StatusLine = Own;
  // An Owner of null marks a line that stands in no group, as after the constructor's Delete.
  if (Own != nullptr && Own->Owner == nullptr) {
    // The view that followed the line may have gone in the meantime.
    tv::TView* next = OwnNext != nullptr && OwnNext->Owner == &App ? OwnNext : nullptr;
    App.InsertBefore(Own, next);
    // Out of the application, the line missed the resizes it made.
    if (App.Size != AppSize) {
      tv::TRect bounds;
      Own->CalcBounds(bounds, App.Size - AppSize);
      Own->ChangeBounds(bounds);
    }
    Own->DrawView();
  }
}

}  // namespace korm::designers::status_line
