// Palettes: how a view's colour numbers become screen attributes.
//
// A view's palette is a string of bytes; entry i (1-based) is the colour
// number that colour i of the view has in its owner's palette. The mapping
// continues through the owners until a view without an owner: the entries of
// its palette (normally the application palette) are attributes. A view
// without a palette passes its colour numbers through unchanged.
//
// The application palette has 137 entries: 1 desktop, 2-7 menus, 8-15 blue
// windows, 16-23 cyan windows, 24-31 gray windows, 32-63 gray dialogs, 64-95
// blue dialogs, 96-127 cyan dialogs, 128-135 help windows, 136-137 free for
// the program's own views.
#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

using TPalette = std::string_view;

// The attribute of a colour number that does not exist in a palette.
inline constexpr uint8_t ErrorAttr = 0xCF;
// The attribute of cells in a view's shadow.
inline constexpr uint8_t ShadowAttr = 0x08;

inline constexpr int AppPaletteSize = 137;

// The standard application palettes, 137 attributes each.
TPalette ColorAppPalette();
TPalette BlackWhiteAppPalette();
TPalette MonochromeAppPalette();

// Window palettes (8 entries) for the wp* kinds; dialog palettes (32
// entries) for the dp* kinds. An unknown kind gives the blue/gray default.
TPalette WindowPalette(int kind);
TPalette DialogPalette(int kind);

// Frame, background and help-window palettes.
TPalette FramePalette();
TPalette BackgroundPalette();
TPalette HelpWindowPalette();

}  // namespace tv
