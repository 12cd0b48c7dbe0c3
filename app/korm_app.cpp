// The application object: start-up in its fixed order, the main menu's
// commands, idle-time work and shutdown.
#include "app/korm_app.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/connections.hpp"
#include "app/file_viewer.hpp"
#include "app/get_info.hpp"
#include "app/indicators.hpp"
#include "app/options/color_options.hpp"
#include "app/options/mouse_dialog.hpp"
#include "app/options/options.hpp"
#include "app/options/preferences_dialog.hpp"
#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/help.hpp"
#include "app/services/program_files.hpp"
#include "app/services/recent_files.hpp"
#include "app/services/shell.hpp"
#include "app/services/status_message.hpp"
#include "app/state/clipboard_file.hpp"
#include "app/state/config_file.hpp"
#include "app/state/desktop_file.hpp"
#include "constants/ui/registration.hpp"
#include "designers/installed_designers.hpp"
#include "manager/resource_manager.hpp"
#include "resfile/find_block.hpp"
#include "streams/program_ids.hpp"
#include "streams/registration.hpp"
#include "tv/desktop.hpp"
#include "tv/dialog.hpp"
#include "tv/help_window.hpp"
#include "tv/menu_view.hpp"
#include "tv/msgbox.hpp"
#include "tv/string_list.hpp"
#include "tv/terminal_driver.hpp"
#include "undo/undo_stack.hpp"

namespace korm::app {

namespace {

void Write(std::FILE* out, std::string_view text) {
  if (out == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

// The running program's own file.
std::string SelfPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, size_t(n));
}

// Reads the resource block of the executable into memory: only the block
// (from its base to the end of the file) is read, not the program image.
std::unique_ptr<resfile::TResourceFile> OpenProgramResources(const std::string& exe) {
  auto file = std::make_unique<tv::TBufStream>(exe, tv::stOpenRead, 4096);
  if (file->Status != tv::stOk) return nullptr;
  int32_t base = 0;
  if (!resfile::FindBlock(resfile::ResourceKind, *file, base) || file->Status != tv::stOk)
    return nullptr;
  int32_t size = file->GetSize() - base;
  if (size <= 0) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file->Seek(base);
  file->Read(bytes.data(), bytes.size());
  if (file->Status != tv::stOk) return nullptr;
  auto memory = std::make_unique<tv::TMemoryStream>();
  memory->Assign(std::move(bytes));
  auto res = resfile::TResourceFile::Init(std::move(memory));
  if (res == nullptr || !res->HasBlock() || res->Stream().Status != tv::stOk) return nullptr;
  return res;
}

}  // namespace

std::string Banner() {
  return tv::FormatStr("Kormel v%d.%d", {VersionMajor, VersionMinor});
}

void RegisterProgramTypes() {
  streams::RegisterKormTypes();
  tv::ReplaceRegistration(AppStatusLineRec());
  tv::ReplaceRegistration(ClipboardListRec());
  tv::ReplaceRegistration(ClipboardDialogRec());
  tv::ReplaceRegistration(ProgramFileDialogRec());
  manager::RegisterResourceManager();
  RegisterOptionsDialogs();
  constants::RegisterConstantsUI();
  designers::InstallDesigners();
  // The reader of 52 is in force until the message list is loaded (a run
  // before this one in the same process may have left the writer there).
  tv::ReplaceRegistration(tv::StringListRec());
}

uint16_t PrepareShell(const TStartOptions& options) {
  TShell& shell = Shell();
  ReleaseShell();
  Write(options.Out, Banner() + "\r\n");
  // The clock follows the country's way of writing the time.
  std::setlocale(LC_TIME, "");
  // The memory figure at start, for Get info.
  shell.MemoryAtStart = FreeMemory();
  if (shell.MemoryAtStart > 0 && shell.MemoryAtStart < 50000)
    FatalError("Not enough memory to load the program resources\r\n");
  RegisterProgramTypes();
  shell.ExePath = options.ExePath.empty() ? SelfPath() : options.ExePath;
  shell.HomeDir = DirectoryOf(shell.ExePath);
  // The program's resources, in memory.
  shell.ProgramResources = OpenProgramResources(shell.ExePath);
  if (shell.ProgramResources == nullptr) FatalError("Couldnot find the program resources\r\n");
  shell.SwapStream = std::make_unique<tv::TMemoryStream>();
  shell.Messages = LoadResourceAs<tv::TStringList>("Strings", true);
  // From now on 52 writes string lists.
  tv::ReplaceRegistration(tv::StrListMakerRec());
  // The resource manager and the undo stacks reach the shell through it.
  ConnectServices();
  // KORM.CFG is read here; the views take its settings once they exist.
  return ReadConfig(StateHost()).Message;
}

// ---- the application ----

int32_t TKormApp::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return int32_t(tm.tm_hour) * 3600 + int32_t(tm.tm_min) * 60 + int32_t(tm.tm_sec);
}

