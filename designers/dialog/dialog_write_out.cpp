// Write to resource file and Write to source file of the dialog designer.
#include "designers/dialog/dialog_write_out.hpp"

#include <memory>
#include <string>

#include "app/services/services.hpp"
#include "constants/constant_table.hpp"
#include "constants/ui/number_field.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/program_dialogs.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "streams/program_ids.hpp"
#include "tv/program.hpp"
#include "tv/validator.hpp"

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

// The check of the object type field: it takes the characters its filter
// took and, on Generate, refuses a text that is no number as every number
// field does; the input line then keeps its text and the focus.
class TObjTypeCheck : public tv::TFilterValidator {
 public:
  using TFilterValidator::TFilterValidator;
  bool IsValid(const std::string& s) override {
    Refused = s;
    return ObjTypeValue(s).has_value();
  }
  void Error() override { constants::ReportNotANumber(Refused); }

 private:
  std::string Refused;
};

// Runs DlgWrSrcOptDlg with rec; it ends with Generate only while its object
// type field holds a number.
uint16_t RunSourceOptions(TDlgWrSrcOptRec& rec) {
  std::unique_ptr<tv::TDialog> dialog = LoadProgramDialog("DlgWrSrcOptDlg");
  if (dialog == nullptr || tv::TProgram::Application == nullptr) return tv::cmCancel;
  if (tv::TInputLine* line = TDialogFields(*dialog).Line(1)) CheckObjTypeField(*line);
  return tv::TProgram::Application->ExecuteDialog(std::move(dialog), &rec);
}

}  // namespace

void CheckObjTypeField(tv::TInputLine& line) {
  const auto* filter = dynamic_cast<const tv::TFilterValidator*>(line.Validator.get());
  line.SetValidator(filter != nullptr ? std::make_unique<TObjTypeCheck>(filter->ValidChars)
                                      : std::make_unique<TObjTypeCheck>("$0123456789ABCDEFabcdef"));
}

uint16_t SourceOptions(const TDlgWrSrcOptRec& rec) {
  uint16_t options = 0;
  if (rec.Options & 0x01) options |= sourcegen::goInheritedMethods;
  if (rec.Options & 0x02) options |= sourcegen::goRegistrationRecord;
  if (rec.Options & 0x04) options |= sourcegen::goTransferRecord;
  return options;
}

std::optional<uint16_t> ObjTypeValue(std::string_view text) {
  uint16_t value = 0;
  if (!constants::NumberFieldValue(text, value)) return std::nullopt;
  return value;
}

void WriteDialogToResourceFile(TDesignDialog& dialog) {
  std::string key = DialogKey(dialog);
  // No resource can have an empty key: it is refused and asked for again.
  while (true) {
    if (app::Services().InputBox("Dialog Key", "~K~ey", key, MaxKey) != tv::cmOk) return;
    if (!key.empty()) break;
    app::Services().Error(
        "\x03"
        "A resource key cannot be empty.");
  }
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
  if (RunSourceOptions(rec) != tv::cmOk) return;
  const uint16_t options = SourceOptions(rec);
  const std::string objTypeText(rec.Text, std::min<size_t>(rec.TextLength, sizeof rec.Text));
  const std::optional<uint16_t> objType = ObjTypeValue(objTypeText);
  if (!objType) {  // a dialog without the object type field
    constants::ReportNotANumber(objTypeText);
    return;
  }
  std::unique_ptr<tv::TObject> copy = dialog.StandardCopy();
  const auto* standard = dynamic_cast<const tv::TDialog*>(copy.get());
  if (standard == nullptr) return;
  WriteSourceFile(name, [&](sourcegen::TSourceWriter& out, const sourcegen::TSourceTables& tables) {
    sourcegen::GenerateDialog(out, *standard, key,
                              options | sourcegen::gpDeclarations | sourcegen::gpCode, tables);
    if (options & sourcegen::goRegistrationRecord)
      sourcegen::WriteDialogRegistration(out, key, *objType);
  });
}

}  // namespace korm::designers::dialog
