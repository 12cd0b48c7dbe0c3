// The clipboard: copied objects with their descriptions, kept for the whole
// run (and between runs in KORM.CLP), the class names its dialog shows, and
// the filters that choose which entries a caller may take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "streams/program_collections.hpp"

namespace korm::app {

// The collection (ObjType 65060) and its entries: the clipboard owns each
// entry's object and description.
using TClipboard = streams::TClipboardCollection;
using TClipboardEntry = streams::TClipboardEntry;

// The process-wide clipboard, made empty (limit 5, delta 1) when there is
// none yet.
TClipboard& TheClipboard();
// Adds an entry at the end (which marks the clipboard modified).
void AddToClipboard(std::unique_ptr<tv::TObject> object, std::string description);

// The class name the clipboard dialog shows for an object: that of its exact
// class, not of a class it derives from; "UNKNOWN!!!" for any other.
std::string_view ClipboardClassName(const tv::TObject* object);

// Which entries a caller may take: every entry, or those whose object is of
// exactly one of the classes, named by their ObjType.
struct TClipboardFilter {
  std::optional<std::vector<uint16_t>> Types;  // nothing: every entry

  bool Accepts(const tv::TObject* object) const;

  static TClipboardFilter All() { return {}; }
  static TClipboardFilter Dialogs() { return {std::vector<uint16_t>{10}}; }
  // The eleven control classes a dialog takes.
  static TClipboardFilter Controls() {
    return {std::vector<uint16_t>{12, 17, 15, 18, 14, 11, 20, 16, 68, 27, 71}};
  }
  static TClipboardFilter MenuItems() { return {std::vector<uint16_t>{65063}}; }
  static TClipboardFilter StatusDefs() { return {std::vector<uint16_t>{65064}}; }
  static TClipboardFilter StringLists() { return {std::vector<uint16_t>{65043}}; }
};

// The class that stands for an ObjType in filters and class names: the
// standard class for the framework's types (design-time substitutions do not
// change it), the registered class for the program's own; null when none.
const std::type_info* ClassOfType(uint16_t objType);

}  // namespace korm::app
