// On-line help: the help window on the desktop or a modal one, on the help
// file KORM.HLP found along the program's search path.
#pragma once

#include <cstdint>
#include <memory>

namespace tv {
class THelpFile;
}

namespace korm::app {

inline constexpr const char* HelpFileName = "KORM.HLP";
// Help contexts of the contents and of the help on help.
inline constexpr uint16_t hcContents = 0;
inline constexpr uint16_t hcHelpOnHelp = 3;

// Shows the topic of context: modal, in a help window that runs on the
// application (or, when one runs, by switching its topic); otherwise in the
// modeless help window on the desktop, made on the first request. Nothing
// happens once help is unavailable.
void ShowHelp(uint16_t context, bool modal);

// Opens the help file; when it cannot be opened, help becomes unavailable for
// the rest of the run and "Help file not found." is shown, and null returned.
std::unique_ptr<tv::THelpFile> OpenHelpFile();

}  // namespace korm::app
