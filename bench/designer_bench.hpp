// What the designer benchmarks share: the bytes of a window of the program's
// resources, and a designer window opened on the headless driver the way the
// resource manager opens it on a stored resource.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "constants/ui/registration.hpp"
#include "designers/common/designer_registry.hpp"
#include "program_resources.hpp"
#include "streams/registration.hpp"
#include "tv/application.hpp"
#include "tv/desktop.hpp"
#include "tv/headless_driver.hpp"
#include "undo/undo_stack.hpp"

namespace korm::bench {

// The resource key as the program's resource file stores it (written with
// the standard classes); empty when there is no such resource.
inline std::vector<uint8_t> ProgramResourceBytes(std::string_view key) {
  korm::resources::PrepareForWriting();
  for (const auto& r : korm::resources::ProgramResources())
    if (r.Key == key) {
      tv::TMemoryStream s;
      s.Put(r.Build().get());
      return s.Bytes();
    }
  return {};
}

// obj as a resource stores it: its ObjType word and its record.
inline std::vector<uint8_t> StoredBytes(const tv::TObject& obj) {
  tv::TMemoryStream s;
  s.Put(&obj);
  return s.Bytes();
}

// The program's stream types and constant editors in force, then the
// designer that install registers.
inline void InstallDesigner(void (*install)()) {
  korm::streams::RegisterKormTypes();
  korm::constants::RegisterConstantsUI();
  install();
}

// Frees the actions a benchmark's edits left in the undo and redo stacks.
inline void ClearUndoHistory() {
  korm::undo::UndoStacks().UndoTop.reset();
  korm::undo::UndoStacks().RedoTop.reset();
}

// An application on the headless driver; Open loads the designer window from
// Window (with the designer's classes in force), sets it on the stored
// resource Stored under Key, inserts it and draws the screen.
template <class TDesigner>
struct TOpenedDesigner {
  TOpenedDesigner(std::vector<uint8_t> window, std::vector<uint8_t> stored, std::string key)
      : Driver({80, 25}, &Clock),
        App(Driver, &Clock),
        Window(std::move(window)),
        Stored(std::move(stored)),
        Key(std::move(key)) {
    App.InitViews();
  }
  TDesigner* Open() {
    tv::TMemoryStream window;
    window.Assign(Window);
    auto* d = dynamic_cast<TDesigner*>(window.Get().release());
    Source.Assign(Stored);
    Source.Seek(2);
    korm::designers::TDesignerRec rec{&Source, &Key, nullptr};
    d->SetData(&rec);
    App.Desktop->Insert(d);
    App.FlushScreen();
    return d;
  }
  void Close(TDesigner* d) {
    App.Desktop->Delete(d);
    delete d;
  }

  tv::TManualClock Clock;
  tv::THeadlessDriver Driver;
  tv::TApplication App;
  std::vector<uint8_t> Window, Stored;
  tv::TMemoryStream Source;
  std::string Key;
};

}  // namespace korm::bench
