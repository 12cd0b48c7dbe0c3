// The program's command codes and the help contexts the application shell
// uses, by name (defined in streams/program_ids.hpp).
#pragma once

#include "streams/program_ids.hpp"

namespace korm::app {

using namespace korm::ids;

}  // namespace korm::app
