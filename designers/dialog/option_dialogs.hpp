// The option dialogs of the designed controls and of the designed dialog
// itself (ButtonOptDlg ... DialogOptDlg, 65070-65079), and running them.
//
// Each dialog's data is the address of the view it edits (SetData takes it
// and shows the view's values; GetData does nothing). OK checks every field
// first — the fields' validators, then the numbers typed — and only when all
// of them are right writes them into the view (Apply), so a refused value
// leaves the view exactly as it was and the dialog open. "~O~ptions",
// "~L~abels" and "~V~alidator" change the view as soon as their own dialog
// is accepted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/program_dialogs.hpp"
#include "streams/dialog_records.hpp"
#include "tv/collection.hpp"

namespace korm::designers::dialog {

// The behaviour every option dialog shares, over its record class Base.
template <class Base>
class TOptionDialogOf : public Base {
 public:
  using Base::Base;

  uint16_t DataSize() override { return sizeof(tv::TView*); }
  void SetData(const void* rec) override;
  void GetData(void*) override {}
  void HandleEvent(tv::TEvent& event) override;
  // cmOk: every field is checked, then applied.
  bool Valid(uint16_t command) override;

  // "~O~ptions": Edit view options for the edited view.
  virtual void ViewOptions();
  // Reads every field, then writes them into the view; false (after the
  // message) when a field is refused, and then nothing was written.
  virtual bool Apply() = 0;

  // The view the dialog edits (not owned); null until SetData.
  tv::TView* Edited = nullptr;

 protected:
  // Shows the edited view's values in the fields.
  virtual void Show() = 0;
  TDialogFields Fields() { return TDialogFields(*this); }
  // The edited view as a design-time control of class T, or null.
  template <class T>
  T* EditedAs() const {
    return dynamic_cast<T*>(Edited);
  }
};

// 65070 ButtonOptDlg.
class TButtonOptDialog : public TOptionDialogOf<streams::TButtonOptDialogBase> {
 public:
  using TOptionDialogOf::TOptionDialogOf;
  bool Apply() override;

 protected:
  void Show() override;
};

// 65073 StaticOptDlg, 65074 LabelOptDlg, 65075 ParamOptDlg: the text alone.
template <class Base>
class TTextOptDialogOf : public TOptionDialogOf<Base> {
 public:
  using TOptionDialogOf<Base>::TOptionDialogOf;
  bool Apply() override;

 protected:
  void Show() override;
};
class TStaticOptDialog : public TTextOptDialogOf<streams::TStaticOptDialogBase> {
 public:
  using TTextOptDialogOf::TTextOptDialogOf;
};
class TLabelOptDialog : public TTextOptDialogOf<streams::TLabelOptDialogBase> {
 public:
  using TTextOptDialogOf::TTextOptDialogOf;
};
class TParamOptDialog : public TTextOptDialogOf<streams::TParamOptDialogBase> {
 public:
  using TTextOptDialogOf::TTextOptDialogOf;
};

// 65071 InputOptDlg, with "~V~alidator".
class TInputOptDialog : public TOptionDialogOf<streams::TInputOptDialogBase> {
 public:
  using TOptionDialogOf::TOptionDialogOf;
  void HandleEvent(tv::TEvent& event) override;
  bool Apply() override;

 protected:
  void Show() override;
};

// 65077 MemoOptDlg.
class TMemoOptDialog : public TOptionDialogOf<streams::TMemoOptDialogBase> {
 public:
  using TOptionDialogOf::TOptionDialogOf;
  bool Apply() override;

 protected:
  void Show() override;
};

// The dialogs with a string item list (the one their stored index names,
// StringList) keep the working copy of the strings it shows, and free it
// with the dialog.
template <class Base>
class TItemsOptDialogOf : public TOptionDialogOf<Base> {
 public:
  using TOptionDialogOf<Base>::TOptionDialogOf;
  ~TItemsOptDialogOf() override;

  // The working copy; null until the dialog showed a view.
  tv::TStringCollection* Working() const { return WorkingStrings.get(); }

 protected:
  // Lends a copy of strings to the item list.
  void ShowStrings(const tv::TStringCollection* strings, int16_t limit, bool sorted);
  std::unique_ptr<tv::TStringCollection> WorkingStrings;
};

// 65078 ClusterOptDlg: check boxes and radio buttons.
class TClusterOptDialog : public TItemsOptDialogOf<streams::TClusterOptDialogBase> {
 public:
  using TItemsOptDialogOf::TItemsOptDialogOf;
  bool Apply() override;

