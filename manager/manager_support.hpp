// What the resource manager's files share: the services in force, modal runs
// on the desktop, the questions it asks and how it reports failures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/services/services.hpp"
#include "resfile/file_operations.hpp"
#include "resfile/resource_file.hpp"
#include "tv/view.hpp"

namespace korm::manager::detail {

inline app::TServices& Services() {
  return app::Services();
}

// A new file's container. Its header and index are written into the stream
// at once: copying a block out (Save) reads them from there.
std::unique_ptr<resfile::TResourceFile> EmptyContainer();

// Runs a view modally on the desktop; cmCancel when no program runs.
uint16_t ExecModal(tv::TView& view);

// Runs a dialog of the program's resources whose data record is one Word
// (a cluster's value); nothing when it is missing or was cancelled.
std::optional<uint16_t> AskChoice(std::string_view key, uint16_t value);

// Asks for a file to read; empty when none was chosen or the chosen one does
// not exist (which is reported).
std::string SelectExistingFile(std::string_view title, std::string_view wildcard, uint16_t helpCtx,
                               uint16_t historyId);

// Reports a failed file operation: its message, or what with the detail.
void ReportFileResult(const resfile::TFileResult& r, const std::string& what);

// Refuses a key: "must be unique" for one already in the file, and a message
// of its own for an empty one, which no resource can have.
void ReportRefusedKey(const std::string& key);

// Reports a failed read of the container's stream and resets it.
void ReportReadFailure(tv::TStream& s, const std::string& key);

}  // namespace korm::manager::detail
