// Help glue: which help window shows a topic, and the help file.
#include "app/services/help.hpp"

#include <algorithm>
#include <vector>

#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "streams/program_ids.hpp"
#include "tv/group.hpp"
#include "tv/help_window.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Chooses the help topic for a view and shows it, with one modal and one modeless window tracked
// in the shell's help state. ShowHelp switches the topic of a window that is already tracked and
// opens the help file only for a new one. A failed open here clears Available, so later requests
// return at once. The topic list behind HelpContextOf is read separately and fails without a
// message.
std::unique_ptr<tv::THelpFile> OpenHelpFile() {
  std::string path = FindProgramFile(HelpFileName);
  std::unique_ptr<tv::THelpFile> file;
  if (!path.empty()) file = std::make_unique<tv::THelpFile>(path);
  if (file == nullptr || file->Status != tv::hfOk) {
    Shell().Help.Available = false;
    MessageBoxText(ids::msgHelpFileNotFound, uint16_t(mfErrorOk | tv::mfInsertInApp));
    return nullptr;
  }
  return file;
}

namespace {

bool HasTopic(uint16_t context) {
  std::optional<std::vector<uint16_t>>& known = Shell().Help.TopicContexts;
  // The contexts are read once and kept. A missing or unreadable file is remembered as an empty
  // list, so HelpContextOf then falls back to the focused view's context.
  if (!known) {
    known.emplace();
    std::string path = FindProgramFile(HelpFileName);
    if (!path.empty()) {
      tv::THelpFile file(path);
      if (file.Status == tv::hfOk) *known = file.Contexts();
    }
    // The binary search below needs this order.
    std::sort(known->begin(), known->end());
  }
  return std::binary_search(known->begin(), known->end(), context);
}

}  // namespace

uint16_t HelpContextOf(tv::TView* top) {
  std::vector<tv::TView*> chain;
  // Follows Current from top down to the innermost focused view; the search below walks the chain
  // backwards, from that view outwards. top must not be null.
  for (tv::TView* v = top; v != nullptr;) {
    chain.push_back(v);
    auto* group = dynamic_cast<tv::TGroup*>(v);
    v = group != nullptr ? group->Current : nullptr;
  }
  const uint16_t focused = top->GetHelpCtx();
  for (auto v = chain.rbegin(); v != chain.rend(); ++v) {
    // The focused view's context may be its own choice (a cluster's item, a
    // menu's entry); those of the groups around it are their own fields.
    const uint16_t context = v == chain.rbegin() ? (*v)->GetHelpCtx() : (*v)->TView::GetHelpCtx();
    if (context != tv::hcNoContext && HasTopic(context)) return context;
  }
  return focused;
}

void ShowHelp(uint16_t context, bool modal) {
  THelpState& help = Shell().Help;
  tv::TProgram* app = tv::TProgram::Application;
  if (!help.Available || app == nullptr) return;
  if (modal) {
    if (help.Modal != nullptr) {
      tv::MessageInt(help.Modal, tv::evBroadcast, tv::cmHelpTopic, context);
      return;
    }
    auto file = OpenHelpFile();
    if (file == nullptr) return;
    auto window = std::make_unique<tv::THelpWindow>(std::move(file), context);
    // Set before ExecView, which returns only when the window is closed: a modal request made
    // meanwhile finds it and switches the topic. It is cleared afterwards because the window is
    // destroyed on return.
    help.Modal = window.get();
    app->ExecView(window.get());
    help.Modal = nullptr;
    return;
  }
  if (help.Modeless != nullptr) {
    tv::MessageInt(help.Modeless, tv::evBroadcast, tv::cmHelpTopic, context);
    return;
  }
  auto file = OpenHelpFile();
  if (file == nullptr) return;
  auto* window = new tv::THelpWindow(std::move(file), context);
  help.Modeless = window;
  // A window that was not inserted must not stay recorded, or the next request would be sent to it
  // instead of making a new one.
  if (app->InsertWindow(window) == nullptr) help.Modeless = nullptr;
}

}  // namespace korm::app
