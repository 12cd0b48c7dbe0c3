// TDesignDialog: the dialog being designed, itself the live edit surface. It
// keeps the user's values of the dialog apart from the design values it runs
// with, numbers its controls, routes the designer's keys, mouse and commands,
// deletes and re-inserts controls, writes the controls in tab-number order
// and hands the resource manager an independent standard copy.
//
// Run protocol (the resource manager's, TDesignerRec): SetData takes
// the key; the run has an undo history of its own; GetData puts a new
// standard tv::TDialog in Result, owned by the caller.
//
// Commands of other files (new controls, option dialogs, Try dialog, the
// clipboard, writing out) plug in through design_commands.hpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designers/common/designer_undo.hpp"
#include "designers/dialog/design_control.hpp"
#include "designers/dialog/design_surface.hpp"
#include "streams/program_ids.hpp"
#include "tv/dialog.hpp"

namespace korm::designers::dialog {

// The designer's own commands and messages.
enum : uint16_t {
  cmTabSelect = 33293,    // InfoInt low byte: a tab number; that control selects itself
  cmTabQuery = 33294,     // answered with the tab number in InfoInt
  cmTabRenumber = 33295,  // InfoInt: old number * 256 + new; answered with the control
  cmTabNew = 33307,       // to the dialog: answered with the new control count in InfoInt
  cmViewDeleted = 33316,  // InfoPtr: a view; labels linked to it unlink
};

// The help context of the designer (its status line) and the commands its
// menus and keys send, which the program's resources name too.
using ids::cmCopyDialog;
using ids::cmDeleteItem;
using ids::cmDialogOptions;
using ids::cmEditTabOrder;
using ids::cmExitNoSave;
using ids::cmLocalMenu;
using ids::cmNewButton;
using ids::cmNewCheckBoxes;
using ids::cmNewInputLine;
using ids::cmNewLabel;
using ids::cmNewListBox;
using ids::cmNewMemo;
using ids::cmNewMultiCheckBoxes;
using ids::cmNewParamText;
using ids::cmNewRadioButtons;
using ids::cmNewSortedListBox;
using ids::cmNewStaticText;
using ids::cmPasteDialog;
using ids::cmSaveExit;
using ids::cmShowTabOrder;
using ids::cmTryDialog;
using ids::hcDialogDesigner;

// The window flags the designer runs with: it can be moved and resized by its
// frame, and has no close or zoom box.
inline constexpr uint8_t DesignWindowFlags = tv::wfMove | tv::wfGrow;
// The most controls one dialog may hold.
inline constexpr int MaxControls = 255;

// Where a control that InsertControl adds comes from.
enum class TInsertFrom : uint8_t { Code, Stream };

class TDesignDialog : public TFrameClipped<tv::TDialog>, public TDesignSurface {
 public:
  // A new dialog: (10, 5)-(70, 15), titled "DIALOG", no controls.
  TDesignDialog();
  // Reads the dialog record with the design-time classes in force; Awaken
  // numbers the controls in data-record order.
  explicit TDesignDialog(tv::TStream& s);
  ~TDesignDialog() override;

  // The user's values, the controls in tab-number order, the window record.
  void Store(tv::TStream& s) const override;
  void Awaken() override;
  // Refuses a dialog of 256 subviews or more (with the message); otherwise
  // runs with an undo history of its own, given back at the end.
  uint16_t Execute() override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  uint16_t GetHelpCtx() override { return hcDialogDesigner; }
  void HandleEvent(tv::TEvent& event) override;
  // cmCancel while Modified asks whether to lose the changes.
  bool Valid(uint16_t command) override;
  // The window's own; the write commands follow the selection.
  void SetState(uint16_t aState, bool enable) override;

