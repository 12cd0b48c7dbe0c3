// kormres check --design: dialogs are read and stored again the way the
// dialog designer reads and writes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/registry.hpp"

namespace korm::kormres {

// The dialog designer's classes, in force while a stored dialog is read and
// stored again; null for other objects, which are checked as they are.
std::unique_ptr<tv::TSubstitution> DesignTimeFor(const std::vector<uint8_t>& stored);

// Why a dialog that the designer writes back differently cannot survive
// opening and saving unchanged, as a suffix of its line (" (...)"); empty
// when no cause is known.
std::string DesignDifference(const std::vector<uint8_t>& stored);

}  // namespace korm::kormres
