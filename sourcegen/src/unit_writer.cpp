// The Sourcer's unit of one kind of resource.
#include "sourcegen/unit_writer.hpp"

#include <ctime>

#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/source_names.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "tv/country.hpp"

namespace korm::sourcegen {

namespace {

// Whether the unit declares a registration record for each dialog: asked for
// by itself, or by the registration procedure, which registers them.
bool WritesRecords(TSourceKind kind, uint16_t options) {
  return kind == TSourceKind::Dialog &&
         (options & (goRegistrationRecord | goRegistrationProcedure)) != 0;
}

// The generator options a resource of the unit's kind is written with; the
// records register each dialog's own type, which they bring with them.
uint16_t KindOptions(TSourceKind kind, uint16_t options) {
  switch (kind) {
    case TSourceKind::Dialog:
      return uint16_t((options & (goInheritedMethods | goTransferRecord)) |
                      (WritesRecords(kind, options) ? goInheritedMethods : 0));
    case TSourceKind::StringList:
      return options & (skHelpCtxNames | skDecimal | skHexadecimal);
    default:
      return 0;
  }
}

// Visits the resources of the kind in index order with the pass; returns
// the names of those that could be read, and puts the keys of the others
// into leftOut unless it is null.
TSourceNames WritePass(TSourceWriter& out, resfile::TResourceFile& rf, TSourceKind kind,
                       uint16_t options, const TSourceTables& tables, TLeftOut* leftOut) {
  TSourceNames names;
  const TSourceIdentifiers identifiers(rf);
  for (int i = 0; i < rf.Count(); ++i) {
    std::optional<TSourceResource> r = ReadSourceResource(rf, *rf.At(i));
    if (!r || r->Kind != kind) continue;
    if (r->Object == nullptr) {
      if (leftOut != nullptr) leftOut->push_back(r->Key);
      continue;
    }
    r->Name = identifiers.Of(r->Key);
    names.Add(r->Name);
    WriteResource(out, *r, options, tables);
  }
  return names;
}

}  // namespace

TGenerationTime TGenerationTime::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  const tv::TCountryInfo& country = tv::CountryInfo();
  return {tv::FormatDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, country),
          tv::FormatTime(tm.tm_hour, tm.tm_min, tm.tm_sec, country.Clock, country.TimeSeparator)};
}

TLeftOut WriteUnit(TSourceWriter& out, resfile::TResourceFile& rf, TSourceKind kind,
                   std::string_view unitFileName, uint16_t firstObjType, uint16_t options,
                   const TSourceTables& tables, const TGenerationTime& when) {
  const std::string u = PascalName(ModuleName(unitFileName));
  const uint16_t kindOptions = KindOptions(kind, options);
  out.WriteFmt(
      "unit %s;\r\n\r\ninterface\r\n\r\n{\r\n  Made by: Sourcer (Kormel Code Generation "
      "System)\r\n",
      {u});
  out.WriteFmt("  Generated on: %s, %s\r\n}\r\n\r\n", {when.Date, when.Time});
  out.WriteStr(
      "uses\r\n  App, Menus, Validate, Views, Dialogs, Objects, Drivers, Editors, StdDlg;\r\n\r\n");
  TLeftOut leftOut;
  TSourceNames names =
      WritePass(out, rf, kind, uint16_t(kindOptions | gpDeclarations), tables, &leftOut);
  const bool records = WritesRecords(kind, options);
  if (records) {
    out.WriteStr("const\r\n");
    uint16_t objType = firstObjType;
    for (const std::string& name : names.Sorted()) {
      WriteRegistrationRecord(out, name, objType++);
      out.WriteLn();
    }
  }
  if (options & goRegistrationProcedure) out.WriteFmt("procedure Register%s;\r\n\r\n", {u});
  out.WriteStr("implementation\r\n\r\n");
  // The second pass meets the resources the first one left out again.
  WritePass(out, rf, kind, uint16_t(kindOptions | gpCode), tables, nullptr);
  if (options & goRegistrationProcedure) {
    out.WriteFmt("procedure Register%s;\r\nbegin\r\n", {u});
    if (records)
      for (const std::string& name : names.Sorted())
        out.WriteFmt("  RegisterType(R%s);\r\n", {name});
    out.WriteStr("end;\r\n\r\n");
  }
  out.WriteStr("end.\r\n");
  return leftOut;
}

}  // namespace korm::sourcegen
