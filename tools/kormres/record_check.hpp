// The check of one stored object as `kormres check` makes it: the object is
// read with the classes in force (RegisterReadingTypes), stored again in
// memory, and the copy compared with the stored bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korm::kormres {

// The outcome for one stored object (ObjType first), as check's line says it:
// "same", "differs at offset N", "unreadable: ..." or "cannot be stored
// again: ...". readable tells whether it could be read and stored again.
// With design, a dialog is read and stored with the dialog designer's
// classes in force.
std::string CheckStoredObject(const std::vector<uint8_t>& stored, bool& readable, bool design);

}  // namespace korm::kormres