TKormApp::TKormApp(tv::TDriver& driver, tv::TClock* clock, uint16_t configMessage)
    : TApplication(driver, clock) {
  TShell& shell = Shell();
  // A terminal without colours shows the monochrome palette.
  if (auto* terminal = dynamic_cast<tv::TTerminalDriver*>(&driver))
    if (!terminal->HasColor()) AppPalette = tv::apMonochrome;
  // Desktop, status line and menu bar; then the palettes and screen
  // size that KORM.CFG gave.
  try {
    InitViews();
  } catch (...) {
    // A main resource is missing: the views made so far are not inserted
    // yet, so nothing else frees them.
    auto drop = [](auto*& view) {
      if (view != nullptr && view->Owner == nullptr) delete view;
      view = nullptr;
    };
    drop(MenuBar);
    drop(StatusLine);
    drop(Desktop);
    throw;
  }
  ApplyConfig(StateHost());
  Saver.LastActivity = Now();
  shell.RecentFiles = std::make_unique<TRecentFiles>(5, 0);
  shell.Help = THelpState{};
  // The designers' local menus.
  for (int i = 0; i < LocalMenuCount; ++i)
    shell.LocalMenus[size_t(i)] = LoadResourceAs<tv::TMenuPopup>(LocalMenuKeys[size_t(i)], true);
  // Commands that wait for a window that can carry them out.
  tv::TCommandSet off{tv::cmUndo, tv::cmSave,  tv::cmSaveAs, tv::cmSaveAll,  tv::cmCopy,
                      tv::cmCut,  tv::cmPaste, cmSourcer,    cmWriteResource};
  off.EnableRange(cmEditCommands, cmLoadKeyCodes);
  DisableCommands(off);
  // KORM.CLP, then KORM.DSK (which reopens the resource files).
  uint16_t clipboardMessage = ReadClipboard(StateHost()).Message;
  if (shell.Clipboard == nullptr) shell.Clipboard = std::make_unique<TClipboard>(5, 1);
  uint16_t desktopMessage = ReadDesktop(StateHost()).Message;
  // The clock and the free-memory display on the menu bar line.
  const int w = Size.X;
  ClockView = new TClockView(tv::TRect(w - 10, 0, w, 1), LocaleClockStyle(), LocaleTimeSeparator());
  // Both keep to the right edge when the screen changes size.
  ClockView->GrowMode = tv::gfGrowLoX | tv::gfGrowHiX;
  if (!AppOptions().ShowClock) ClockView->Hide();
  Insert(ClockView);
  HeapView = new THeapView(tv::TRect(w - 31, 0, w - 11, 1));
  HeapView->GrowMode = tv::gfGrowLoX | tv::gfGrowHiX;
  if (!AppOptions().ShowHeap) HeapView->Hide();
  Insert(HeapView);
  undo::UpdateUndoCommands();
  // The state files that could not be taken over.
  for (uint16_t message : {configMessage, desktopMessage, clipboardMessage})
    if (message != 0) MessageBoxText(message, mfErrorOk);
  // The About dialog is the first thing the user sees.
  tv::TEvent about;
  about.What = tv::evCommand;
  about.Message.Command = cmAbout;
  PutEvent(about);
  undo::SetUndoDepth(100);
  RebuildRecentFilesMenu();
}

TKormApp::~TKormApp() {
  TShell& shell = Shell();
  for (auto& menu : shell.LocalMenus) menu.reset();
  shell.Messages.reset();
  // Windows still exist while the desktop is written. A file that
  // cannot be written is told on standard error, which the terminal shows
  // once the screen is given back.
  for (const TStateResult& r : {WriteClipboard(StateHost()), WriteDesktop(StateHost())})
    if (!r.Error.empty()) std::fprintf(stderr, "Kormel: %s\n", r.Error.c_str());
  shell.Clipboard.reset();
  shell.ProgramResources.reset();
  shell.SwapStream.reset();
  // The views go with TApplication; the help windows with them.
  shell.Help = THelpState{};
  ClockView = nullptr;
  HeapView = nullptr;
  // The recent-files list outlives the views, which may still look at it.
}

void TKormApp::InitMenuBar() {
  tv::TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  auto bar = LoadResourceAs<tv::TMenuBar>("MainMenu", true);
  bar->ChangeBounds(r);
  MenuBar = bar.release();
}

