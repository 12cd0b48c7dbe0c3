// The forms resources take on the clipboard, kind by kind: a Copy of a dialog
// or a subview puts the object itself there, a Copy of a menu its item tree
// (65063), of a status line its definition list (65064), of a string list its
// strings (65043). A Paste stores each form back as the resource it came from;
// the designers of those kinds copy and paste the same forms. A form made from
// a stored resource remembers its stored bytes, and pasting it stores them as
// they were (streams::TCopiedResource).
#pragma once

#include <memory>
#include <string>

#include "designers/common/resource_kind.hpp"
#include "resfile/resource_file.hpp"
#include "tv/objects.hpp"

namespace korm::designers {

// The clipboard form of the resource entry, stored as a resource of kind.
// Null when the stored object is not of the kind's class; also null, with the
// container's stream status set, when it cannot be read.
std::unique_ptr<tv::TObject> ClipboardForm(TResourceKind kind, resfile::TResourceFile& rf,
                                           const resfile::TResourceItem& entry);

enum class TPasteResult : uint8_t {
  Stored,
  // The object is no clipboard form; nothing was stored.
  Unknown,
  // The strings do not fit one string list record; nothing was stored.
  TooLarge,
};

// Stores a clipboard form under key as the resource it stands for. A write
// failure leaves the container's stream status set (the caller removes the
// key again).
TPasteResult StoreClipboardForm(const tv::TObject& form, resfile::TResourceFile& rf,
                                const std::string& key);

}  // namespace korm::designers
