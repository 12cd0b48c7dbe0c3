// The application shell's dialogs: About, Get info, the file-name,
// change-directory, colour and clipboard dialogs, and the Mouse and Preferences
// options.
#include "dialog_kit.hpp"
#include "resource_builders.hpp"
#include "streams/dialog_commands.hpp"
#include "streams/dialog_records.hpp"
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

// The change-directory dialog of the platform, as the framework's dialog and
// controls stand for it until it has the dialog class itself.
TBuilt BuildChangeDirDlg() {
  auto d = NewDialog(48, 18, "Change Directory", 10057);
  auto* name = AddInput(*d, TRect(3, 3, 42, 4), 255, 10058);
  AddLabel(*d, TRect(2, 2, 19, 3), "Directory ~n~ame", name);
  Add<tv::THistory>(*d, TRect(42, 3, 45, 4), name, 105);
  auto* bar = AddScrollBar(*d, TRect(32, 6, 33, 15));
  auto* tree = Add<tv::TListBox>(*d, TRect(3, 6, 32, 15), 1, bar);
  tree->HelpCtx = 10059;
  AddLabel(*d, TRect(2, 5, 17, 6), "Directory ~t~ree", tree);
  AddOk(*d, TRect(35, 6, 45, 8));
  AddButton(*d, TRect(35, 9, 45, 11), "~C~hdir", tv::cmChDir, tv::bfNormal, 10060);
  AddButton(*d, TRect(35, 12, 45, 14), "~R~evert", tv::cmRevert, tv::bfNormal, 10061);
  AddHelp(*d, TRect(35, 15, 45, 17));
  SelectFirst(*d, name);
  return d;
}

// The colour dialog of the platform, stood in for by the framework's dialog
// with its two lists: the groups in their order and the items of the first.
TBuilt BuildColorSelDlg() {
  auto d = NewDialog(61, 18, "Colors", tv::hcNoContext);
  auto groups = std::make_unique<tv::TStringCollection>(7, 0);
  for (const char* group :
       {"Desktop", "Menus", "Windows", "Blue Dialogs", "Cyan Dialogs", "Gray Dialogs", "Help"})
    groups->AtInsert(groups->Count(), group);
  auto* groupBar = AddScrollBar(*d, TRect(18, 3, 19, 14));
  auto* groupList = Add<tv::TListBox>(*d, TRect(3, 3, 18, 14), 1, groupBar);
  groupList->NewList(std::move(groups));
  AddLabel(*d, TRect(2, 2, 9, 3), "~G~roup", groupList);
  auto items = std::make_unique<tv::TStringCollection>(1, 0);
  items->AtInsert(0, "Color");
  auto* itemBar = AddScrollBar(*d, TRect(37, 3, 38, 14));
  auto* itemList = Add<tv::TListBox>(*d, TRect(21, 3, 37, 14), 1, itemBar);
  itemList->NewList(std::move(items));
  AddLabel(*d, TRect(20, 2, 26, 3), "~I~tem", itemList);
  AddOk(*d, TRect(42, 3, 54, 5));
  AddCancel(*d, TRect(42, 6, 54, 8));
  AddHelp(*d, TRect(42, 9, 54, 11));
  SelectFirst(*d, groupList);
  return d;
}

// The file-name dialog: the program's class over the platform's controls (a
// name field with its history, the file list, the buttons and the file
// information pane), as far as the framework has them.
TBuilt BuildFileDlg() {
  auto d = NewDialog<streams::TFileDialogBase>(49, 19, "Open a File", 10000);
  d->WildCard = "*.*";
  auto* name = AddInput(*d, TRect(3, 3, 31, 4), 255, 10055);
  AddLabel(*d, TRect(2, 2, 9, 3), "~N~ame", name);
  Add<tv::THistory>(*d, TRect(31, 3, 34, 4), name, 119);
  auto* bar = AddScrollBar(*d, TRect(3, 14, 34, 15));
  auto* files = Add<tv::TSortedListBox>(*d, TRect(3, 6, 34, 14), 2, bar);
  files->HelpCtx = 10056;
  AddLabel(*d, TRect(2, 5, 9, 6), "~F~iles", files);
  AddButton(*d, TRect(35, 3, 46, 5), "~O~pen", tv::cmFileOpen, tv::bfDefault, 10010);
  AddCancel(*d, TRect(35, 6, 46, 8));
  AddHelp(*d, TRect(35, 9, 46, 11));
  Add<tv::TView>(*d, TRect(1, 16, 48, 18));
  d->FileName = name;
  d->FileList = files;
  SelectFirst(*d, name);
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
  AddButton(*d, TRect(49, 6, 59, 8), "~D~elete", streams::cmClipDelete, tv::bfNormal, 10233);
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
  AddOk(*d, TRect(14, 18, 24, 20));
  AddCancel(*d, TRect(26, 18, 36, 20));
  AddHelp(*d, TRect(38, 18, 48, 20));
  SelectFirst(*d, screen);
  return d;
}

}  // namespace korm::resources