void TKormApp::InitStatusLine() {
  tv::TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  auto line = LoadResourceAs<tv::TStatusLine>("StatusLine", true);
  line->ChangeBounds(r);
  StatusLine = line.release();
}

void TKormApp::OutOfMemory() {
  MessageBoxText(16393, mfErrorOk);
}

void TKormApp::WriteShellMsg() {
  std::string text = MessageText(ids::msgShellBanner);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int TKormApp::IdleTimeoutMs() {
  // Wake for the screen saver's time-out and the clock's next second.
  int timeout = Saver.TimeoutMs(Now());
  if (ClockView != nullptr && (ClockView->State & tv::sfVisible)) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    int clock = 1000 - ms + 2;
    timeout = timeout < 0 ? clock : std::min(timeout, clock);
  }
  return timeout;
}

void TKormApp::GetEvent(tv::TEvent& event) {
  TApplication::GetEvent(event);
  if (event.What & (tv::evKeyDown | tv::evMouse)) ClearStatusMessage();
  if (event.What == tv::evCommand) {
    switch (event.Message.Command) {
      case tv::cmHelp:
        ShowHelp(HelpContextOf(TopView()), TopView() != this);
        ClearEvent(event);
        break;
      case tv::cmUndo:
        undo::UndoLast();
        break;
      case cmRedo:
        undo::RedoLast();
        break;
      default:
        break;
    }
  }
  Saver.AfterGetEvent(*this, event, Now());
}

void TKormApp::Idle() {
  TShell& shell = Shell();
  // While a menu runs (the bar after F10 as well as a box) the focused window
  // is not where commands go, so the state it gave stays as it was.
  if (!shell.LocalMenuRunning && dynamic_cast<tv::TMenuView*>(TopView()) == nullptr) {
    if (tv::Message(this, tv::evCommand, cmQueryClipboard, nullptr) == nullptr) {
      DisableCommands({tv::cmCopy, tv::cmCut, tv::cmPaste});
    } else {
      SetCmdState({tv::cmPaste}, shell.Clipboard != nullptr && shell.Clipboard->Count() > 0);
      SetCmdState({tv::cmCopy, tv::cmCut},
                  tv::Message(this, tv::evCommand, cmQueryCutCopy, nullptr) != nullptr);
    }
  }
  TApplication::Idle();
  undo::UpdateUndoCommands();
  if (!shell.Help.Available && CommandEnabled(tv::cmHelp))
    DisableCommands({tv::cmHelp, tv::cmHelpPrevTopic, cmHelpContents, cmHelpOnHelp});
  FitIndicator(ClockView, AppOptions().ShowClock);
  FitIndicator(HeapView, AppOptions().ShowHeap);
  if (ClockView != nullptr) ClockView->Update();
  if (HeapView != nullptr) HeapView->Update();
}

void TKormApp::FitIndicator(tv::TView* view, bool wanted) {
  if (view == nullptr) return;
  int entriesEnd = 0;
  const auto* bar = dynamic_cast<const tv::TMenuView*>(MenuBar);
  if (bar != nullptr && bar->GetMenu() != nullptr)
    for (const tv::TMenuItem* item = bar->GetMenu()->Items.get(); item != nullptr;
         item = item->Next.get())
      entriesEnd = std::max<int>(entriesEnd, bar->GetItemRect(item).B.X);
  const bool show = wanted && view->Origin.X >= entriesEnd;
  if (show == ((view->State & tv::sfVisible) != 0)) return;
  if (show)
    view->Show();
  else
    view->Hide();
}

