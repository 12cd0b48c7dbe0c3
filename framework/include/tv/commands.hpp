// The framework's standard command codes and the flag words of views: state,
// options, grow and drag modes, window flags and palettes, help contexts.
#pragma once

#include <cstdint>

namespace tv {

// Standard commands. Codes 0..255 and 800..805 are the framework's own; a
// program adds its codes elsewhere in the 16-bit range.
enum : uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOk = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  cmClear = 24,
  cmTile = 25,
  cmCascade = 26,
  cmUndo = 27,
  cmNew = 30,
  cmOpen = 31,
  cmSave = 32,
  cmSaveAs = 33,
  cmSaveAll = 34,
  cmChangeDir = 35,
  cmDosShell = 36,
  cmCloseAll = 37,
  cmFind = 82,
  cmReplace = 83,
  cmSearchAgain = 84,
  cmCopy = 240,
  cmCut = 241,
  cmPaste = 242,
  cmFileOpen = 800,
  cmFileReplace = 801,
  cmFileClear = 802,
  cmFileInit = 803,
  cmChDir = 804,
  cmRevert = 805,

  // Broadcasts.
  cmReceivedFocus = 50,      // InfoPtr: the view that received the focus
  cmReleasedFocus = 51,      // InfoPtr: the view that lost the focus
  cmCommandSetChanged = 52,  // sent at idle time after the command set changed
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,  // InfoInt: the window number
  cmListItemSelected = 56,
  cmRecordHistory = 60,
  cmGrabDefault = 61,
  cmReleaseDefault = 62,
};

// View state (TView::State). Only the bits 0x0001, 0x0002, 0x0004, 0x0008 and
// 0x0100 are stored; the others live at run time only.
enum : uint16_t {
  sfVisible = 0x0001,
  sfCursorVis = 0x0002,
  sfCursorIns = 0x0004,  // block cursor
  sfShadow = 0x0008,
  sfActive = 0x0010,
  sfSelected = 0x0020,
  sfFocused = 0x0040,
  sfDragging = 0x0080,
  sfDisabled = 0x0100,
  sfModal = 0x0200,
  sfDefault = 0x0400,
  sfExposed = 0x0800,
  sfRunTimeOnly = sfActive | sfSelected | sfFocused | sfExposed,
};

// View options (TView::Options). The bits 0x3000 are the record version.
enum : uint16_t {
  ofSelectable = 0x0001,
  ofTopSelect = 0x0002,
  ofFirstClick = 0x0004,
  ofFramed = 0x0008,
  ofPreProcess = 0x0010,
  ofPostProcess = 0x0020,
  ofBuffered = 0x0040,
  ofTileable = 0x0080,
  ofCenterX = 0x0100,
  ofCenterY = 0x0200,
  ofCentered = 0x0300,
  ofValidate = 0x0400,
  ofTabInto = 0x0800,
  ofVersion20 = 0x1000,
  ofVersion = 0x3000,
};

// How a view follows a resize of its owner (TView::GrowMode).
enum : uint8_t {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,
};

// Dragging: what DragView may do (low bits of its mode) and the limits a view
// keeps to (TView::DragMode).
enum : uint8_t {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

// Window flags (TWindow::Flags).
enum : uint8_t {
  wfMove = 0x01,
  wfGrow = 0x02,
  wfClose = 0x04,
  wfZoom = 0x08,
};

// Window palettes (TWindow::Palette); dialogs use the dp names.
enum : int16_t {
  wpBlueWindow = 0,
  wpCyanWindow = 1,
  wpGrayWindow = 2,
  dpBlueDialog = 0,
  dpCyanDialog = 1,
  dpGrayDialog = 2,
};

// Window numbers.
enum : int16_t { wnNoNumber = 0 };

// Help contexts.
enum : uint16_t {
  hcNoContext = 0,
  hcDragging = 1,
};

// Application palettes (TProgram::AppPalette).
enum : int {
  apColor = 0,
  apBlackWhite = 1,
  apMonochrome = 2,
};

}  // namespace tv
