// The subview designer: the window "SubEditDlg" that is the edit surface of
// one stored control (a subview resource). The control is one of the dialog
// designer's design-time controls, so selecting, moving, resizing, its
// option dialog and its undo actions are the dialog designer's; the window
// adds the one-control rule, the new-control commands, Delete, Paste of a
// dialog as the subview, and writing the subview out.
//
// Run protocol (the resource manager's, TDesignerRec): SetData reads the
// stored control from Source (none: an empty window) and takes the key; the
// run has an undo history of its own; GetData puts a standard copy of the
// subview at (0, 0) in Result (null without a subview), owned by the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "designers/common/designer_window.hpp"
#include "designers/dialog/design_surface.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"

namespace korm::designers::subview {

class TSubviewEditDialog
    : public TDesignerWindow<dialog::TFrameClipped<streams::TSubviewEditDialogBase>>,
      public dialog::TDesignSurface {
 public:
  using TDesignerWindow::TDesignerWindow;
  explicit TSubviewEditDialog(tv::TStream& s) : TDesignerWindow(s) {}
  ~TSubviewEditDialog() override;

  void SetData(const void* rec) override;
  void GetData(void* rec) override;
  // Whatever is focused, the designer's status line stays in force.
  uint16_t GetHelpCtx() override { return ids::hcSubviewDesigner; }
  void HandleEvent(tv::TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // cmOk: refused (with the message) without a subview. cmCancel: asks
  // while modified.
  bool Valid(uint16_t command) override;

  // ---- the surface of the control ----
  tv::TWindow& Window() override { return *this; }
  // The control keeps the tab number it was made with; it becomes the subview.
  int AnnounceControl(dialog::TDesignControl& control) override;
  // False, with the message, while there is a subview.
  bool RoomForControl() override;
  dialog::TDesignControl* AddNewControl(std::unique_ptr<tv::TView> view) override;
  void RemoveControl(dialog::TDesignControl& control) override;
  void ReinsertControl(dialog::TDesignControl& control) override;
  void MarkModified() override { Modified = true; }

  // ---- the commands ----
  // Del: the subview goes, with a delete undo action.
  void DeleteSubview();
  // Copy, and with cut Cut, of the subview: a control as the dialog
  // designer copies one, a pasted dialog as the whole dialog.
  void CopySubview(bool cut);
  // A dialog of the clipboard becomes the subview, at (3, 3); not recorded
  // for undo.
  void PasteDialog();
  void WriteToResourceFile();
  void WriteToSourceFile();

  // A standard copy of the subview moved to (0, 0); null without a subview
  // or after the message saying why it could not be made.
  std::unique_ptr<tv::TView> MakeResult() const;
  // Inserts view centred in the window as the subview.
  void InsertCentred(tv::TView* view);
  // The key written out: the resource key, else "SubView".
  std::string KeyToWrite() const;

  // The one view being designed: a design-time control, or a pasted dialog;
  // owned by the window while it stands in it. Null when there is none.
  tv::TView* Subview = nullptr;

 private:
  void ReadSubview(tv::TStream& s);
};

tv::TStreamRec& SubviewEditDialogRec();  // 65100

// Puts the window's class in force for 65100 and plugs the designer into the
// resource manager for subviews.
void RegisterSubviewDesigner();

}  // namespace korm::designers::subview
