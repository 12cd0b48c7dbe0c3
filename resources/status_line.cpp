// The application's status line: twelve definitions, searched in this order for
// the first whose range holds the help context of the running view.
#include <initializer_list>

#include "resource_builders.hpp"
#include "streams/app_status_line.hpp"
#include "streams/program_ids.hpp"
#include "tv/help_window.hpp"
#include "tv/keys.hpp"

namespace korm::resources {

namespace {

// Builds the status line as a chain of definitions, each pairing a range of help contexts with its
// own list of keys. Keys turns a table of specs into a linked list, Join glues lists together, and
// BuildStatusLine moves the finished lists into nested definitions. A list has a single owner, so
// one needed by two definitions comes from a function called once for each. Items without text
// still turn their key into a command; items with key code 0 only show text or, given a command,
// react to the mouse.
struct TKeySpec {
  const char* Text;  // null: a hot key only
  uint16_t KeyCode;
  uint16_t Command;
};

std::unique_ptr<tv::TStatusItem> Keys(std::initializer_list<TKeySpec> specs) {
  std::unique_ptr<tv::TStatusItem> items;
  // Runs from the last spec to the first because each item takes the rest of the list as its
  // successor: for {F1Help, AltBack} the AltBack item is made first and F1Help then points to it.
  // An empty table leaves the result null.
  for (auto it = std::rbegin(specs); it != std::rend(specs); ++it)
    items = tv::NewStatusKey(it->Text != nullptr ? it->Text : "", it->KeyCode, it->Command,
                             std::move(items));
  return items;
}

// The designers' hot keys for undo, redo, help, previous topic and the local menu.
constexpr TKeySpec AltBack{nullptr, tv::kbAltBack, tv::cmUndo};
constexpr TKeySpec CtrlBack{nullptr, tv::kbCtrlBack, ids::cmRedo};
constexpr TKeySpec F1Hidden{nullptr, tv::kbF1, tv::cmHelp};
constexpr TKeySpec AltF1{nullptr, tv::kbAltF1, tv::cmHelpPrevTopic};
constexpr TKeySpec AltF10{nullptr, tv::kbAltF10, ids::cmLocalMenu};
constexpr TKeySpec CtrlIns{nullptr, tv::kbCtrlIns, tv::cmCopy};
constexpr TKeySpec ShiftIns{nullptr, tv::kbShiftIns, tv::cmPaste};
constexpr TKeySpec ShiftDel{nullptr, tv::kbShiftDel, tv::cmCut};
constexpr TKeySpec CtrlF5{nullptr, tv::kbCtrlF5, tv::cmResize};
constexpr TKeySpec AltF3{nullptr, tv::kbAltF3, tv::cmClose};
constexpr TKeySpec F1Help{"~F1~ Help", tv::kbF1, tv::cmHelp};

// The new-control keys of the dialog and subview designers, then the clipboard
// and window keys.
std::unique_ptr<tv::TStatusItem> DesignerTail() {
  // Makes a fresh list on each call, since the dialog and subview designers each own one. Ctrl-S
  // and Ctrl-P create a list box and a parameter text here, while menuDesigner gives the same keys
  // to separators and popups.
  return Keys({
      {nullptr, tv::kbCtrlT, ids::cmNewStaticText},
      {nullptr, tv::kbCtrlB, ids::cmNewButton},
      {nullptr, tv::kbCtrlC, ids::cmNewCheckBoxes},
      {nullptr, tv::kbCtrlL, ids::cmNewLabel},
      {nullptr, tv::kbCtrlR, ids::cmNewRadioButtons},
      {nullptr, tv::kbCtrlN, ids::cmNewInputLine},
      {nullptr, tv::kbCtrlS, ids::cmNewListBox},
      {nullptr, tv::kbCtrlP, ids::cmNewParamText},
      {nullptr, tv::kbCtrlX, ids::cmNewSortedListBox},
      {nullptr, tv::kbCtrlU, ids::cmNewMultiCheckBoxes},
      {nullptr, tv::kbCtrlO, ids::cmNewMemo},
  });
}

// Appends tail to the end of items.
std::unique_ptr<tv::TStatusItem> Join(std::unique_ptr<tv::TStatusItem> items,
                                      std::unique_ptr<tv::TStatusItem> tail) {
  // With no items the tail is the whole result; the walk below needs at least one item to start
  // from.
  if (items == nullptr) return tail;
  tv::TStatusItem* last = items.get();
  while (last->Next != nullptr) last = last->Next.get();
  last->Next = std::move(tail);
  return items;
}

}  // namespace

TBuilt BuildStatusLine() {
  using tv::NewStatusDef;
  // Shown while a view is moved or resized. The key codes are 0 because the drag itself reads the
  // arrows, Enter and Esc; if they were bound here, the status line would turn them into commands
  // before the drag saw them.
  auto dragging = Keys({
      {"~\x18\x19\x1B\x1A~ Move", 0, 0},
      {"~Shift+\x18\x19\x1B\x1A~ Resize", 0, 0},
      {"~\x11\xC4\xC4\xD9~ Done", 0, 0},
      {"~Esc~ Cancel", 0, 0},
  });
  // The new-control keys go between two groups, and visible items are drawn in list order. Alt-X
  // and Alt-Q send cmSaveExit and cmExitNoSave here, but cmOk and cmCancel in the subview
  // designer's list.
  auto dialogDesigner = Join(Join(Keys({AltBack,
                                        CtrlBack,
                                        F1Hidden,
                                        AltF1,
                                        {"~Alt-X~ Save & Exit", tv::kbAltX, ids::cmSaveExit},
                                        {"~Alt-Q~ Exit", tv::kbAltQ, ids::cmExitNoSave},
                                        {"~Alt-T~ Edit tab", tv::kbAltT, ids::cmEditTabOrder},
                                        AltF10}),
                                  DesignerTail()),
                             Keys({{"~Del~ Delete item", tv::kbDel, ids::cmDeleteItem},
                                   {"~F9~ Try dialog", tv::kbF9, ids::cmTryDialog},
                                   CtrlIns,
                                   ShiftIns,
                                   ShiftDel,
                                   CtrlF5,
                                   AltF3}));
  auto subviewDesigner = Join(Join(Keys({{"~Alt-X~ Save & Exit", tv::kbAltX, tv::cmOk},
                                         {"~Alt-Q~ Exit", tv::kbAltQ, tv::cmCancel},
                                         {"~Del~ Delete item", tv::kbDel, ids::cmDeleteItem},
                                         AltBack,
                                         CtrlBack,
                                         F1Hidden,
                                         AltF1,
                                         AltF10}),
                                   DesignerTail()),
                              Keys({CtrlIns, ShiftIns, ShiftDel, CtrlF5, AltF3}));
  // A lambda, because two definitions use these keys: the designer's own context and 10217..10219
  // for its buttons. A single list could be moved into only one of them, leaving the other without
  // keys.
  auto menuDesigner = [] {
    // Ins and Del carry key code 0, so the status line leaves those keys to the focused view and
    // the items serve as hints and for mouse clicks.
    return Keys({
        F1Help,
        // Creates a new item as the tree's Ins key does; the menu
        // designer has no command 251.
        {"~Ins~ New item", 0, ids::cmNewMenuItem},
        {"~Ctrl-S~ New separator", tv::kbCtrlS, ids::cmNewSeparator},
        {"~Ctrl-P~ New popup", tv::kbCtrlP, ids::cmNewSubMenu},
        {"~Del~ Delete item", 0, ids::cmMenuDelete},
        AltBack,
        CtrlBack,
        {nullptr, tv::kbF10, tv::cmMenu},
        AltF1,
        AltF10,
        CtrlIns,
        ShiftIns,
        ShiftDel,
        {nullptr, tv::kbAltX, tv::cmOk},
        {nullptr, tv::kbAltQ, tv::cmCancel},
        CtrlF5,
        AltF3,
    });
  };
  auto stringDesigner = [] {
    return Keys({
        F1Help,
        {"~Ins~ New string", 0, ids::cmStrNew},
        {"~Del~ Delete string", 0, ids::cmStrDelete},
        AltBack,
        CtrlBack,
        AltF1,
        AltF10,
        CtrlIns,
        ShiftIns,
        ShiftDel,
        CtrlF5,
        AltF3,
        {nullptr, tv::kbAltX, tv::cmOk},
        {nullptr, tv::kbAltQ, tv::cmCancel},
    });
  };
  // Called for two ranges, 10210..10216 and the single context 10002. Copy, Paste and Cut are
  // visible here with the same keys and commands as CtrlIns, ShiftIns and ShiftDel, so those
  // hidden items are left out.
  auto statusLists = [] {
    return Keys({
        F1Help,
        {"~Ctrl+Ins~ Copy", tv::kbCtrlIns, tv::cmCopy},
        {"~Shift+Ins~ Paste", tv::kbShiftIns, tv::cmPaste},
        {"~Shift+Del~ Cut", tv::kbShiftDel, tv::cmCut},
        AltBack,
        CtrlBack,
        AltF1,
        AltF10,
        CtrlF5,
        AltF3,
        {nullptr, tv::kbAltX, tv::cmOk},
        {nullptr, tv::kbAltQ, tv::cmCancel},
    });
  };
  auto helpWindow = Keys({
      {"~F1~ Help on Help", tv::kbF1, tv::cmHelp},
      {"~Alt-F1~ Previous topic", tv::kbAltF1, tv::cmHelpPrevTopic},
      {"~Esc~ Close help", 0, 0},
      {nullptr, tv::kbAltX, tv::cmQuit},
      {nullptr, tv::kbF10, tv::cmMenu},
      AltF3,
      {nullptr, tv::kbF5, tv::cmZoom},
      CtrlF5,
      {nullptr, tv::kbF6, tv::cmNext},
      {nullptr, tv::kbShiftF6, tv::cmPrev},
  });
  auto desktop = Keys({
      F1Help,
      {"~F2~ Save", tv::kbF2, tv::cmSave},
      {"~F3~ Open", tv::kbF3, tv::cmOpen},
      {"~F6~ Next", tv::kbF6, tv::cmNext},
      {"~F10~ Menu", tv::kbF10, tv::cmMenu},
      AltBack,
      CtrlBack,
      AltF1,
      {nullptr, tv::kbAltX, tv::cmQuit},
      AltF3,
      {nullptr, tv::kbF5, tv::cmZoom},
      CtrlF5,
      {nullptr, tv::kbShiftF6, tv::cmPrev},
  });
  // Fallback for contexts above 1500 that no earlier definition takes. It keeps the window keys of
  // the desktop list, drops Save and Open, and shows only the F1 text.
  auto everything = Keys({
      F1Help,
      AltBack,
      CtrlBack,
      AltF1,
      {nullptr, tv::kbAltX, tv::cmQuit},
      {nullptr, tv::kbF10, tv::cmMenu},
      AltF3,
      {nullptr, tv::kbF5, tv::cmZoom},
      CtrlF5,
      {nullptr, tv::kbF6, tv::cmNext},
      {nullptr, tv::kbShiftF6, tv::cmPrev},
  });
  // Narrow ranges have to stand before the wide ones that contain them, since the first match
  // wins. Context 1004 finds the subview designer and 3 the help window although both also lie in
  // 0..1500; 10218 misses 10210..10216 and then matches 10217..10219. The closing 0..65535 covers
  // every 16-bit context, so the search cannot end without a definition.
  auto defs = NewStatusDef(
      1, 1, std::move(dragging),
      NewStatusDef(
          ids::hcDialogDesigner, ids::hcDialogDesigner, std::move(dialogDesigner),
          NewStatusDef(
              1004, 1004, std::move(subviewDesigner),
              NewStatusDef(
                  ids::hcMenuDesigner, ids::hcMenuDesigner, menuDesigner(),
                  NewStatusDef(
                      ids::hcStringDesigner, ids::hcStringDesigner, stringDesigner(),
                      NewStatusDef(
                          10210, 10216, statusLists(),
                          // A designer's own buttons (reached with Tab) keep
                          // the designer's keys: the menu designer's New, Del
                          // and Move, the string list designer's New, Edit,
                          // Delete and Optimize, the status line designer
                          // itself and its Help button.
                          NewStatusDef(
                              10217, 10219, menuDesigner(),
                              NewStatusDef(
                                  10079, 10082, stringDesigner(),
                                  NewStatusDef(
                                      10002, 10002, statusLists(),
                                      NewStatusDef(
                                          3, 3, std::move(helpWindow),
                                          NewStatusDef(0, 1500, std::move(desktop),
                                                       NewStatusDef(
                                                           0, 65535,
                                                           std::move(everything)))))))))))));
  // The program moves the status line to the bottom line of the screen.
  return std::make_unique<streams::TAppStatusLineBase>(tv::TRect(0, 24, 80, 25), std::move(defs));
}

}  // namespace korm::resources
