// Writing the designed dialog out: into another resource file, and as Pascal
// source through the dialog generator with the options of DlgWrSrcOptDlg.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {
class TInputLine;
}

namespace korm::designers::dialog {

class TDesignDialog;

// The data record of DlgWrSrcOptDlg: the check boxes (bit 0 "~I~nherited
// Methods", bit 1 "~R~egistration Record", bit 2 "Set~D~ata/GetData Record"),
// then the object type text as a string of at most 5 characters.
struct TDlgWrSrcOptRec {
  uint16_t Options = 4;
  uint8_t TextLength = 4;
  char Text[5] = {'1', '0', '0', '0', 0};
};
static_assert(sizeof(TDlgWrSrcOptRec) == 8);

// The generator's options (0x04, 0x08, 0x20) for the check boxes of the record.
uint16_t SourceOptions(const TDlgWrSrcOptRec& rec);
// The object type text read by the rule of the number fields
// (constants::NumberFieldValue): decimal, or hexadecimal after a leading "$",
// taken as 16 bits; nothing for a text that is no number.
std::optional<uint16_t> ObjTypeValue(std::string_view text);

// Makes line an object type field as DlgWrSrcOptDlg's: it keeps the
// characters its filter took, and on OK (Generate) a text that is no number
// (ObjTypeValue) is refused with the number fields' message, the dialog stays
// and the line keeps its text and the focus. The Sourcer's DialogSourcerDlg
// checks its first ObjType the same way.
void CheckObjTypeField(tv::TInputLine& line);

// Asks for a key, then a file, and puts a standard copy of the dialog into
// that resource file under the key (a resource of that key is replaced).
void WriteDialogToResourceFile(TDesignDialog& dialog);
// Asks for a file (confirming an overwrite) and the source options (an
// object type that is no number is refused and DlgWrSrcOptDlg stays), then
// writes the dialog's include text: both passes of the generator with the
// options chosen, and the registration record when it was asked for.
void WriteDialogToSourceFile(TDesignDialog& dialog);

}  // namespace korm::designers::dialog