void TKormApp::HandleEvent(tv::TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What == tv::evBroadcast && event.Message.Command == tv::cmHelpClosed) {
    if (event.Message.InfoPtr != nullptr && event.Message.InfoPtr == Shell().Help.Modeless)
      Shell().Help.Modeless = nullptr;
    return;
  }
  if (event.What != tv::evCommand) return;
  const uint16_t command = event.Message.Command;
  switch (command) {
    case tv::cmNew:
      OpenResourceManager(std::string(UntitledName), true);
      break;
    case tv::cmOpen: {
      std::string name;
      SelectFile(name, "Open a File", "*.RES", 10000, 119, false);
      if (!name.empty()) OpenResourceManager(name, false);
      break;
    }
    case cmViewFile:
      ViewFile();
      break;
    case cmGetInfo:
      GetInfo();
      break;
    case tv::cmChangeDir:
      ChangeDir();
      break;
    case cmShowClipboard:
      ShowClipboard();
      break;
    case cmPack:
      ShowHelp(hcPack, false);
      break;
    case cmMerge:
      ShowHelp(hcMerge, false);
      break;
    case cmHelpContents:
      ShowHelp(hcContents, false);
      break;
    case tv::cmHelpPrevTopic:
      HelpPrevTopic();
      break;
    case cmHelpOnHelp:
      ShowHelp(hcHelpOnHelp, false);
      break;
    case cmAbout:
      About();
      break;
    case cmMouse:
      ExecuteMouseOptions(StateHost());
      break;
    case cmColors:
      ExecuteColorOptions(StateHost());
      break;
    case cmPreferences:
      ExecutePreferences(StateHost());
      break;
    case cmSaveOptions:
      SaveOptions();
      break;
    case cmStrip:
      manager::StripResource();
      break;
    case cmAppend:
      // A focused resource manager appends its own file and takes the
      // command before it gets here.
      manager::AppendResource();
      break;
    default:
      if (RunManagerCommand(command)) break;
      if (command >= cmRecentFile && command < cmRecentFile + 5) {
        TRecentFiles* files = Shell().RecentFiles.get();
        int i = command - cmRecentFile;
        if (files != nullptr && i < files->Count()) OpenResourceManager(files->At(i), false);
        break;
      }
      return;
  }
  ClearEvent(event);
}

void TKormApp::About() {
  int32_t version[2] = {VersionMajor, VersionMinor};
  auto dialog = LoadResourceAs<tv::TDialog>("AboutDlg", false);
  if (dialog == nullptr) return;
  // The record holds the version and nothing else; a dialog that wants more
  // is given zeros.
  std::vector<uint8_t> rec(std::max<size_t>(dialog->DataSize(), sizeof version), 0);
  std::memcpy(rec.data(), version, sizeof version);
  ExecuteDialog(std::move(dialog), rec.data());
}

void TKormApp::SaveOptions() {
  TStateResult result = WriteConfig(StateHost());
  if (!result.Error.empty()) tv::MessageBox(result.Error, mfErrorOk);
}

void TKormApp::ShowClipboard() {
  SelectClipboardEntry(TClipboardFilter::All());
}

void TKormApp::ChangeDir() {
  auto dialog = LoadResourceAs<tv::TDialog>("ChangeDirDlg", false);
  if (dialog == nullptr) return;
  ExecuteDialog(std::move(dialog), nullptr);
}

void TKormApp::HelpPrevTopic() {
  if (!Shell().Help.Available || Desktop == nullptr) return;
  Desktop->Lock();
  ShowHelp(hcContents, TopView() != this);
  tv::Message(this, tv::evBroadcast, tv::cmHelpPrevTopic, nullptr);
  Desktop->Unlock();
}

void TKormApp::OpenResourceManager(const std::string& name, bool isNew) {
  if (name.empty()) return;
  if (name.size() > MaxPathLength) {
    MessageBoxText(ids::msgInvalidFileName, mfErrorOk);
    return;
  }
  if (!isNew) ShowStatusMessage(MessageText(ids::msgLoading), {name});
  manager::TResourceManagerRec rec;
  rec.New = isNew ? 1 : 0;
  rec.SetName(name);
  auto window = LoadResourceAs<tv::TWindow>("ResMngDlg", true);
  // Only the resource manager reads this record; any other window stored
  // under the key would take the bytes for its controls' data.
  if (dynamic_cast<manager::TResourceManager*>(window.get()) != nullptr) window->SetData(&rec);
  InsertWindow(std::move(window));
  if (Shell().RecentFiles != nullptr && Shell().RecentFiles->IndexOf(name) >= 0)
    RemoveRecentFile(name);
  ClearStatusMessage();
}

// ---- running the program ----

int RunKormel(const TStartOptions& options, const TDriverFactory& openDriver) {
  try {
    uint16_t configMessage = PrepareShell(options);
    std::string error;
    std::unique_ptr<tv::TDriver> driver = openDriver(error);
    if (driver == nullptr) {
      ReleaseShell();
      Write(options.Out, "Kormel: " + error + "\r\n");
      return 1;
    }
    {
      TKormApp app(*driver, options.Clock, configMessage);
      app.Run();
    }
    driver.reset();  // gives the screen back
    ReleaseShell();  // the recent-files list goes last
    Write(options.Out, "\r\n" + Banner() + "\r\n");
    return 0;
  } catch (const TFatalError& fatal) {
    // The application and the driver are gone: the screen is back.
    ReleaseShell();
    Write(options.Out, fatal.Text);
    return 0;
  }
}

}  // namespace korm::app
