// The thirteen design-time control classes of the dialog designer: each is
// its standard control class (drawn the same, stored with the same record)
// plus the design-time side of design_control.hpp, and never acts on input
// the way the standard control does. Their records are put in force for the
// standard ObjTypes by DesignTimeClasses while a designer reads or writes.
// Each control's attribute snapshot (SaveAttributes, RestoreAttributes) is
// in attribute_snapshot.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designers/dialog/design_control.hpp"
#include "tv/button.hpp"
#include "tv/check_boxes.hpp"
#include "tv/history.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/list_box.hpp"
#include "tv/memo.hpp"
#include "tv/param_text.hpp"
#include "tv/radio_buttons.hpp"
#include "tv/registry.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/static_text.hpp"

namespace korm::designers::dialog {

// A standard control class Base run as a design-time control. The
// constructors are Base's, its load constructor included; a control built
// in code calls BeginDesign once it has its bounds and contents.
template <class Base>
class TDesignView : public Base, public TDesignControl {
 public:
  using Base::Base;

  tv::TView& View() override { return *this; }

  // The standard record with the user's values (and the file width).
  void Store(tv::TStream& s) const override {
    StoreAsUser([&] { Base::Store(s); });
  }
  void Draw() override {
    Base::Draw();
    DrawIndicator();
  }
  // Never Base's handling: the designer's only.
  void HandleEvent(tv::TEvent& event) override { HandleDesignEvent(event); }
  void SizeLimits(tv::TPoint& min, tv::TPoint& max) override { DesignSizeLimits(min, max); }
  // The designed contents are never validated on the surface (an input
  // line's validator would refuse its empty text and hold the designer up).
  bool Valid(uint16_t command) override { return tv::TView::Valid(command); }
  // After the dialog (or the control alone) was read: the user's values are
  // taken, the control is numbered and centred.
  void Awaken() override { AwakenDesign(); }
  void SetState(uint16_t aState, bool enable) override {
    Base::SetState(aState, enable);
    StateChanged(aState, enable);
  }
  void ChangeBounds(const tv::TRect& bounds) override {
    Base::ChangeBounds(bounds);
    AlignAttached();
  }
};

class TDesignButton : public TDesignView<tv::TButton> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  TSizeRule SizeRule() const override { return TSizeRule::Button; }
  // Focus does not make the button the default one: AmDefault stays as the
  // user's dialog has it.
  void SetState(uint16_t aState, bool enable) override;
  // Compares the width with the title's natural width.
  std::string CornerMark() const override;
};

class TDesignStaticText : public TDesignView<tv::TStaticText> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  bool Widened() const override { return true; }
  TSizeRule SizeRule() const override { return TSizeRule::Text; }
  bool ShowsTextCursor() const override { return true; }
};

class TDesignParamText : public TDesignView<tv::TParamText> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  bool Widened() const override { return true; }
  TSizeRule SizeRule() const override { return TSizeRule::Text; }
  bool ShowsTextCursor() const override { return true; }
  // The format string itself, unformatted.
  std::string GetText() const override { return Text; }
  // ParamCount follows the text's format specifiers before the write.
  void Store(tv::TStream& s) const override;
};

class TDesignInputLine : public TDesignView<tv::TInputLine> {
 public:
  using TDesignView::TDesignView;
  // Selecting it does not select its text: CurPos and the selection stay as
  // the user's dialog has them.
  void SetState(uint16_t aState, bool enable) override;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  TSizeRule SizeRule() const override { return TSizeRule::Line; }
  // Its history icon: the one of the dialog linked to it.
  std::vector<tv::TView*> AttachedViews() const override;
};

class TDesignMemo : public TDesignView<tv::TMemo> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  std::vector<tv::TView*> AttachedViews() const override;
};

class TDesignCheckBoxes : public TDesignView<tv::TCheckBoxes> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
};

class TDesignRadioButtons : public TDesignView<tv::TRadioButtons> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
};

class TDesignMultiCheckBoxes : public TDesignView<tv::TMultiCheckBoxes> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
};

class TDesignListBox : public TDesignView<tv::TListBox> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  std::vector<tv::TView*> AttachedViews() const override;
};

class TDesignSortedListBox : public TDesignView<tv::TSortedListBox> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  bool ShowsTextCursor() const override { return true; }
  std::vector<tv::TView*> AttachedViews() const override;
};

class TDesignLabel : public TDesignView<tv::TLabel> {
 public:
  using TDesignView::TDesignView;
  void SaveAttributes(tv::TStream& s) const override;
  void RestoreAttributes(tv::TStream& s) override;
  bool Widened() const override { return true; }
  TSizeRule SizeRule() const override { return TSizeRule::Line; }
  // Compares the file width with the text's natural width.
  std::string CornerMark() const override;
  // Lights up while its linked control has the focus.
  void FocusChanged(const tv::TView* view) override;
};

class TDesignScrollBar : public TDesignView<tv::TScrollBar> {
 public:
  using TDesignView::TDesignView;
  bool Attached() const override { return true; }
  TSizeRule SizeRule() const override { return TSizeRule::ScrollBar; }
};

class TDesignHistory : public TDesignView<tv::THistory> {
 public:
  using TDesignView::TDesignView;
  bool Attached() const override { return true; }
  TSizeRule SizeRule() const override { return TSizeRule::HistoryIcon; }
};

// The registration records of the design-time classes under the standard
// ObjTypes (10 is TDesignDialog's, design_dialog.hpp).
tv::TStreamRec& DesignButtonRec();           // 12
tv::TStreamRec& DesignStaticTextRec();       // 17
tv::TStreamRec& DesignCheckBoxesRec();       // 15
tv::TStreamRec& DesignLabelRec();            // 18
tv::TStreamRec& DesignRadioButtonsRec();     // 14
tv::TStreamRec& DesignInputLineRec();        // 11
tv::TStreamRec& DesignParamTextRec();        // 20
tv::TStreamRec& DesignListBoxRec();          // 16
tv::TStreamRec& DesignScrollBarRec();        // 3
tv::TStreamRec& DesignHistoryRec();          // 19
tv::TStreamRec& DesignSortedListBoxRec();    // 68
tv::TStreamRec& DesignMultiCheckBoxesRec();  // 27
tv::TStreamRec& DesignMemoRec();             // 71

// Puts the dialog designer's classes in force for 10, 12, 17, 15, 18, 14,
// 11, 20, 16, 3, 19, 68, 27 and 71 (in this order) while the guard lives;
// the records they replaced come back in the same order.
std::unique_ptr<tv::TSubstitution> DesignTimeClasses();

// Which side of a copy through the swap stream the design-time classes are
// in force on: Standard writes with them and reads the standard classes
// back (a standard copy), Design writes standard objects and reads them back
// as design-time ones.
enum class TCopyTo : uint8_t { Standard, Design };
// obj written into the swap stream from its start and read back from there;
// null, after the message naming the type that could not be read, when that
// failed. The caller owns the copy.
std::unique_ptr<tv::TObject> CopyThroughSwap(const tv::TObject& obj, TCopyTo to);

}  // namespace korm::designers::dialog
