// The main menu bar and the local menus of the five designers.
#include "resource_builders.hpp"
#include "streams/program_ids.hpp"
#include "tv/help_window.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"

namespace korm::resources {

using tv::NewItem;
using tv::NewLine;
using tv::NewMenu;
using tv::NewSubMenu;
using tv::TRect;

namespace {

using TItems = std::unique_ptr<tv::TMenuItem>;

// Builds a chain from the last item to the first: each line adds one item in
// front of what follows it.
struct TItemSpec {
  const char* Name;  // null: a separator line
  // This is only the text shown at the right of the entry. The key that works is KeyCode, so the
  // two must be changed together.
  const char* Param;
  // Zero gives the entry no shortcut key; such entries leave Param empty too.
  uint16_t KeyCode;
  uint16_t Command;
  uint16_t HelpCtx;
};

// NewItem and NewLine take the rest of the menu as an argument, so the list is walked backwards.
// With entries A and B and a next of C, the chain grows from C to B, C and then to A, B, C. An
// empty list returns next as it came, and ownership of next passes to the result.
TItems Chain(std::initializer_list<TItemSpec> specs, TItems next = nullptr) {
  TItems items = std::move(next);
  for (auto it = std::rbegin(specs); it != std::rend(specs); ++it) {
    if (it->Name == nullptr)
      items = NewLine(std::move(items));
    else
      items = NewItem(it->Name, it->Param, it->KeyCode, it->Command, it->HelpCtx, std::move(items));
  }
  return items;
}

// Only the null name matters to Chain, which then ignores the remaining fields. Each use in a list
// is a copy, so the constant can appear many times.
constexpr TItemSpec Separator{nullptr, "", 0, 0, 0};

// The local menu is a popup sized from its items.
TBuilt Popup(TItems items) {
  // The rectangle is the room the popup may take, and the box shrinks to its entries. A Turbo
  // Vision menu box needs one row for each entry and two for the frame, so 23 rows hold at most 21
  // entries. The menu and subview designers' popups have exactly 21, so another entry in either
  // would no longer fit.
  return std::make_unique<tv::TMenuPopup>(TRect(0, 0, 80, 23), NewMenu(std::move(items)));
}

// The eleven new-control entries of the dialog and subview designers; the
// name of the multi-state check boxes entry differs between the two.
TItems NewControlItems(const char* multiCheckName) {
  // The caller picks the shortcut letter through the name. The dialog designer shows these entries
  // in a submenu of their own and marks the u; in the subview designer's popup they share one
  // level with "C~u~t", so the i is marked there.
  return Chain({
      {"New static ~t~ext", "Ctrl+T", tv::kbCtrlT, ids::cmNewStaticText, 10043},
      {"New ~p~aram text", "Ctrl+P", tv::kbCtrlP, ids::cmNewParamText, 10044},
      {"New ~b~utton", "Ctrl+B", tv::kbCtrlB, ids::cmNewButton, 10045},
      {"New ~c~heck boxes", "Ctrl+C", tv::kbCtrlC, ids::cmNewCheckBoxes, 10046},
      {"New ~l~abel", "Ctrl+L", tv::kbCtrlL, ids::cmNewLabel, 10047},
      {"New ~r~adio buttons", "Ctrl+R", tv::kbCtrlR, ids::cmNewRadioButtons, 10048},
      {"New inputli~n~e", "Ctrl+N", tv::kbCtrlN, ids::cmNewInputLine, 10049},
      {"New li~s~t box", "Ctrl+S", tv::kbCtrlS, ids::cmNewListBox, 10050},
      {"New sorted list bo~x~", "Ctrl+X", tv::kbCtrlX, ids::cmNewSortedListBox, 10051},
      {multiCheckName, "Ctrl+U", tv::kbCtrlU, ids::cmNewMultiCheckBoxes, 10052},
      {"New mem~o~", "Ctrl+O", tv::kbCtrlO, ids::cmNewMemo, 10053},
  });
}

// Save, exit, write out and the clipboard: the entries the menu, status line
// and string list designers share.
TItems DesignerItems(const char* saveName, const char* exitName, TItems next = nullptr) {
  // Save and exit send cmOk and cmCancel, the same commands as a dialog's own buttons, so a
  // designer ends the same way from the menu as from a button. The clipboard entries reuse the
  // help contexts of the main Edit menu. With next left null, the menu ends at Paste.
  return Chain(
      {
          {saveName, "Alt+X", tv::kbAltX, tv::cmOk, 10035},
          {exitName, "Alt+Q", tv::kbAltQ, tv::cmCancel, 10036},
          Separator,
          {"Write to ~r~esource file", "", 0, ids::cmWriteResource, 10037},
          {"Write to ~s~ource file", "", 0, ids::cmWriteSource, 10038},
          Separator,
          {"C~u~t", "Shift+Del", tv::kbShiftDel, tv::cmCut, 65297},
          {"~C~opy", "Ctrl+Ins", tv::kbCtrlIns, tv::cmCopy, 65298},
          {"~P~aste", "Shift+Ins", tv::kbShiftIns, tv::cmPaste, 65299},
      },
      std::move(next));
}

}  // namespace

TBuilt BuildMainMenu() {
  // Exit has to stay last, as the names added at run time follow it. Alt+X means quit here, while
  // the designers' popups give the same key to save and exit.
  auto file = Chain({
      {"~N~ew", "", 0, tv::cmNew, 65281},
      {"~O~pen...", "F3", tv::kbF3, tv::cmOpen, 65282},
      {"~S~ave", "F2", tv::kbF2, tv::cmSave, 65283},
      {"S~a~ve as...", "", 0, tv::cmSaveAs, 65284},
      {"Save a~l~l", "", 0, tv::cmSaveAll, 65285},
      Separator,
      {"~V~iew file", "", 0, ids::cmViewFile, 10004},
      {"~G~et info", "", 0, ids::cmGetInfo, 10005},
      Separator,
      {"~C~hange dir...", "", 0, tv::cmChangeDir, 65286},
      {"~D~OS shell", "", 0, tv::cmDosShell, 65287},
      // The recent files are appended after "E~x~it" at run time.
      {"E~x~it", "Alt+X", tv::kbAltX, tv::cmQuit, 65288},
  });
  // Undo, cut, copy and paste use standard Turbo Vision commands, which the focused editor or
  // input line can handle itself. Show clipboard is the program's own command.
  auto edit = Chain({
      {"~U~ndo", "Alt+BkSp", tv::kbAltBack, tv::cmUndo, 65296},
      {"~R~edo", "Ctrl+BkSp", tv::kbCtrlBack, 28, tv::hcNoContext},
      Separator,
      {"Cu~t~", "Shift+Del", tv::kbShiftDel, tv::cmCut, 65297},
      {"~C~opy", "Ctrl+Ins", tv::kbCtrlIns, tv::cmCopy, 65298},
      {"~P~aste", "Shift+Ins", tv::kbShiftIns, tv::cmPaste, 65299},
      Separator,
      {"~S~how clipboard...", "", 0, ids::cmShowClipboard, 10063},
  });
  // The load and edit groups list commands, help contexts and key codes in the same order, and
  // each entry has its own command.
  auto constants = Chain({
      {"Load ~C~ommand file...", "", 0, ids::cmLoadCommands, 10012},
      {"Load ~H~elpCtx file...", "", 0, ids::cmLoadHelpCtxs, 10013},
      {"Load ~K~eyBoard file...", "", 0, ids::cmLoadKeyCodes, 10014},
      Separator,
      {"Edit C~o~mmands...", "", 0, ids::cmEditCommands, 10015},
      {"Edit H~e~lpCtxs...", "", 0, ids::cmEditHelpCtxs, 10016},
      {"Edit Ke~y~codes...", "", 0, ids::cmEditKeyCodes, 10017},
  });
  auto resource = Chain({
      {"~P~ack resource", "", 0, ids::cmPack, 10019},
      {"~M~erge resource", "", 0, ids::cmMerge, 10020},
      {"S~t~rip resource", "", 0, ids::cmStrip, 10021},
      {"~A~ppend resource", "", 0, ids::cmAppend, 10022},
      Separator,
      {"~S~ourcer...", "", 0, ids::cmSourcer, 10023},
  });
  auto options = Chain({
      {"~M~ouse...", "", 0, ids::cmMouse, 10025},
      {"~C~olors...", "", 0, ids::cmColors, 10026},
      {"~P~references...", "", 0, ids::cmPreferences, 10027},
      Separator,
      {"~S~ave options", "", 0, ids::cmSaveOptions, 10028},
  });
  auto help = Chain({
      {"~C~ontents", "", 0, ids::cmHelpContents, 10030},
      {"~P~revious topic", "Alt+F1", tv::kbAltF1, tv::cmHelpPrevTopic, 10032},
      {"~H~elp on help", "", 0, ids::cmHelpOnHelp, 10033},
      Separator,
      {"~A~bout", "", 0, ids::cmAbout, 10034},
  });
  // NewSubMenu takes the following submenu as its last argument, so the nesting from outside to
  // inside is the order from left to right. Help has no such argument and ends the bar. A new menu
  // is put in by wrapping the ones to its right. Each chain is moved from once and is empty
  // afterwards.
  auto bar = NewSubMenu(
      "~F~ile", 10003, NewMenu(std::move(file)),
      NewSubMenu("~E~dit", 10062, NewMenu(std::move(edit)),
                 NewSubMenu("~C~onstants", 10011, NewMenu(std::move(constants)),
                            NewSubMenu("~R~esource", 10018, NewMenu(std::move(resource)),
                                       NewSubMenu("~O~ptions", 10024, NewMenu(std::move(options)),
                                                  NewSubMenu("~H~elp", 10029,
                                                             NewMenu(std::move(help))))))));
  // The bar is one row high and spans 80 columns.
  return std::make_unique<tv::TMenuBar>(TRect(0, 0, 80, 1), NewMenu(std::move(bar)));
}

TBuilt BuildDlgEditLocMenu() {
  // The part after the submenu is built first, because NewSubMenu needs it as its next item when
  // the main chain is put together.
  auto tail = Chain({
      Separator,
      {"~D~elete item", "Del", tv::kbDel, ids::cmDeleteItem, 10054},
  });
  // The result is 17 entries, then the submenu, then the separator and the delete entry: 20 in
  // all, or 22 rows with the frame. DesignerItems does not fit here, since this designer has its
  // own save and exit commands in place of cmOk and cmCancel.
  auto items = Chain(
      {
          {"S~a~ve and exit", "Alt+X", tv::kbAltX, ids::cmSaveExit, 10035},
          {"E~x~it without saving", "Alt+Q", tv::kbAltQ, ids::cmExitNoSave, 10036},
          Separator,
          {"Write to ~r~esource file", "", 0, ids::cmWriteResource, 10037},
          {"Write to ~s~ource file", "", 0, ids::cmWriteSource, 10038},
          Separator,
          {"~T~ry dialog", "F9", tv::kbF9, ids::cmTryDialog, 10039},
          {"Dialog ~O~ptions", "", 0, ids::cmDialogOptions, 10040},
          {"S~h~ow/Hide tab order", "", 0, ids::cmShowTabOrder, 10041},
          {"~E~dit tab order", "Alt+T", tv::kbAltT, ids::cmEditTabOrder, 10042},
          Separator,
          {"~C~opy dialog to clipboard", "", 0, ids::cmCopyDialog, 10064},
          {"Paste dialog ~f~rom clipboard", "", 0, ids::cmPasteDialog, 10065},
          {"Cut", "Shift+Del", tv::kbShiftDel, tv::cmCut, 65297},
          {"Copy", "Ctrl+Ins", tv::kbCtrlIns, tv::cmCopy, 65298},
          {"Paste", "Shift+Ins", tv::kbShiftIns, tv::cmPaste, 65299},
          Separator,
      },
      NewSubMenu("~N~ew control", 10066, NewMenu(NewControlItems("New m~u~lti check boxes")),
                 std::move(tail)));
  return Popup(std::move(items));
}

TBuilt BuildMenuEditLocMenu() {
  // Some shortcut keys differ in meaning from the control entries of the other designers: Ctrl+S
  // adds a separator here and a list box there, and Ctrl+P adds a popup here and a parameter text
  // there.
  auto items = Chain({
      {"S~a~ve and exit", "Alt+X", tv::kbAltX, tv::cmOk, 10035},
      {"E~x~it without saving", "Alt+Q", tv::kbAltQ, tv::cmCancel, 10036},
      Separator,
      {"Tr~y~ menu", "F10", tv::kbF10, tv::cmMenu, 10067},
      // Renamed to message 16428 "~V~iew as menubar" while the menu shows as a popup.
      {"~V~iew as popup", "", 0, ids::cmViewAsPopup, 10068},
      Separator,
      {"New ~i~tem", "Ins", tv::kbIns, ids::cmNewMenuItem, 10069},
      {"New se~p~arator", "Ctrl+S", tv::kbCtrlS, ids::cmNewSeparator, 10070},
      {"New p~o~pup", "Ctrl+P", tv::kbCtrlP, ids::cmNewSubMenu, 10071},
      Separator,
      {"Standard ~F~ile menu", "", 0, ids::cmStdFileMenu, 10072},
      {"Standard ~E~dit menu", "", 0, ids::cmStdEditMenu, 10073},
      {"Standard ~W~indow menu", "", 0, ids::cmStdWindowMenu, 10074},
      {"Standard ~H~elp menu", "", 0, ids::cmStdHelpMenu, 10075},
      Separator,
      {"Write to ~r~esource file", "", 0, ids::cmWriteResource, 10037},
      {"Write to ~s~ource file", "", 0, ids::cmWriteSource, 10038},
      Separator,
      {"~C~opy", "Ctrl+Ins", tv::kbCtrlIns, tv::cmCopy, 65298},
      {"C~u~t", "Shift+Del", tv::kbShiftDel, tv::cmCut, 65297},
      {"~P~aste", "Shift+Ins", tv::kbShiftIns, tv::cmPaste, 65299},
  });
  return Popup(std::move(items));
}

TBuilt BuildStatEditLocMenu() {
  return Popup(DesignerItems("S~a~ve and exit", "E~x~it without saving"));
}

// The entries equal those of BuildStatEditLocMenu, but the menu is stored under its own key, so
// either one can change without the other.
TBuilt BuildStrEditLocMenu() {
  return Popup(DesignerItems("S~a~ve and exit", "E~x~it without saving"));
}

TBuilt BuildSubEditLocMenu() {
  // The inner chain is a lone separator followed by the control entries, and it becomes the tail
  // of the shared ones. The popup therefore holds 9 + 1 + 11 = 21 entries.
  auto items = DesignerItems("S~a~ve & Exit", "Exit ~w~ithout saving",
                             Chain({Separator}, NewControlItems("New mult~i~ check boxes")));
  return Popup(std::move(items));
}

}  // namespace korm::resources
