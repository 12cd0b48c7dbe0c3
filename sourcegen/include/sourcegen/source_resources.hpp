// The resources that the Sourcer's outputs hold: the kind of each stored
// ObjType, reading one resource with the standard classes, and writing it
// with the generator of its kind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resfile/resource_file.hpp"
#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/objects.hpp"

namespace korm::sourcegen {

// The Sourcer's order of the kinds; which ObjTypes belong to each is
// streams::KindTypes.
enum class TSourceKind : uint8_t { Dialog, Menu, StatusLine, Subview, StringList };

// The kind of a stored ObjType (streams::KindOfType); nothing for a resource
// the Sourcer leaves out.
std::optional<TSourceKind> SourceKindOf(uint16_t objType);

// The keys of the resources an output leaves out because they cannot be
// read, in index order.
using TLeftOut = std::vector<std::string>;

struct TSourceResource {
  std::string Key;
  // The identifier the generators name it by (MakeName ...): PascalName of
  // the key, or what TSourceIdentifiers gives it in a whole file's output.
  std::string Name;
  TSourceKind Kind = TSourceKind::Dialog;
  uint16_t ObjType = 0;
  // The view as the standard classes read it, or, for a string list, a
  // streams::TStringEntryCollection with its strings in key order.
  std::unique_ptr<tv::TObject> Object;
};

// Reads the resource of the entry from its stored bytes. Nothing when it is
// of no kind; a resource of a kind that cannot be read (a damaged record, an
// object type without a reader) comes without its Object. The container's
// stream is left without an error, so that the next resource reads.
std::optional<TSourceResource> ReadSourceResource(resfile::TResourceFile& rf,
                                                  const resfile::TResourceItem& entry);

// Writes the resource with the generator of its kind and the pass bits in
// options. The other bits of options go to the dialog generator (its
// inherited methods and transfer record options) and to the string list
// generator (its key choice).
void WriteResource(TSourceWriter& out, const TSourceResource& resource, uint16_t options,
                   const TSourceTables& tables);

}  // namespace korm::sourcegen
