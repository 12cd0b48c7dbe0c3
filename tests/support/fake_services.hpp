// The program's services as a test answers them: message numbers, errors,
// input boxes, file names, status texts and recent files are recorded, and
// the answers come from queues the test fills. Resources, message texts and
// local menus are the shell's (see shell_resources.hpp); the clipboard is
// the fake's own. In force while it lives.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/services/clipboard.hpp"
#include "app/services/program_files.hpp"
#include "app/services/services.hpp"
#include "app/services/shell.hpp"
#include "streams/program_collections.hpp"
#include "tv/commands.hpp"

namespace korm::test {

class TFakeServices : public app::TServices {
 public:
  TFakeServices() { app::SetServices(this); }
  ~TFakeServices() override { app::SetServices(nullptr); }
  TFakeServices(const TFakeServices&) = delete;
  TFakeServices& operator=(const TFakeServices&) = delete;

  uint16_t Message(uint16_t number, uint16_t flags,
                   std::span<const tv::TFormatArg> params) override {
    Messages.push_back(number);
    MessageFlags.push_back(flags);
    MessageParams.emplace_back(params.begin(), params.end());
    return Next(Answers, DefaultAnswer);
  }
  std::string MessageText(uint16_t number) override { return app::MessageText(number); }
  void Error(std::string_view text) override { Errors.emplace_back(text); }
  uint16_t InputBox(std::string_view title, std::string_view, std::string& text, uint8_t) override {
    InputTitles.emplace_back(title);
    InputShown.push_back(text);
    std::optional<std::string> answer = Next(Inputs, std::optional<std::string>());
    if (!answer) return tv::cmCancel;
    text = *answer;
    return tv::cmOk;
  }

  std::unique_ptr<tv::TObject> LoadResource(std::string_view key) override {
    return Resource ? Resource(key) : app::LoadResource(key, false);
  }
  tv::TMenuPopup* LocalMenu(app::TLocalMenu which) override {
    return app::Shell().LocalMenus[size_t(which)].get();
  }

  uint16_t SelectFile(std::string& name, std::string_view title, std::string_view wildCard,
                      uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite) override {
    FileTitles.emplace_back(title);
    FileRequests.push_back(
        {std::string(title), std::string(wildCard), helpCtx, historyId, confirmOverwrite});
    name = Next(Files, std::string());
    return name.empty() ? tv::cmCancel : 0;
  }
  bool FileExists(const std::string& name) override { return app::FileExists(name); }
  void AddRecentFile(const std::string& name) override { Recent.push_back(name); }

  void ShowStatus(std::string_view text) override { Status.emplace_back(text); }
  void ClearStatus() override { ++StatusCleared; }

  void AddToClipboard(std::unique_ptr<tv::TObject> object, std::string description) override {
    Clipboard.Insert({std::move(object), std::move(description)});
  }
  // Unless ChooseClipboard answers, the newest entry of one of the types.
  std::optional<app::TPasteChoice> SelectClipboardEntry(std::span<const uint16_t> types) override {
    if (ChooseClipboard) return ChooseClipboard(types);
    app::TClipboardFilter filter;
    if (!types.empty()) filter.Types = std::vector<uint16_t>(types.begin(), types.end());
    for (int i = Clipboard.Count() - 1; i >= 0; --i) {
      const auto& entry = Clipboard.At(i);
      if (entry.Object != nullptr && filter.Accepts(entry.Object.get()))
        return app::TPasteChoice{entry.Object.get(), entry.Description};
    }
    return std::nullopt;
  }

  void Help(uint16_t helpCtx) override { HelpShown.push_back(helpCtx); }

  tv::TStream& SwapStream() override { return Swap; }
  void OutOfMemory() override {
    Messages.push_back(16393);
    MessageFlags.push_back(app::mfErrorOk);
  }

  bool StoreConstants() override { return StoreConstantsFile; }
  std::unique_ptr<constants::TConstantTable> DefaultTable(constants::TTableKind kind) override {
    return constants::MakeDefaultTable(kind);
  }

  struct TFileRequest {
    std::string Title, WildCard;
    uint16_t HelpCtx = 0, HistoryId = 0;
    bool ConfirmOverwrite = false;
  };

  // Recorded.
  std::vector<uint16_t> Messages;  // out of memory counts as 16393
  std::vector<uint16_t> MessageFlags;
  std::vector<std::vector<tv::TFormatArg>> MessageParams;
  std::vector<std::string> Errors;
  std::vector<std::string> InputTitles;
  std::vector<std::string> InputShown;
  std::vector<std::string> FileTitles;
  std::vector<TFileRequest> FileRequests;
  std::vector<std::string> Status;
  int StatusCleared = 0;
  std::vector<std::string> Recent;
  std::vector<uint16_t> HelpShown;
  // The answers, taken from the front: message buttons (DefaultAnswer when
  // none is left), input box texts (none: Cancel), file names (none: Cancel).
  std::deque<uint16_t> Answers;
  uint16_t DefaultAnswer = tv::cmOk;
  std::deque<std::optional<std::string>> Inputs;
  std::deque<std::string> Files;

  streams::TClipboardCollection Clipboard;
  std::function<std::optional<app::TPasteChoice>(std::span<const uint16_t>)> ChooseClipboard;
  // Where resources come from instead of the shell's, when set.
  std::function<std::unique_ptr<tv::TObject>(std::string_view)> Resource;
  bool StoreConstantsFile = false;
  tv::TMemoryStream Swap{0, 2048};

 private:
  template <class T>
  static T Next(std::deque<T>& queue, T none) {
    if (queue.empty()) return none;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
};

}  // namespace korm::test
