// The dialog generator: Pascal source that builds a dialog as its resource
// holds it — an object type of its own, the transfer record of its data, the
// function that creates it and its stream registration record.
//
// It reads a dialog in the standard classes (a standard copy, or a dialog read
// from a resource with the standard classes in force) and recognises each
// subview by its exact class. Commands and help contexts are written by the
// names the constant tables give them, otherwise as decimal numbers. Every
// line ends with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/dialog.hpp"

namespace korm::sourcegen {

// Generation options beside the pass bits gpDeclarations and gpCode (plain
// constants, so that they combine with them): which parts are written.
inline constexpr uint16_t goInheritedMethods = 0x04;       // own type, methods call the inherited
inline constexpr uint16_t goRegistrationRecord = 0x08;     // a TStreamRec for that object type
inline constexpr uint16_t goRegistrationProcedure = 0x10;  // (units only) one registering all
inline constexpr uint16_t goTransferRecord = 0x20;         // a record type of the dialog's data

// Writes the parts of dialog that options select, in this order: the object
// type (gpDeclarations with goInheritedMethods), the transfer record
// (gpDeclarations with goTransferRecord), the forward declaration of the Make
// function (gpDeclarations without gpCode), the methods (gpCode with
// goInheritedMethods) and the Make function (gpCode). key is the dialog's
// resource key ("Dialog" when it has none); PascalName turns it into the name
// N used in MakeN, TN, PN, TNData and RN. The registration record is not
// written here, but goRegistrationRecord brings the object type and its
// methods with it (WithOwnTypeForRegistration): the record names TN.
void GenerateDialog(TSourceWriter& writer, const tv::TDialog& dialog, std::string_view key,
                    uint16_t options, const TSourceTables& tables);

// options with goInheritedMethods added when they ask for the registration
// record, which registers the dialog's own type TN and its Load and Store.
uint16_t WithOwnTypeForRegistration(uint16_t options);

// The registration record of the dialog's object type TN: "const", then
// RN: TStreamRec with objType, VMTLink, Load and Store.
void WriteDialogRegistration(TSourceWriter& writer, std::string_view key, uint16_t objType);
// The record alone, as an entry of a const section (the Sourcer's units list
// one per dialog).
void WriteRegistrationRecord(TSourceWriter& writer, std::string_view key, uint16_t objType);

// How WriteControl places one control.
struct TControlStyle {
  int Indent = 4;                         // spaces before each line
  std::string_view Variable = "Control";  // the PView variable that receives the control
  // The owner's Insert call, the control's attached labels and its history icon;
  // without them only the creation, HelpCtx, Options and validator lines are written.
  bool InsertIntoOwner = true;
};

// One control as the Make function writes it, with its scroll bars, labels and
// history icon found among the subviews of its owner (if it has one). Views
// that belong to another control (labels, history icons, scroll bars, frames)
// write nothing here; a class without a template writes "Unknown view;".
void WriteControl(TSourceWriter& writer, const tv::TView& control, const TControlStyle& style,
                  const TSourceTables& tables);

}  // namespace korm::sourcegen
