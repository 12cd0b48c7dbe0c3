// The kinds of resource as the resource manager and the designers see them:
// the filter and "Create..." numbering, the keys proposed for new resources
// and what a Paste offers. Which ObjTypes belong to a kind is kept in streams.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "streams/resource_kinds.hpp"

namespace korm::designers {

using streams::KindOfType;
using streams::KindTypes;
using streams::ResourceKindCount;
using streams::rkDialog;
using streams::rkMenu;
using streams::rkNone;
using streams::rkStatusLine;
using streams::rkStringList;
using streams::rkSubview;
using streams::TResourceKind;

// The kind numbered n, rkNone for a number outside rkDialog..rkStringList.
TResourceKind KindFromNumber(int n);
// The key proposed for a new resource of a kind ("Dialog", "ASubview",
// "AMenu", "AStatus", "AStrings"); empty for rkNone.
std::string_view DefaultKey(TResourceKind kind);
// The ObjTypes of the clipboard objects a Copy of that kind makes, which a
// Paste offers; empty for rkNone (every entry).
std::span<const uint16_t> PasteTypes(TResourceKind kind);

}  // namespace korm::designers
