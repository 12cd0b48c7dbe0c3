// Write to resource file and Write to source file of the dialog designer.
#include "designers/dialog/dialog_write_out.hpp"

#include <memory>
#include <string>

#include "app/services/services.hpp"
#include "constants/constant_table.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "streams/program_ids.hpp"

namespace korm::designers::dialog {

namespace {

// The history list of the dialogs' source files.
constexpr uint16_t hiWriteDialogSource = 105;
constexpr size_t MaxKey = 30;

// The resource key the dialog is edited under, or "Dialog".
std::string DialogKey(const TDesignDialog& dialog) {
  std::string key = dialog.ResourceKey != nullptr && !dialog.ResourceKey->empty()
                        ? *dialog.ResourceKey
                        : std::string("Dialog");
  if (key.size() > MaxKey) key.resize(MaxKey);
  return key;
}

}  // namespace

uint16_t SourceOptions(const TDlgWrSrcOptRec& rec) {
  uint16_t options = 0;
  if (rec.Options & 0x01) options |= sourcegen::goInheritedMethods;
  if (rec.Options & 0x02) options |= sourcegen::goRegistrationRecord;
  if (rec.Options & 0x04) options |= sourcegen::goTransferRecord;
  return options;
}

uint16_t ObjTypeValue(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  uint16_t value = 0;
  constants::ConvertValue(text, value);
  return value;
}

void WriteDialogToResourceFile(TDesignDialog& dialog) {
  std::string key = DialogKey(dialog);
  if (app::Services().InputBox("Dialog Key", "~K~ey", key, MaxKey) != tv::cmOk) return;
  std::string name;
  app::Services().SelectFile(name, "Write Object To Resource File", "*.RES",
                             ids::hcWriteObjectToRes, ids::hiWriteObjectToRes, false);
  if (name.empty()) return;
  std::unique_ptr<tv::TObject> copy = dialog.StandardCopy();
  if (copy == nullptr) return;
  tv::TMemoryStream image;
  image.Put(copy.get());
  PutInResourceFile(name, key, image.Bytes());
}

void WriteDialogToSourceFile(TDesignDialog& dialog) {
  const std::string key = DialogKey(dialog);
  std::string name;
  app::Services().SelectFile(name, "Write Object To Source File", "*.DLG",
                             ids::hcWriteObjectToSource, hiWriteDialogSource, true);
  if (name.empty()) return;
  TDlgWrSrcOptRec rec;
  if (ExecuteResourceDialog("DlgWrSrcOptDlg", &rec) != tv::cmOk) return;
  const uint16_t options = SourceOptions(rec);
  const uint16_t objType =
      ObjTypeValue(std::string_view(rec.Text, std::min<size_t>(rec.TextLength, sizeof rec.Text)));
  std::unique_ptr<tv::TObject> copy = dialog.StandardCopy();
  const auto* standard = dynamic_cast<const tv::TDialog*>(copy.get());
  if (standard == nullptr) return;
  WriteSourceFile(name, [&](sourcegen::TSourceWriter& out, const sourcegen::TSourceTables& tables) {
    sourcegen::GenerateDialog(out, *standard, key,
                              options | sourcegen::gpDeclarations | sourcegen::gpCode, tables);
    if (options & sourcegen::goRegistrationRecord)
      sourcegen::WriteDialogRegistration(out, key, objType);
  });
}

}  // namespace korm::designers::dialog
