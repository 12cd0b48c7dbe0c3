// Radio buttons: the chosen item is the value.
#include "tv/radio_buttons.hpp"

namespace tv {

void TRadioButtons::Draw() {
  DrawBox(" ( ) ", '\x07');
}

bool TRadioButtons::Mark(int item) {
  return uint32_t(item) == Value;
}

void TRadioButtons::MovedTo(int item) {
  Value = uint32_t(item);
}

void TRadioButtons::Press(int item) {
  Value = uint32_t(item);
}

void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  Sel = int16_t(Value);
}

TStreamRec RRadioButtons = MakeViewStreamRec<TRadioButtons>(14);

}  // namespace tv
