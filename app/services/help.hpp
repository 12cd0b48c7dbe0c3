// On-line help: the help window on the desktop or a modal one, on the help
// file KORM.HLP found along the program's search path.
#pragma once

#include <cstdint>
#include <memory>

namespace tv {
class THelpFile;
class TView;
}  // namespace tv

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

// The context F1 shows for the focused view under top: the first along the
// focused chain, from the focused view out to top, that the help file has a
// topic for, so a view whose own context has none shows its window's topic.
// The focused view's context when none has a topic.
uint16_t HelpContextOf(tv::TView* top);

// Opens the help file; when it cannot be opened, help becomes unavailable for
// the rest of the run and "Help file not found." is shown, and null returned.
std::unique_ptr<tv::THelpFile> OpenHelpFile();

}  // namespace korm::app
