// The handlers that other files of the designer put in force.
#include "designers/dialog/design_commands.hpp"

#include <map>
#include <optional>

namespace korm::designers::dialog {

namespace {

// Holds the handlers registered for designer commands and the single one for option dialogs. Both
// stores are function-local statics built on first use, so a registration during static
// initialisation finds them constructed.
std::map<uint16_t, TDesignCommand>& Commands() {
  static std::map<uint16_t, TDesignCommand> commands;
  return commands;
}

std::optional<TOptionsCommand>& Options() {
  static std::optional<TOptionsCommand> options;
  return options;
}

}  // namespace

void SetDesignCommand(uint16_t command, TDesignCommand handler) {
  if (handler)
    Commands()[command] = std::move(handler);
  else
    Commands().erase(command);
}

// The pointer refers into the map: it dangles once the command's handler is removed, while a
// replacement changes the function it points to.
const TDesignCommand* FindDesignCommand(uint16_t command) {
  auto it = Commands().find(command);
  return it != Commands().end() ? &it->second : nullptr;
}

void SetOptionsCommand(TOptionsCommand handler) {
  if (handler)
    Options() = std::move(handler);
  else
    Options().reset();
}

const TOptionsCommand* FindOptionsCommand() {
  return Options() ? &*Options() : nullptr;
}

}  // namespace korm::designers::dialog
