// Loading and running the designer's dialogs, and their fields by position.
#include "designers/dialog/program_dialogs.hpp"

#include "app/services/services.hpp"
#include "tv/desktop.hpp"
#include "tv/frame.hpp"
#include "tv/program.hpp"

namespace korm::designers::dialog {

// Loads a dialog resource, runs it modally and reaches its fields by position. A caller builds a
// TDialogFields on the loaded dialog, fills the fields, runs the dialog and reads them back
// through the same object. That object keeps unowned pointers gathered once in its constructor, so
// the dialog must outlive it.
std::unique_ptr<tv::TDialog> LoadProgramDialog(std::string_view key) {
  return app::Services().LoadResourceAs<tv::TDialog>(key);
}

uint16_t RunModal(tv::TDialog& dialog) {
  tv::TProgram* app = tv::TProgram::Application;
  // With no program there is nothing to run in, so callers see the same result as a cancelled
  // dialog.
  if (app == nullptr) return tv::cmCancel;
  tv::TGroup* host = app->Desktop != nullptr ? static_cast<tv::TGroup*>(app->Desktop) : app;
  return host->ExecView(&dialog);
}

TDialogFields::TDialogFields(tv::TGroup& group) {
  // The data record starts with the subview inserted first: the last one.
  for (auto it = group.Subviews().rbegin(); it != group.Subviews().rend(); ++it)
    if ((*it)->DataSize() > 0) Fields.push_back(*it);
}

tv::TView* TDialogFields::At(int i) const {
  // An index out of range gives null, which the dynamic_casts of Line, Cluster and List pass on as
  // null.
  return i >= 0 && i < Count() ? Fields[size_t(i)] : nullptr;
}

tv::TInputLine* TDialogFields::Line(int i) const {
  return dynamic_cast<tv::TInputLine*>(At(i));
}

tv::TCluster* TDialogFields::Cluster(int i) const {
  return dynamic_cast<tv::TCluster*>(At(i));
}

tv::TListBox* TDialogFields::List(int i) const {
  return dynamic_cast<tv::TListBox*>(At(i));
}

std::string TDialogFields::Text(int i) const {
  tv::TInputLine* line = Line(i);
  return line != nullptr ? line->Data : std::string();
}

void TDialogFields::SetText(int i, std::string_view text) const {
  if (tv::TInputLine* line = Line(i)) line->SetText(text);
}

uint32_t TDialogFields::Value(int i) const {
  tv::TCluster* cluster = Cluster(i);
  return cluster != nullptr ? cluster->Value : 0;
}

void TDialogFields::SetValue(int i, uint32_t value) const {
  if (tv::TCluster* cluster = Cluster(i)) {
    cluster->Value = value;
    cluster->DrawView();
  }
}

}  // namespace korm::designers::dialog
