// The file commands of the resource manager: save, save as, save all, pack,
// merge and append, and the application's forms of strip and append.
#include <cctype>
#include <vector>

#include "designers/common/designer_services.hpp"
#include "manager/manager_support.hpp"
#include "manager/resource_manager.hpp"
#include "resfile/file_operations.hpp"
#include "streams/program_ids.hpp"

namespace korm::manager {

using namespace detail;

namespace {

// Carries out the file commands of a resource window, plus strip and append for files chosen
// without one. Save writes the resources first and then the constant tables that belong to the
// file name; SaveAs changes the name and leaves the writing to Save. Pack and Merge change the
// open resource file, set Modified and refill the list, so their effect reaches the named file
// only with a later Save. The append commands pass through CanAppendTo before they touch the
// target.
std::string InCapitals(std::string s) {
  for (char& c : s) c = char(std::toupper(uint8_t(c)));
  return s;
}

// Appending to a file that is neither an executable nor a resource file would
// replace everything in it: that is refused with a message.
bool CanAppendTo(const std::string& exe) {
  if (!designers::BlockWouldReplaceFile(exe)) return true;
  Services().Error("The file " + exe +
                   " is no executable and holds no resources: appending would replace its "
                   "contents. Nothing was appended.");
  return false;
}

}  // namespace

// ---- saving and the file operations ----

bool TResourceManager::Save() {
  // SaveAs calls Save again under the new name. Its loop refuses the untitled name, so the two
  // cannot call each other without end.
  if (FileName == UntitledFileName) return SaveAs();
  app::TServices& services = Services();
  services.ShowStatus(tv::FormatStr(services.MessageText(ids::msgSaving), {FileName}));
  resfile::TFileResult result = resfile::Save(*ResFile, FileName);
  if (!result.Ok()) {
    services.ClearStatus();
    services.Error("The file " + FileName + " was not saved: " + result.Detail);
    return false;
  }
  FillList();
  services.ShowStatus(services.MessageText(ids::msgWritingConstants));
  constants::TSaveResult tables =
      constants::SaveTables(FileName, services.StoreConstants(), Tables);
  services.ClearStatus();
  if (tables == constants::TSaveResult::Failed)
    services.Error("The constant file " + constants::CtfFileName(FileName) + " was not written.");
  else
    Tables.Modified = false;
  // Once tables have been written, they count as the file's own, and SaveAs will carry them along
  // to a new name.
  if (tables == constants::TSaveResult::Written) TablesOwn = true;
  Modified = false;
  return true;
}

bool TResourceManager::SaveAs() {
  std::string name;
  do {
    name.clear();
    Services().SelectFile(name, "Save File As", "*.RES", 10087, 109, true);
    if (name.empty()) return false;
  } while (InCapitals(name) == UntitledFileName);
  // Name and table flag are kept because Save works on the members themselves; after a failure
  // both are put back, and the window still belongs to its old file.
  const std::string old = FileName;
  const bool tablesModified = Tables.Modified;
  FileName = name;
  // The file's own tables go with it under its new name.
  if (TablesOwn && name != old) Tables.Modified = true;
  if (!Save()) {
    FileName = old;
    Tables.Modified = tablesModified;
    return false;
  }
  ShowTexts();
  return true;
}

void TResourceManager::SaveAll() {
  // The windows are gathered first, so the walk over the owner's subviews is over before a Save
  // can put up a dialog. Without an owner only this window is considered.
  std::vector<TResourceManager*> windows;
  if (Owner != nullptr) {
    for (tv::TView* v : Owner->Subviews())
      if (auto* w = dynamic_cast<TResourceManager*>(v)) windows.push_back(w);
  } else {
    windows.push_back(this);
  }
  for (TResourceManager* w : windows)
    if (w->Modified) w->Save();
}

void TResourceManager::Pack() {
  resfile::TFileResult result = resfile::Pack(*ResFile);
  if (!result.Ok()) {
    ReportFileResult(result, "The resources were not packed");
    return;
  }
  Modified = true;
  FillList();
}

void TResourceManager::Merge() {
  app::TServices& services = Services();
  const std::string name = SelectExistingFile("Merge with File", "*.RES", 10289, 103);
  if (name.empty()) return;
  // Asks for another key until one is entered. Cancelling returns no key; an empty answer is
  // refused and the duplicated key is offered again.
  auto onDuplicate = [&services](const std::string& key) -> std::optional<std::string> {
    std::string text = key;
    for (;;) {
      if (services.InputBox("Duplicated key", "~N~ew key", text, uint8_t(resfile::MaxKeyLength)) !=
          tv::cmOk)
        return std::nullopt;
      if (!text.empty()) return text;
      ReportRefusedKey(text);
      text = key;
    }
  };
  resfile::TFileResult result = resfile::Merge(*ResFile, name, onDuplicate);
  ReportFileResult(result, "The file " + name + " was not merged completely");
  // A merge that stops on damaged or unreadable data may already have brought in some resources,
  // so the file counts as changed then too.
  if (result.Ok() || result.Error == resfile::TFileError::Damaged ||
      result.Error == resfile::TFileError::ReadError)
    Modified = true;
  FillList();
}

void TResourceManager::Append() {
  const std::string exe = SelectExistingFile("Append Res file to", "*.EXE", 10290, 104);
  // A cancelled selection gives an empty name and ends the command without a message.
  if (exe.empty() || !CanAppendTo(exe)) return;
  ReportFileResult(resfile::Append(*ResFile, exe), "The resources were not appended to " + exe);
}

// ---- the application's forms of Strip and Append ----

void StripResource() {
  const std::string exe = SelectExistingFile("Strip Resource", "*.EXE", 10292, 116);
  if (exe.empty()) return;
  ReportFileResult(resfile::Strip(exe), "The resources were not stripped off " + exe);
}

// Works on a resource file from disk, independent of any open window. The source is opened and
// checked for resources before the target is asked for, so a useless choice is reported early and
// no executable is touched.
void AppendResource() {
  app::TServices& services = Services();
  const std::string res = SelectExistingFile("Res file to Append", "*.RES", 10293, 117);
  if (res.empty()) return;
  std::unique_ptr<resfile::TResourceFile> source;
  resfile::TFileResult opened = resfile::OpenForReading(res, source);
  if (!opened.Ok() || source == nullptr || !source->HasBlock()) {
    services.Message(ids::msgNoResources, app::mfErrorOk);
    return;
  }
  const std::string exe = SelectExistingFile("Append Res file to", "*.EXE", 10290, 104);
  if (exe.empty() || !CanAppendTo(exe)) return;
  ReportFileResult(resfile::Append(*source, exe), "The resources were not appended to " + exe);
}

}  // namespace korm::manager
