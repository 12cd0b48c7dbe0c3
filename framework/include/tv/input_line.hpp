// The input line: a one-line text editor with a selection, insert and
// overwrite modes, horizontal scrolling, a maximum length and an optional
// validator.
//
// Input line record (ObjType 11): the view record, then MaxLen, CurPos,
// FirstPos, SelStart and SelEnd (each Integer), Data (string record: the text,
// at most MaxLen characters) and Validator (tagged object, or the Word 0). The
// Validator field is present only when the stored Options carry version bits
// (Options & 0x3000); records of the first version end after Data. Reading
// adds ofVersion20 to Options, and the writer always writes the Validator
// field, so a re-stored first-version line gains both.
//
// Data record: a length byte and MaxLen characters (MaxLen + 1 bytes), unless
// the validator transfers the data itself (voTransfer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/validator.hpp"
#include "tv/view.hpp"

namespace tv {

// The text that cut and copy put aside and paste inserts, shared by every
// input line and memo of the program.
std::string& TextClipboard();

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator = nullptr);
  explicit TInputLine(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // Selects the whole text (or nothing) and puts the cursor at the start.
  void SelectAll(bool enable);
  // Takes a new validator; the old one is freed.
  void SetValidator(std::unique_ptr<TValidator> validator);
  // Replaces the text (cut to MaxLen) and selects all of it.
  void SetText(std::string_view text);

  // The most characters the text may hold (never negative in use).
  int Limit() const { return MaxLen < 0 ? 0 : MaxLen; }

  int16_t MaxLen = 0;
  int16_t CurPos = 0;
  int16_t FirstPos = 0;
  int16_t SelStart = 0;
  int16_t SelEnd = 0;
  std::string Data;
  std::unique_ptr<TValidator> Validator;

 protected:
  bool CanScroll(int delta) const;

 private:
  struct TSavedState {
    std::string Data;
    int16_t CurPos, FirstPos, SelStart, SelEnd;
  };
  TSavedState SaveState() const;
  void RestoreState(const TSavedState& s);
  bool CheckValid(bool noAutoFill, const TSavedState& saved);
  void DeleteSelect();
  void AdjustSelectBlock();
  int MousePos(const TEvent& event) const;
  int MouseDelta(const TEvent& event) const;
  void ClampPositions();
  int16_t Anchor = 0;
};

extern TStreamRec RInputLine;

}  // namespace tv
