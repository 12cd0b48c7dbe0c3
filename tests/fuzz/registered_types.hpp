// The stream types the framework registers, put in force once per fuzzer.
#pragma once

#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/menu_view.hpp"
#include "tv/registry.hpp"
#include "tv/string_list.hpp"
#include "tv/validator.hpp"
#include "tv/view_registration.hpp"

namespace korm::fuzz {

inline void RegisterFrameworkTypes() {
  static bool done = [] {
    tv::RegisterCollections();
    tv::RegisterValidators();
    tv::RegisterViews();
    tv::RegisterControls();
    tv::RegisterMenus();
    tv::RegisterType(tv::StringListRec());
    return true;
  }();
  (void)done;
}

// Reads what a loaded object offers, so lazy readers (the string list) run too.
inline void Exercise(tv::TObject* obj, tv::TStream& scratch) {
  if (auto* list = dynamic_cast<tv::TStringList*>(obj)) {
    for (const tv::TStrIndexRec& rec : list->IndexRecords()) (void)list->Get(rec.Key);
    (void)list->Get(0);
    (void)list->Get(0xFFFF);
  }
  scratch.Seek(0);
  scratch.Put(obj);
  scratch.Reset();
}

}  // namespace korm::fuzz