  // ---- tab numbers and selection ----
  // The control with tab number tab, or null.
  TDesignControl* ControlAt(int tab) const;
  // The selected control, or null when none is selected.
  TDesignControl* Selected() const;
  // Selects the control numbered tab (nothing when there is none).
  void SelectTab(int tab);
  // Selects the next (Tab) or previous (Shift+Tab) control, wrapping around.
  void SelectNextTab(bool forwards);
  // Counts one more control and returns its tab number.
  int NewTabNumber() { return ++ControlCount; }
  // Gives the selected control tab number n (clamped to 1 .. ControlCount);
  // the others keep their relative order.
  void MoveTabNumber(TDesignControl& control, int n);
  // The order in which the subviews are written: the order they were last
  // read or written in (views inserted since at the front), with the
  // controls in tab-number order (highest first, tab number 1 last before the
  // frame) in the places that controls hold there; the frame and the
  // attached views keep theirs. Selecting a control (which brings it to the
  // front on screen) does not change it, so a dialog opened and saved again
  // keeps its bytes.
  std::vector<tv::TView*> WriteOrder() const;
  // Puts the subviews in WriteOrder; the current control stays current.
  void PutControlsInTabOrder();

  // ---- the surface of the controls ----
  tv::TWindow& Window() override { return *this; }
  bool ShowsTabOrder() const override { return ShowTabOrder; }
  // The next tab number.
  int AnnounceControl(TDesignControl&) override { return NewTabNumber(); }
  // False, with the message, when the dialog holds MaxControls controls.
  bool RoomForControl() override;
  TDesignControl* AddNewControl(std::unique_ptr<tv::TView> view) override {
    return InsertControl(std::move(view));
  }
  void MarkModified() override { Modified = true; }

  // ---- adding, removing and putting back ----
  // Adds a control built in code (a new control, a pasted one) that has its
  // bounds and contents as the file would hold them: refused with the
  // message, and freed, when the dialog already has MaxControls controls;
  // otherwise it takes its design values (BeginDesign) and the next tab
  // number, comes in at the front, is selected, and an insert undo action
  // records it; Modified is set. Views attached to it (a memo's scroll bars)
  // are inserted by the caller first. Returns the control, or null.
  // A control read alone from a stream (a paste) has taken its design values
  // while it was read; it is centred where its Options ask for it instead.
  TDesignControl* InsertControl(std::unique_ptr<tv::TView> view,
                                TInsertFrom from = TInsertFrom::Code);
  // Deletes the selected control (Del): the selection moves back, labels
  // linked to it unlink, a delete undo action takes it over (undoing it puts
  // the control back, selected, with its first label linked again).
  void DeleteSelected();
  // Takes control out of the dialog (not freed), with its attached views;
  // the controls after it are numbered one lower. Sets Modified.
  void RemoveControl(TDesignControl& control) override;
  // Puts a removed control back with its old tab number and selects it; the
  // controls from that number on are numbered one higher.
  void ReinsertControl(TDesignControl& control) override;
  // Unlinks every label linked to view; the first one unlinked, or null.
  tv::TView* UnlinkLabels(const tv::TView* view);

  // ---- the rest ----
  // An independent standard tv::TDialog equal to this one, copied through the
  // swap stream; null (after the message) when the copy fails.
  std::unique_ptr<tv::TObject> StandardCopy() const;
  // Puts the design values in the live fields (after Stored changed).
  void ApplyDesignValues();

  // Controls show their tab numbers instead of their corner indicators.
  bool ShowTabOrder = false;
  bool Modified = false;
  // The dialog's Options, State, HelpCtx, EventMask, GrowMode, DragMode and
  // window Flags as the user set them.
  TUserValues Stored;
  uint8_t StoredFlags = 0;
  // The origin as read or made. On the axes the dialog is centred on it is
  // written instead of the live one: the desktop centres such a dialog
  // whenever it is inserted, the designer's included.
  tv::TPoint StoredOrigin;
  // The number of tab-numbered controls.
  int ControlCount = 0;
  // The key of the resource being edited; borrowed from the caller, may be null.
  const std::string* ResourceKey = nullptr;

 private:
  void BeginDesign();
  bool HandleDesignerCommand(tv::TEvent& event);
  // The subview order as last read or written; views may have left since.
  std::vector<tv::TView*> StoredOrder;
  TDesignerUndo OwnUndo;
};

// The record of TDesignDialog (ObjType 10 while designing).
tv::TStreamRec& DesignDialogRec();

// The dialog of v (v itself or its owner), or null.
TDesignDialog* DesignDialogOf(tv::TView* v);

}  // namespace korm::designers::dialog
