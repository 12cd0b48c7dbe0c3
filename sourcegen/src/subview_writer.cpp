// The Make function of a single control.
#include "sourcegen/subview_writer.hpp"

#include <typeinfo>

#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/literals.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/validator.hpp"

namespace korm::sourcegen {

namespace {

// The declarations of the variables the control's code uses besides
// Control and R.
void WriteVariables(TSourceWriter& out, const tv::TView& view) {
  const auto* line = dynamic_cast<const tv::TInputLine*>(&view);
  if (line == nullptr || line->Validator == nullptr) return;
  out.WriteStr("  V: PValidator;\r\n");
  const tv::TValidator& validator = *line->Validator;
  if (typeid(validator) == typeid(tv::TStringLookUpValidator))
    out.WriteStr("  Strs: PStringCollection;\r\n");
}

// A label stored alone links no control (its peer is none); the dialog
// generator leaves labels to the control they name, so it is written here,
// and the function never hands back an unset Control.
void WriteLabel(TSourceWriter& out, const tv::TLabel& label) {
  const tv::TRect r = label.GetBounds();
  out.WriteFmt("  R.Assign(%d, %d, %d, %d);\r\n", {r.A.X, r.A.Y, r.B.X, r.B.Y});
  out.WriteFmt("  Control := New(PLabel, Init(R, '%z', nil));\r\n", {QuoteText(label.Text)});
}

}  // namespace

void WriteSubview(TSourceWriter& out, const tv::TView& view, std::string_view name, uint16_t passes,
                  const TSourceTables& tables) {
  const std::string n = PascalName(name);
  if (passes & gpDeclarations) out.WriteFmt("function Make%s: PView;\r\n\r\n", {n});
  if (!(passes & gpCode)) return;
  out.WriteFmt("function Make%s: PView;\r\nvar\r\n  Control: PView;\r\n  R: TRect;\r\n", {n});
  WriteVariables(out, view);
  out.WriteStr("begin\r\n");
  if (typeid(view) == typeid(tv::TLabel)) {
    WriteLabel(out, static_cast<const tv::TLabel&>(view));
  } else {
    TControlStyle style;
    style.Indent = 2;
    style.Variable = "Control";
    style.InsertIntoOwner = false;
    WriteControl(out, view, style, tables);
  }
  out.WriteFmt("  Make%s := Control;\r\nend;\r\n\r\n", {n});
}

}  // namespace korm::sourcegen
