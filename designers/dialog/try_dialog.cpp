// Try dialog: the test copy and its data buffer.
#include "designers/dialog/try_dialog.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "designers/dialog/design_dialog.hpp"
#include "streams/program_ids.hpp"
#include "tv/desktop.hpp"
#include "tv/program.hpp"

namespace korm::designers::dialog {

namespace {

// The designed controls in tab-number order, which is the order of the
// finished dialog's data record.
std::vector<tv::TView*> ControlsInTabOrder(const TDesignDialog& dialog) {
  std::vector<tv::TView*> controls;
  for (int n = 1; n <= dialog.ControlCount; ++n)
    if (TDesignControl* c = dialog.ControlAt(n)) controls.push_back(&c->View());
  return controls;
}

}  // namespace

tv::TStreamRec& TryDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TTryDialog>(10);
  return rec;
}

void TryDialog(TDesignDialog& dialog) {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr || app->Desktop == nullptr) return;
  std::unique_ptr<tv::TObject> copy;
  {
    tv::TSubstitution tryClass({&TryDialogRec()});
    copy = dialog.StandardCopy();
  }
  auto* tried = dynamic_cast<TTryDialog*>(copy.get());
  if (tried == nullptr) return;
  copy.release();

  const std::vector<tv::TView*> controls = ControlsInTabOrder(dialog);
  size_t size = 0;
  for (tv::TView* c : controls) size += c->DataSize();
  // A parameter text leaves its slots as they are: zeros. The copy's own
  // size bounds what its GetData writes.
  std::vector<uint8_t> buffer(std::max(size, size_t(tried->DataSize())), 0);
  size_t at = 0;
  for (tv::TView* c : controls) {
    c->GetData(buffer.data() + at);
    at += c->DataSize();
  }

  if (app->ValidView(tried) == nullptr) return;
  // The hint "Press Escape, or click on the closebox to close this dialog."
  tried->HelpCtx = ids::hcTryingDialog;
  tried->SetData(buffer.data());
  app->Desktop->ExecView(tried);
  tried->GetData(buffer.data());
  at = 0;
  for (tv::TView* c : controls) {
    c->SetData(buffer.data() + at);
    at += c->DataSize();
  }
  delete tried;
}

}  // namespace korm::designers::dialog
