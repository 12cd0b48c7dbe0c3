// The Sourcer's dialogs: the choice of output, the output file and the
// options of the dialog unit, the string table unit and the constant unit,
// for the resource file of the active resource manager window.
#pragma once

#include <string>

#include "constants/constant_file.hpp"
#include "resfile/resource_file.hpp"

namespace korm::app {

// Shows "SourcerDlg", then the file dialog "Create Source" (*.PAS), creates
// the file and writes the chosen output into it. Cancel in either dialog
// creates nothing; Cancel in an option dialog leaves the file empty. A file
// that could not be written is reported with its name, and an old file of
// that name stays as it was. resFileName is the resource file's name, which
// the skeleton and the builder open or create.
void RunSourcer(resfile::TResourceFile& rf, const constants::TConstantTables& tables,
                const std::string& resFileName);

}  // namespace korm::app