 protected:
  void Show() override;
};

// 65079 MultiCheckOptDlg.
class TMultiCheckOptDialog : public TItemsOptDialogOf<streams::TMultiCheckOptDialogBase> {
 public:
  using TItemsOptDialogOf::TItemsOptDialogOf;
  bool Apply() override;

 protected:
  void Show() override;
};

// 65076 ListOptDlg and SortedListOptDlg.
class TListOptDialog : public TItemsOptDialogOf<streams::TListOptDialogBase> {
 public:
  using TItemsOptDialogOf::TItemsOptDialogOf;
  bool Apply() override;

 protected:
  void Show() override;
};

// 65072 DialogOptDlg: the designed dialog's title, help context, window
// flags and palette; no undo record.
class TDialogOptDialog : public TOptionDialogOf<streams::TDialogOptDialogBase> {
 public:
  using TOptionDialogOf::TOptionDialogOf;
  void ViewOptions() override;
  bool Apply() override;

 protected:
  void Show() override;
};

// The multi check box Flags for a number of states: b * 256 + 2^b - 1, b
// the fewest bits that hold them.
uint16_t MultiCheckFlags(int selRange);

// The program resource of control's option dialog; null for attached views.
const char* OptionDialogKey(const TDesignControl& control);

// Enter or a double click on a control: its option dialog with an options
// undo record, pushed when the dialog is accepted; the control is then
// inserted again (centred again, in front).
void RunControlOptions(TDesignSurface& surface, TDesignControl& control);
// Dialog Options (also a double click on the title row).
void RunDialogOptions(TDesignDialog& dialog);

// New attached views as the designer makes them: running and written with
// the attached views' design values.
TDesignScrollBar* NewDesignScrollBar(const tv::TRect& bounds);
TDesignHistory* NewDesignHistory(const tv::TRect& bounds, tv::TInputLine* link, uint16_t historyId);
// Inserts an attached view into the dialog of after right behind it; after
// is its control or the view attached to it just before, so that a
// control's attached views stand behind it in the order they were made.
void InsertAttached(tv::TView& after, tv::TView* attached);
// Takes an attached view out of its dialog and frees it, unless another
// control of the dialog still uses it (the caller has let go of it first).
void FreeAttached(tv::TView* view);

extern template class TOptionDialogOf<streams::TButtonOptDialogBase>;
extern template class TOptionDialogOf<streams::TStaticOptDialogBase>;
extern template class TOptionDialogOf<streams::TLabelOptDialogBase>;
extern template class TOptionDialogOf<streams::TParamOptDialogBase>;
extern template class TOptionDialogOf<streams::TInputOptDialogBase>;
extern template class TOptionDialogOf<streams::TMemoOptDialogBase>;
extern template class TOptionDialogOf<streams::TClusterOptDialogBase>;
extern template class TOptionDialogOf<streams::TMultiCheckOptDialogBase>;
extern template class TOptionDialogOf<streams::TListOptDialogBase>;
extern template class TOptionDialogOf<streams::TDialogOptDialogBase>;
extern template class TTextOptDialogOf<streams::TStaticOptDialogBase>;
extern template class TTextOptDialogOf<streams::TLabelOptDialogBase>;
extern template class TTextOptDialogOf<streams::TParamOptDialogBase>;
extern template class TItemsOptDialogOf<streams::TClusterOptDialogBase>;
extern template class TItemsOptDialogOf<streams::TMultiCheckOptDialogBase>;
extern template class TItemsOptDialogOf<streams::TListOptDialogBase>;

extern tv::TStreamRec RButtonOptDialog;      // 65070
extern tv::TStreamRec RInputOptDialog;       // 65071
extern tv::TStreamRec RDialogOptDialog;      // 65072
extern tv::TStreamRec RStaticOptDialog;      // 65073
extern tv::TStreamRec RLabelOptDialog;       // 65074
extern tv::TStreamRec RParamOptDialog;       // 65075
extern tv::TStreamRec RListOptDialog;        // 65076
extern tv::TStreamRec RMemoOptDialog;        // 65077
extern tv::TStreamRec RClusterOptDialog;     // 65078
extern tv::TStreamRec RMultiCheckOptDialog;  // 65079

}  // namespace korm::designers::dialog
