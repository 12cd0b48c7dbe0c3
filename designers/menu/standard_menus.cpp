// The standard submenus, built with the framework's item constructors.
#include "designers/menu/standard_menus.hpp"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace korm::designers::menu {

namespace {

// One item of a standard menu; an empty name is a separator.
struct TStdItem {
  std::string_view Name, Param;
  // The rows below fill these by position: the "F3" row gives KeyCode 0x3D00, Command 31 and
  // HelpCtx 65282. Swapping two fields here would still compile but mix up the values.
  uint16_t KeyCode, Command, HelpCtx;
};

// Its empty Name is what makes Chain create a separator.
constexpr TStdItem Line{};

// Builds the chain from the last row to the first, because each constructor takes the items that
// follow as its last argument. For New, Open, Save it makes Save first, then Open in front of it,
// then New.
std::unique_ptr<tv::TMenuItem> Chain(std::initializer_list<TStdItem> items) {
  std::unique_ptr<tv::TMenuItem> head;
  for (auto it = std::rbegin(items); it != std::rend(items); ++it)
    head = it->Name.empty() ? tv::NewLine(std::move(head))
                            : tv::NewItem(it->Name, it->Param, it->KeyCode, it->Command,
                                          it->HelpCtx, std::move(head));
  return head;
}

// Returns the items without a title; StandardMenu wraps them.
std::unique_ptr<tv::TMenuItem> Items(TStandardMenu which) {
  switch (which) {
    case smFile:
      // Help contexts run on within a menu and a separator takes none: 65285 stands before the
      // line and 65286 after it. A key code of 0 goes with a row that has no shortcut.
      return Chain({{"~N~ew", "", 0, 30, 65281},
                    {"~O~pen...", "F3", 0x3D00, 31, 65282},
                    {"~S~ave", "F2", 0x3C00, 32, 65283},
                    {"S~a~ve as...", "", 0, 33, 65284},
                    {"Save a~l~l", "", 0, 34, 65285},
                    Line,
                    {"~C~hange dir...", "", 0, 35, 65286},
                    {"~D~OS shell", "", 0, 36, 65287},
                    {"E~x~it", "Alt+X", 0x2D00, 1, 65288}});
    case smEdit:
      return Chain({{"~U~ndo", "", 0x0800, 23, 65296},
                    Line,
                    {"Cu~t~", "Shift+Del", 0x0700, 20, 65297},
                    {"~C~opy", "Ctrl+Ins", 0x0400, 21, 65298},
                    {"~P~aste", "Shift+Ins", 0x0500, 22, 65299},
                    {"C~l~ear", "Ctrl+Del", 0x0600, 24, 65300}});
    case smWindow:
      return Chain({{"~T~ile", "", 0, 25, 65312},
                    {"C~a~scade", "", 0, 26, 65313},
                    {"Cl~o~se all", "", 0, 37, 65314},
                    Line,
                    {"~S~ize/Move", "Ctrl+F5", 0x6200, 6, 65315},
                    {"~Z~oom", "F5", 0x3F00, 5, 65316},
                    {"~N~ext", "F6", 0x4000, 7, 65317},
                    {"~P~revious", "Shift+F6", 0x5900, 8, 65318},
                    {"~C~lose", "Alt+F3", 0x6A00, 4, 65319}});
    case smHelp:
      return Chain({{"~C~ontents", "F1", 0x3B00, 9, 65328},
                    {"~I~ndex", "Shift+F1", 0x5400, 900, 65329},
                    {"~P~revious topic", "Alt+F1", 0x6800, 901, 65330},
                    {"~U~sing help", "", 0, 902, 65331},
                    Line,
                    {"~A~bout", "", 0, 903, 65332}});
  }
  return nullptr;
}

// Indexed by the value of TStandardMenu, so the order must stay that of smFile, smEdit, smWindow,
// smHelp.
constexpr std::string_view Titles[] = {"~F~ile", "~E~dit", "~W~indow", "~H~elp"};

}  // namespace

// The argument indexes Titles directly and must be one of the four enumerators.
std::unique_ptr<tv::TMenuItem> StandardMenu(TStandardMenu which) {
  return tv::NewSubMenu(Titles[which], 0, tv::NewMenu(Items(which)));
}

}  // namespace korm::designers::menu
