// The label link editor and its lists.
#include "designers/dialog/label_links.hpp"

#include <cstring>

#include "designers/common/designer_services.hpp"
#include "designers/dialog/design_controls.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/button.hpp"

namespace korm::designers::dialog {

// Lets the user decide which labels point at a control by moving them between two sorted
// collections, Available and Linked. SetData fills both from the designed dialog's subviews and
// lends them to the list boxes, which show the texts by position. The link and unlink commands
// only shift pointers through MoveFocused, so the design stays as it was until GetData writes the
// Link of each listed label. The collections must be filled before they are shown, since
// ShowLabels takes the count at that moment.
std::string TLabelListBox::GetText(int item, int maxLen) {
  TLabelCollection* labels = Labels();
  if (labels == nullptr || item < 0 || item >= labels->Count()) return {};
  return labels->At(item)->Text.substr(0, size_t(std::max(maxLen, 0)));
}

void TLabelListBox::ShowLabels(TLabelCollection* labels) {
  tv::TListBoxRec rec{labels, 0};
  SetData(&rec);
  SetRange(labels != nullptr ? labels->Count() : 0);
  FocusItemNum(0);
  DrawView();
}

TLabelCollection* TLabelListBox::Labels() const {
  return dynamic_cast<TLabelCollection*>(List());
}

TLabelLinkDialog::~TLabelLinkDialog() {
  // The lists go with the dialog's subviews, after the collections.
  for (tv::TListBox* list : {LinkedList, AvailableList})
    if (auto* labels = dynamic_cast<TLabelListBox*>(list)) labels->ShowLabels(nullptr);
}

void TLabelLinkDialog::SetData(const void* rec) {
  std::memcpy(&Rec, rec, sizeof Rec);
  Available.FreeAll();
  Linked.FreeAll();
  if (Rec.Dialog != nullptr) {
    // A label linked to another control enters neither collection, so GetData leaves it alone.
    for (tv::TView* v : Rec.Dialog->Subviews())
      if (auto* label = dynamic_cast<TDesignLabel*>(v); label && label->Link == nullptr)
        Available.Insert(label);
    // Without an edited control this pass adds nothing; comparing a null link with a null control
    // would otherwise list the free labels twice.
    for (tv::TView* v : Rec.Dialog->Subviews())
      if (auto* label = dynamic_cast<TDesignLabel*>(v);
          label && Rec.Control != nullptr && label->Link == Rec.Control)
        Linked.Insert(label);
  }
  if (auto* list = dynamic_cast<TLabelListBox*>(AvailableList)) list->ShowLabels(&Available);
  if (auto* list = dynamic_cast<TLabelListBox*>(LinkedList)) list->ShowLabels(&Linked);
}

// The result goes straight into the labels, so the record passed in is left untouched.
void TLabelLinkDialog::GetData(void*) {
  auto relink = [](TLabelCollection& labels, tv::TView* link) {
    for (tv::TLabel* label : labels) {
      label->Link = link;
      // A label is lit while its control has the focus; a new link brings no focus change, so the
      // state is taken over here.
      label->Light = link != nullptr && link->GetState(tv::sfFocused);
      label->DrawView();
    }
  };
  relink(Available, nullptr);
  relink(Linked, Rec.Control);
}

void TLabelLinkDialog::MoveFocused(tv::TListBox* from, tv::TListBox* to) {
  auto* source = dynamic_cast<TLabelListBox*>(from);
  auto* target = dynamic_cast<TLabelListBox*>(to);
  if (source == nullptr || target == nullptr || source->Labels() == nullptr ||
      target->Labels() == nullptr)
    return;
  TLabelCollection& labels = *source->Labels();
  if (labels.Count() == 0) return;
  const int focused = std::min<int>(source->Focused, labels.Count() - 1);
  tv::TLabel* label = labels.AtTake(focused);
  target->Labels()->Insert(label);
  // The range shrinks before the focus is set: taking index 2 of three labels leaves two, and
  // FocusItemNum(2) then falls back to the last one, index 1.
  source->SetRange(labels.Count());
  source->FocusItemNum(focused);
  source->DrawView();
  target->SetRange(target->Labels()->Count());
  target->DrawView();
}

void TLabelLinkDialog::HandleEvent(tv::TEvent& event) {
  TLabelLinkDialogBase::HandleEvent(event);
  if (event.What == tv::evCommand) {
    if (event.Message.Command == ids::cmLinkLabel) {
      MoveFocused(AvailableList, LinkedList);
      ClearEvent(event);
    } else if (event.Message.Command == ids::cmUnlinkLabel) {
      MoveFocused(LinkedList, AvailableList);
      ClearEvent(event);
    }
  } else if (event.What == tv::evBroadcast && event.Message.Command == tv::cmReceivedFocus) {
    // Enter on a label moves it to the other list.
    const auto* focused = static_cast<const tv::TView*>(event.Message.InfoPtr);
    auto setDefault = [](tv::TButton* button, bool on) {
      if (button == nullptr || button->AmDefault == on) return;
      button->AmDefault = on;
      button->DrawView();
    };
    // When the focus goes to neither list, both buttons stop being the default.
    setDefault(LinkButton, focused == AvailableList);
    setDefault(UnlinkButton, focused == LinkedList);
  }
}

void EditLabelLinks(TDesignDialog& dialog, tv::TView& control) {
  TLabelLinkRec rec{&dialog, &control};
  ExecuteResourceDialog("EditLabels", &rec);
}

tv::TStreamRec RLabelLinkDialog =
    tv::MakeViewStreamRec<TLabelLinkDialog>(streams::otLabelLinkDialog);
tv::TStreamRec RLabelListBox = tv::MakeViewStreamRec<TLabelListBox>(streams::otLabelListBox);

}  // namespace korm::designers::dialog
