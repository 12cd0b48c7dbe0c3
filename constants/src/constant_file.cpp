// Loading the constant tables from a constant file or the defaults, and
// writing them back.
#include "constants/constant_file.hpp"

#include <sys/stat.h>

#include <cstring>

#include "resfile/resource_file.hpp"
#include "sourcegen/output_file.hpp"

namespace korm::constants {

namespace {

// Reads the constant tables from a stream, fills the gaps from the defaults and turns the tables
// back into a file image. LoadTables chooses between the constant file and the defaults; with a
// file it hands the stream to ReadTables, and both paths end in FillMissing, so each kind has a
// table afterwards. DefaultTable asks the caller's source first and takes the built-in table when
// there is no source or it gives null. SaveTables builds the whole image with CtfImage before it
// opens the output, so tables that give no image leave the output unopened.
std::unique_ptr<TConstantTable> DefaultTable(TTableKind kind, const TDefaultSource& defaults) {
  std::unique_ptr<TConstantTable> table;
  if (defaults) table = defaults(kind);
  return table ? std::move(table) : MakeDefaultTable(kind);
}

void FillMissing(TConstantTables& tables, const TDefaultSource& defaults) {
  for (TTableKind kind : AllTableKinds)
    if (!tables.Table(kind)) tables.Table(kind) = DefaultTable(kind, defaults);
}

bool FileExists(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0;
}

// The order in which a constant file holds the tables.
constexpr TTableKind FileOrder[] = {TTableKind::HelpCtxs, TTableKind::Commands,
                                    TTableKind::KeyCodes};

}  // namespace

std::unique_ptr<TConstantTable>& TConstantTables::Table(TTableKind kind) {
  switch (kind) {
    case TTableKind::Commands:
      return Commands;
    case TTableKind::HelpCtxs:
      return HelpCtxs;
    case TTableKind::KeyCodes:
      break;
  }
  return KeyCodes;
}

const TConstantTable* TConstantTables::Table(TTableKind kind) const {
  // The cast only lets both overloads share one switch; the other one picks a member and changes
  // nothing.
  return const_cast<TConstantTables*>(this)->Table(kind).get();
}

std::string CtfFileName(const std::string& resFileName) {
  size_t slash = resFileName.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = resFileName.rfind('.');
  // A dot in a directory name or at the start of the base name is no extension. "a/APP.RES" gives
  // "a/APP.CTF", but "dir.d/APP" has start 6 and dot 3 and gives "dir.d/APP.CTF".
  if (dot == std::string::npos || dot <= start) return resFileName + ".CTF";
  return resFileName.substr(0, dot) + ".CTF";
}

TLoadResult ReadTables(std::unique_ptr<tv::TStream> s, TConstantTables& tables,
                       const TDefaultSource& defaults) {
  RegisterConstantTable();
  // The old tables go first, so a failed read ends with defaults and not with the previous
  // contents.
  tables = TConstantTables();
  TLoadResult result = TLoadResult::InvalidFile;
  char header[CtfHeader.size()];
  s->Read(header, sizeof header);
  // The status is tested before the comparison because a failed read may leave header unfilled.
  if (s->Status == tv::stOk && std::memcmp(header, CtfHeader.data(), sizeof header) == 0) {
    std::unique_ptr<resfile::TResourceFile> file = resfile::TResourceFile::Init(std::move(s));
    if (file && file->HasBlock()) {
      result = TLoadResult::FromFile;
      for (TTableKind kind : AllTableKinds) {
        // A kind the file does not hold is no error: the result stays as it is and FillMissing
        // supplies the table.
        if (file->Find(TableInfo(kind).FileKey) == nullptr) continue;
        std::unique_ptr<tv::TObject> obj = file->Get(TableInfo(kind).FileKey);
        auto* table = dynamic_cast<TConstantTable*>(obj.get());
        if (file->Stream().Status != tv::stOk || table == nullptr) {
          // Clearing the error lets the remaining kinds still be read. One bad entry makes the
          // result InvalidFile for good, yet the tables that did load are kept.
          file->Stream().Reset();
          result = TLoadResult::InvalidFile;
          continue;
        }
        // Ownership moves from obj to the slot; without the release both would delete the table.
        obj.release();
        tables.Table(kind).reset(table);
      }
    }
  }
  FillMissing(tables, defaults);
  tables.Modified = false;
  return result;
}

TLoadResult LoadTables(const std::string& resFileName, bool storeConstants, TConstantTables& tables,
                       const TDefaultSource& defaults) {
  std::string name = CtfFileName(resFileName);
  if (storeConstants && FileExists(name))
    return ReadTables(std::make_unique<tv::TBufStream>(name, tv::stOpenRead, 2048), tables,
                      defaults);
  tables = TConstantTables();
  FillMissing(tables, defaults);
  return TLoadResult::Defaults;
}

std::vector<uint8_t> CtfImage(const TConstantTables& tables) {
  for (TTableKind kind : AllTableKinds)
    if (tables.Table(kind) == nullptr) return {};
  RegisterConstantTable();
  auto mem = std::make_unique<tv::TMemoryStream>();
  mem->Write(CtfHeader.data(), CtfHeader.size());
  // Init takes the stream over, so this plain pointer is the way back to its bytes; it is used
  // only while file is alive.
  auto* bytes = mem.get();
  std::unique_ptr<resfile::TResourceFile> file = resfile::TResourceFile::Init(std::move(mem));
  if (!file) return {};
  for (TTableKind kind : FileOrder) file->Put(tables.Table(kind), TableInfo(kind).FileKey);
  file->Flush();
  if (bytes->Status != tv::stOk) return {};
  return bytes->Bytes();
}

TSaveResult SaveTables(const std::string& resFileName, bool storeConstants,
                       const TConstantTables& tables) {
  if (!storeConstants || !tables.Modified || tables.Commands == nullptr)
    return TSaveResult::NotNeeded;
  std::vector<uint8_t> image = CtfImage(tables);
  if (image.empty()) return TSaveResult::NotNeeded;
  sourcegen::TOutputFile out(CtfFileName(resFileName));
  std::unique_ptr<tv::TBufStream> s = out.Open(2048);
  s->Write(image.data(), image.size());
  return out.Commit(std::move(s)) ? TSaveResult::Written : TSaveResult::Failed;
}

}  // namespace korm::constants
