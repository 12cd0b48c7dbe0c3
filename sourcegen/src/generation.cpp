// Value names and identifiers for the generators.
#include "sourcegen/generation.hpp"

#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

// Turns resource values and free-form names into text for generated Pascal source. Of takes raw
// pointers from the constant tables without owning them, so the tables must outlive the result.
TSourceTables TSourceTables::Of(const constants::TConstantTables& tables) {
  return {tables.Commands.get(), tables.HelpCtxs.get(), tables.KeyCodes.get()};
}

std::string TSourceTables::Command(uint16_t value) const {
  return constants::ValueToText(value, Commands, false, true);
}

std::string TSourceTables::HelpCtx(uint16_t value) const {
  return constants::ValueToText(value, HelpCtxs, false, true);
}

std::string TSourceTables::KeyCode(uint16_t value) const {
  return constants::ValueToText(value, KeyCodes, true, true);
}

std::string TSourceTables::HexHelpCtx(uint16_t value) const {
  return constants::ValueToText(value, HelpCtxs, true, true);
}

std::string PascalName(std::string_view key) {
  std::string name;
  for (char ch : key) name.push_back(IsIdentifierChar(ch) ? ch : '_');
  // A Pascal identifier can't be empty or start with a digit: "" becomes "_" and "1st-menu"
  // becomes "_1st_menu". Different keys can still meet, as "a-b" and "a b" do in "a_b".
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name.insert(name.begin(), '_');
  return name;
}

std::string BaseName(std::string_view fileName) {
  size_t slash = fileName.rfind('/');
  return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::string ModuleName(std::string_view fileName) {
  std::string base = BaseName(fileName);
  size_t dot = base.rfind('.');
  // Just the last extension goes, and a leading dot doesn't count as one: "app.v2.pas" gives
  // "app.v2", ".profile" stays whole.
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

}  // namespace korm::sourcegen
