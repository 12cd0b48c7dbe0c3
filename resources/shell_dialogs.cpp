// The application shell's dialogs: About, Get info, the file-name,
// change-directory, colour and clipboard dialogs, and the Mouse and Preferences
// options.
#include "dialog_kit.hpp"
#include "resource_builders.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"
#include "tv/chdir_dialog.hpp"
#include "tv/color_dialog.hpp"
#include "tv/file_dialog.hpp"
#include "tv/list_box.hpp"

namespace korm::resources {

using tv::TRect;

TBuilt BuildAboutDlg() {
  auto d = NewDialog(52, 16, "About", tv::hcNoContext);
  // The data record's first two LongInts are the major and minor version.
  AddParamText(*d, TRect(3, 2, 49, 5), "\x03Kormel\r\r\x03Version %d.%d", 2);
  AddText(*d, TRect(3, 6, 49, 11),
          "\x03"
          "A resource designer for programs\r\x03"
          "built on the Turbo Vision framework\r\r\x03"
          "Dialogs, menus, status lines, string lists");
  auto* ok = AddOk(*d, TRect(21, 12, 31, 14));
  SelectFirst(*d, ok);
  return d;
}

TBuilt BuildGetInfoDlg() {
  auto d = NewDialog(56, 18, "System Information", 10284);
  // One text per line; the data record holds their parameters in this order.
  struct TLine {
    const char* Text;
    int Params;
  };
  static const TLine lines[] = {
      {"DOS:        %7dkB", 1},
      {"KORM:       %7dkB", 1},
      {"Free:       %7dkB", 1},
      {"EMS Total:  %7dkB", 1},
      {"EMS Free:   %7dkB", 1},
      {"OS Version: %7d.%02d", 2},
      {"Current drive: %6c:", 1},
      {"Disk total: %8dMB", 1},
      {"Disk Free: %9dMB", 1},
      {"Swapfile on:   %5s  Swapfile size: %7d Bytes", 2},
      {"Resources on:  %5s  Resource size: %7d Bytes", 2},
      {"Program path: %36s", 1},
  };
  int y = 2;
  for (const TLine& line : lines) {
    AddParamText(*d, TRect(3, y, 53, y + 1), line.Text, line.Params);
    ++y;
  }
  auto* ok = AddOk(*d, TRect(23, 15, 33, 17));
  SelectFirst(*d, ok);
  return d;
}

namespace {

// The button of g whose command is command, or null.
tv::TButton* FindButton(tv::TGroup& g, uint16_t command) {
  for (tv::TView* v : g.Subviews())
    if (auto* b = dynamic_cast<tv::TButton*>(v); b != nullptr && b->Command == command) return b;
  return nullptr;
}

void SetHelpCtx(tv::TView* view, uint16_t helpCtx) {
  if (view != nullptr) view->HelpCtx = helpCtx;
}

// The platform's dialogs made by their own constructors, in the program's style.
void ProgramStyle(tv::TDialog& d, uint16_t helpCtx) {
  d.Options = ProgramDialogOptions;
  d.HelpCtx = helpCtx;
  d.Flags = tv::wfMove | tv::wfClose;
  d.Palette = tv::dpGrayDialog;
}

}  // namespace

// The platform's change-directory dialog; it shows the current directory when
// it first runs.
TBuilt BuildChangeDirDlg() {
  auto d = std::make_unique<tv::TChDirDialog>(tv::cdNoLoadDir | tv::cdHelpButton, 105);
  ProgramStyle(*d, 10057);
  SetHelpCtx(d->DirInput, 10058);
  SetHelpCtx(d->DirList, 10059);
  SetHelpCtx(d->ChDirButton, 10060);
  SetHelpCtx(FindButton(*d, tv::cmRevert), 10061);
  SelectFirst(*d, d->DirInput);
  return d;
}

// The platform's colour dialog with the program's groups; each item names the
// application palette entry it edits.
TBuilt BuildColorSelDlg() {
  std::vector<tv::TColorGroup> groups = {
      tv::ColorGroup("Desktop", tv::DesktopColorItems()),
      tv::ColorGroup("Menus", tv::MenuColorItems()),
      tv::ColorGroup("Windows", tv::WindowColorItems(tv::wpBlueWindow)),
      tv::ColorGroup("Blue Dialogs", tv::DialogColorItems(tv::dpBlueDialog)),
      tv::ColorGroup("Cyan Dialogs", tv::DialogColorItems(tv::dpCyanDialog)),
      tv::ColorGroup("Gray Dialogs", tv::DialogColorItems(tv::dpGrayDialog)),
      // The help window's entries: its frame, its scroll bar and the help text.
      tv::ColorGroup("Help",
                     {tv::ColorItem("Frame passive", 128), tv::ColorItem("Frame active", 129),
                      tv::ColorItem("Frame icon", 130), tv::ColorItem("Scrollbar page", 131),
                      tv::ColorItem("Help text", 133)}),
  };
  auto d = std::make_unique<tv::TColorDialog>("", std::move(groups));
  ProgramStyle(*d, 10026);
  return d;
}

// The file-name dialog: the program's class over the platform's file dialog.
// SelectFile gives it its title, help context, history and wild card.
TBuilt BuildFileDlg() {
  auto d = std::make_unique<streams::TFileDialogBase>(
      "*.*", "Open a File", "~N~ame", tv::fdOpenButton | tv::fdHelpButton | tv::fdNoLoadDir, 119);
  ProgramStyle(*d, 10000);
  SetHelpCtx(d->FileName, 10055);
  SetHelpCtx(d->FileList, 10056);
  SetHelpCtx(FindButton(*d, tv::cmFileOpen), 10010);
  SetHelpCtx(FindButton(*d, tv::cmCancel), 10007);
  SelectFirst(*d, d->FileName);
  return d;
}

TBuilt BuildClipBrdDlg() {
  auto d = NewDialog<streams::TClipboardDialogBase>(61, 15, "Clipboard", 10231);
  auto* bar = AddScrollBar(*d, TRect(47, 4, 48, 13));
  auto* list = Add<streams::TClipboardListBoxBase>(*d, TRect(3, 4, 47, 13), 1, bar);
  list->HelpCtx = 10232;
  AddLabel(*d, TRect(2, 2, 12, 3), "~O~bjects", list);
  AddText(*d, TRect(4, 3, 24, 4), "Type Id");
  AddText(*d, TRect(26, 3, 46, 4), "Description");
  AddOk(*d, TRect(49, 4, 59, 6));
  AddButton(*d, TRect(49, 6, 59, 8), "~D~elete", ids::cmClipDelete, tv::bfNormal, 10233);
  AddCancel(*d, TRect(49, 8, 59, 10));
  AddHelp(*d, TRect(49, 10, 59, 12));
  d->List = list;
  SelectFirst(*d, list);
  return d;
}

TBuilt BuildMouseSettingsDlg() {
  auto d = NewDialog<streams::TMouseDialogBase>(34, 12, "Mouse options", tv::hcNoContext);
  auto* bar = AddScrollBar(*d, TRect(3, 4, 31, 5));
  bar->SetParams(1, 1, 20, 4, 1);
  bar->HelpCtx = 10310;
  AddLabel(*d, TRect(2, 2, 22, 3), "~M~ouse double click", bar);
  Add<streams::TDoubleClickTextBase>(*d, TRect(3, 3, 31, 4), "Fast       Medium      Slow");
  auto* reverse =
      AddCluster<tv::TCheckBoxes>(*d, TRect(3, 6, 31, 7), {"~R~everse mouse buttons"}, 10311);
  AddOk(*d, TRect(6, 9, 16, 11));
  AddCancel(*d, TRect(18, 9, 28, 11));
  d->ScrollBar = bar;
  SelectFirst(*d, reverse);
  return d;
}

TBuilt BuildPreferencesDlg() {
  auto d = NewDialog(60, 21, "Preferences", 10295);
  // The data record: screen size, other options, screen saver, time-out,
  // clipboard file, desktop file.
  auto* screen = AddCluster<tv::TRadioButtons>(*d, TRect(3, 3, 28, 5),
                                               {"~2~5 lines", "~4~3 or 50 lines"}, 10296);
  AddLabel(*d, TRect(2, 2, 14, 3), "Screen size", screen);
  auto* other = AddCluster<tv::TCheckBoxes>(
      *d, TRect(3, 7, 28, 10),
      {"Display ~c~lock", "Display free ~m~emory", "Store constants ~f~ile"}, 10300);
  AddLabel(*d, TRect(2, 6, 16, 7), "Other options", other);
  auto* saver =
      AddCluster<tv::TRadioButtons>(*d, TRect(3, 12, 28, 14), {"~D~isabled", "~E~nabled"}, 10298);
  AddLabel(*d, TRect(2, 11, 14, 12), "Screensaver", saver);
  auto* timeout = AddInput(*d, TRect(3, 16, 10, 17), 5, 10309, Range(1, 65536));
  AddLabel(*d, TRect(2, 15, 26, 16), "Screen saver ~t~ime out", timeout);
  AddText(*d, TRect(11, 16, 19, 17), "Seconds");
  auto* clip = AddCluster<tv::TRadioButtons>(
      *d, TRect(31, 3, 57, 6), {"~N~one", "~P~rogram directory", "C~u~rrent directory"}, 10303);
  AddLabel(*d, TRect(30, 2, 53, 3), "Clipboard file options", clip);
  auto* desk = AddCluster<tv::TRadioButtons>(
      *d, TRect(31, 8, 57, 11), {"~N~one", "~P~rogram directory", "C~u~rrent directory"}, 10306);
  AddLabel(*d, TRect(30, 7, 51, 8), "Desktop file options", desk);
  AddOkCancelHelp(*d, TRect(14, 18, 24, 20), {12, 0});
  SelectFirst(*d, screen);
  return d;
}

}  // namespace korm::resources
