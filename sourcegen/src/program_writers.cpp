// The skeleton application and the resource file builder.
#include "sourcegen/program_writers.hpp"

#include <map>
#include <optional>

#include "sourcegen/literals.hpp"
#include "sourcegen/source_names.hpp"
#include "sourcegen/source_resources.hpp"

namespace korm::sourcegen {

namespace {

// The key of the first resource in index order whose stored ObjType is type.
std::optional<std::string> FirstOfType(resfile::TResourceFile& rf, uint16_t type) {
  std::optional<std::string> key;
  for (int i = 0; i < rf.Count() && !key; ++i)
    if (rf.StoredType(*rf.At(i)) == type) key = rf.KeyAt(i);
  // Clears any error state that reading the records left on the shared stream, so later reads
  // don't start with it.
  rf.Stream().Reset();
  return key;
}

}  // namespace

// Writes an application that opens the resource file at run time and loads its menu bar and status
// line from there. The overrides for these two appear only when the file holds a resource of the
// matching type.
void WriteSkeleton(TSourceWriter& out, resfile::TResourceFile& rf, std::string_view programFileName,
                   std::string_view resourceFileName) {
  const std::string p = PascalName(ModuleName(programFileName));
  const std::string f = QuoteText(BaseName(resourceFileName));
  // Both lookups come before any output because the class declaration and the method bodies
  // further down must agree on which overrides exist.
  const std::optional<std::string> menuBar = FirstOfType(rf, 40);
  const std::optional<std::string> statusLine = FirstOfType(rf, 42);

  out.WriteFmt(
      "program %s;\r\n{$S-}\r\nuses\r\n  App, Views, Objects, Drivers, Dialogs, Menus;\r\n\r\n"
      "var\r\n  ResFile: PResourceFile;\r\n\r\n",
      {p});
  out.WriteFmt(
      "type\r\n  T%sApp = Object(TApplication)\r\n    constructor Init;\r\n"
      "    destructor Done; virtual;\r\n    procedure HandleEvent(var Event: TEvent); virtual;\r\n",
      {p});
  if (menuBar) out.WriteStr("    procedure InitMenuBar; virtual;\r\n");
  if (statusLine) out.WriteStr("    procedure InitStatusLine; virtual;\r\n");
  out.WriteStr("  end;\r\n\r\n");
  out.WriteFmt(
      "constructor T%sApp.Init;\r\nbegin\r\n  RegisterObjects;\r\n  RegisterViews;\r\n"
      "  RegisterDialogs;\r\n  RegisterMenus;\r\n",
      {p});
  // ResFile is opened before TApplication.Init because the inherited constructor calls the virtual
  // InitMenuBar and InitStatusLine, which already read from it.
  out.WriteFmt(
      "  ResFile := New(PResourceFile, Init(New(PBufStream, Init('%z', stOpen, 4096))));\r\n"
      "  TApplication.Init;\r\nend;\r\n\r\n",
      {f});
  out.WriteFmt(
      "destructor T%sApp.Done;\r\nbegin\r\n  if ResFile <> nil then Dispose(ResFile, Done);\r\n"
      "  TApplication.Done;\r\nend;\r\n\r\n",
      {p});
  out.WriteFmt(
      "procedure T%sApp.HandleEvent(var Event: TEvent);\r\nbegin\r\n"
      "  TApplication.HandleEvent(Event);\r\n  case Event.What of\r\n    evCommand:\r\n"
      "      case Event.Command of\r\n        cmOpen: ;\r\n",
      {p});
  // The Exit branches leave unhandled events untouched; only a command with its own case label
  // gets as far as ClearEvent.
  out.WriteStr(
      "        else\r\n          Exit;\r\n      end;\r\n    else\r\n      Exit;\r\n  end;\r\n"
      "  ClearEvent(Event);\r\nend;\r\n\r\n");
  // The bounds stored in the resource give way to the top row of the application's extent, so the
  // bar fits the actual screen width. The status line gets the bottom row in the same way.
  if (menuBar) {
    out.WriteFmt(
        "procedure T%sApp.InitMenuBar;\r\nvar\r\n  R: TRect;\r\nbegin\r\n  GetExtent(R);\r\n"
        "  R.B.Y := R.A.Y + 1;\r\n",
        {p});
    out.WriteFmt(
        "  MenuBar := PMenuView(ResFile^.Get('%z'));\r\n  MenuBar^.ChangeBounds(R);\r\n"
        "end;\r\n\r\n",
        {QuoteText(*menuBar)});
  }
  if (statusLine) {
    out.WriteFmt(
        "procedure T%sApp.InitStatusLine;\r\nvar\r\n  R: TRect;\r\nbegin\r\n  GetExtent(R);\r\n"
        "  R.A.Y := R.B.Y - 1;\r\n",
        {p});
    out.WriteFmt(
        "  StatusLine := PStatusLine(ResFile^.Get('%z'));\r\n  StatusLine^.ChangeBounds(R);\r\n"
        "end;\r\n\r\n",
        {QuoteText(*statusLine)});
  }
  // The single argument serves every place, since %0# sets the argument index back to the first.
  // For "Demo" the variable line reads DemoApp: TDemoApp;.
  out.WriteFmt(
      "var\r\n  %sApp: T%0#%sApp;\r\n\r\nbegin\r\n  %0#%sApp.Init;\r\n  %0#%sApp.Run;\r\n"
      "  %0#%sApp.Done;\r\nend.\r\n",
      {p});
}

// Writes a program that creates the resource file anew: a Make function for each resource that
// could be read, then a Put for each. The result lists the keys of resources whose kind has a
// generator but whose object could not be read; resources of other kinds are passed over without a
// report.
TLeftOut WriteBuilder(TSourceWriter& out, resfile::TResourceFile& rf,
                      std::string_view programFileName, std::string_view resourceFileName,
                      const TSourceTables& tables) {
  const std::string p = PascalName(ModuleName(programFileName));
  out.WriteFmt(
      "program %s;\r\n{$S-}\r\nuses\r\n  Drivers, Views, Dialogs, App, Objects, StdDlg, Editors, "
      "Validate, Menus;\r\n\r\nvar\r\n  ResFile: PResourceFile;\r\n\r\n",
      {p});
  // The names in order, each with the key it is put under.
  TSourceNames names;
  std::map<std::string, std::string> keys;
  // Built over the whole file first, so the names don't depend on which resources are left out
  // below.
  const TSourceIdentifiers identifiers(rf);
  TLeftOut leftOut;
  for (int i = 0; i < rf.Count(); ++i) {
    std::optional<TSourceResource> r = ReadSourceResource(rf, *rf.At(i));
    if (!r) continue;
    if (r->Object == nullptr) {
      leftOut.push_back(r->Key);
      continue;
    }
    // Replaces the plain PascalName set by ReadSourceResource, which two keys can share. A shared
    // name would declare the same function twice, and emplace would keep only the first key.
    r->Name = identifiers.Of(r->Key);
    WriteResource(out, *r, gpCode, tables);
    // Add applies PascalName again, which leaves a finished identifier unchanged, so the lookup in
    // keys below finds the same name.
    names.Add(r->Name);
    keys.emplace(r->Name, r->Key);
  }
  // Put can store only objects of registered types, so all registration precedes the filling of
  // the file.
  out.WriteStr(
      "begin\r\n  RegisterViews;\r\n  RegisterDialogs;\r\n  RegisterApp;\r\n  RegisterObjects;\r\n"
      "  RegisterStdDlg;\r\n");
  out.WriteFmt(
      "  RegisterEditors;\r\n  RegisterValidate;\r\n  RegisterMenus;\r\n"
      "  RegisterType(RStrListMaker);\r\n"
      "  ResFile := New(PResourceFile, Init(New(PBufStream, Init('%z', stCreate, 4096))));\r\n",
      {QuoteText(BaseName(resourceFileName))});
  out.WriteStr("  with ResFile^ do begin\r\n");
  // The function carries the identifier, but the resource goes back under its original key: "a-b"
  // is made by Makea_b and stored as "a-b".
  for (const std::string& name : names.Sorted())
    out.WriteFmt("    Put(Make%s, '%z');\r\n", {name, QuoteText(keys[name])});
  out.WriteStr("  end;\r\n  Dispose(ResFile, Done);\r\nend.\r\n");
  return leftOut;
}

}  // namespace korm::sourcegen
