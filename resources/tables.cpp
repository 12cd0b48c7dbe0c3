// The message list and the built-in constant tables.
#include <cstring>

#include "constants/default_tables.hpp"
#include "resource_builders.hpp"
#include "strings_table.hpp"
#include "tv/string_list.hpp"

namespace korm::resources {

// Fills the message list from MessageTexts and has MakeDefaultTable produce the constant tables,
// one kind per builder.
TBuilt BuildStrings() {
  const auto& texts = MessageTexts();
  size_t total = 0;
  for (const TNumberedText& text : texts) total += std::strlen(text.Text) + 1;
  // The total counts one byte more per text for the length byte stored with it. Both sizes are cut
  // to 16 bits, so the total must not exceed 65535.
  auto maker = std::make_unique<tv::TStrListMaker>(uint16_t(total), uint16_t(texts.size()));
  for (const TNumberedText& text : texts) maker->Put(text.Number, text.Text);
  return maker;
}

TBuilt BuildCommands() {
  return constants::MakeDefaultTable(constants::TTableKind::Commands);
}

TBuilt BuildHelpCtx() {
  return constants::MakeDefaultTable(constants::TTableKind::HelpCtxs);
}

TBuilt BuildKeyCodes() {
  return constants::MakeDefaultTable(constants::TTableKind::KeyCodes);
}

}  // namespace korm::resources
