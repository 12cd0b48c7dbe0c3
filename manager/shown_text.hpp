// Putting a finished text into a static text view of a stored dialog.
#pragma once

#include <string>

#include "tv/param_text.hpp"
#include "tv/static_text.hpp"

namespace korm::manager {

// A parameterised text formats its text once more when it draws, so its
// percent signs are doubled; a plain static text shows the text as it is.
inline void SetShownText(tv::TStaticText* view, const std::string& text) {
  if (view == nullptr) return;
  std::string shown;
  if (dynamic_cast<tv::TParamText*>(view) != nullptr) {
    for (char c : text) {
      shown += c;
      if (c == '%') shown += '%';
    }
  } else {
    shown = text;
  }
  if (view->Text == shown) return;
  view->Text = shown;
  view->DrawView();
}

}  // namespace korm::manager
