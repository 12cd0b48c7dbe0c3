// Builds the seed corpora of the fuzz targets at build time, from the resource
// files of real programs and the program's own files (its resource file, help
// file, constant, configuration, desktop and clipboard files), so that no
// seed is kept in the repository.
//
// Usage: fuzz_seed_maker OUT_DIR HELP_FILE [RESOURCE_FILE...]
// writes OUT_DIR/<target>/<name> for every target.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/state/clipboard_file.hpp"
#include "app/state/config_file.hpp"
#include "app/state/desktop_file.hpp"
#include "constants/constant_file.hpp"
#include "constants/default_tables.hpp"
#include "program_resources.hpp"
#include "resfile/file_operations.hpp"
#include "streams/program_collections.hpp"
#include "streams/registration.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Set by main before the first call of Seed, which builds its paths from it.
fs::path outDir;
int written = 0;

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the target's directory on first use. A later seed with the same target and name replaces
// the earlier one, though both are counted.
void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path dir = outDir / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ++written;
}

void Seed(const std::string& target, const std::string& name, std::string_view text) {
  Seed(target, name, Bytes(text.begin(), text.end()));
}

// Puts bytes that steer a fuzz target, such as a selector or a length, ahead of the data itself.
Bytes Prefixed(std::initializer_list<uint8_t> prefix, const Bytes& bytes) {
  Bytes out(prefix);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

// Turns a resource key into a file name: "MAIN/MENU.1" becomes "MAIN_MENU_1", so a slash cannot
// lead into another directory. Keys that differ only in such characters share a name. The cast
// matters because isalnum is undefined for negative char values.
std::string SafeName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(uint8_t(c))) c = '_';
  return name;
}

// A whole resource file and every resource in it.
void SeedResourceFile(const fs::path& path) {
  const std::string file = path.filename().string();
  const Bytes whole = ReadAll(path);
  for (const char* target : {"resource_file_fuzzer", "resource_disk_fuzzer"}) {
    Seed(target, file, whole);
    // The same block behind an executable image.
    Bytes exe = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
    // Zeros fill the image up to 64 bytes, so the block starts at offset 64 and has to be searched
    // for.
    exe.resize(64, 0);
    exe.insert(exe.end(), whole.begin(), whole.end());
    Seed(target, file + ".elf", exe);
  }
  std::unique_ptr<korm::resfile::TResourceFile> rf;
  // A file that does not load has still given its whole-file seeds above; only the seeds for
  // single resources are left out.
  if (!korm::resfile::LoadFile(path.string(), rf)) return;
  for (int i = 0; i < rf->Count(); ++i) {
    std::optional<Bytes> stored = rf->StoredBytes(*rf->At(i));
    // The type word is read from the first two bytes below, so shorter entries are skipped.
    if (!stored || stored->size() < 2) continue;
    const std::string name = file + "." + SafeName(rf->KeyAt(i));
    for (const char* target :
         {"stream_get_fuzzer", "program_types_fuzzer", "record_dump_fuzzer", "record_check_fuzzer"})
      Seed(target, name, *stored);
    const uint16_t type = uint16_t((*stored)[0] | (*stored)[1] << 8);
    // The string list target gets its data without the type word, while the targets above get the
    // record whole. Records of this type give no view seed.
    if (type == 52) {
      Seed("string_list_fuzzer", name, Bytes(stored->begin() + 2, stored->end()));
    } else if (stored->size() <= 0xFFFF) {
      // The view fuzzer's record is led by its length; a few events follow.
      Bytes view = Prefixed({uint8_t(stored->size()), uint8_t(stored->size() >> 8)}, *stored);
      // Four event pairs by the view fuzzer's rules: 0,1 presses Shift+Tab, 4,9 PgUp, 2,40 clicks
      // the left button at column 0, row 1, and 8,3 presses the right arrow.
      for (uint8_t b : {0, 1, 4, 9, 2, 40, 8, 3}) view.push_back(b);
      Seed("view_record_fuzzer", name, view);
    }
  }
}

void SeedStateFiles() {
  using namespace korm::app;
  tv::TMemoryStream cfg;
  StoreConfig(cfg, TOptions{});
  // The leading byte tells the kinds of state file apart: 0 for the configuration, 1 for the
  // desktop, 2 for the clipboard.
  Seed("state_files_fuzzer", "KORM.CFG", Prefixed({0}, cfg.Bytes()));

  TRecentFiles recent;
  recent.Insert("/home/user/APP.RES");
  recent.Insert("OTHER.RES");
  tv::TMemoryStream dsk;
  StoreDesktop(dsk, &recent, {"APP.RES", "OTHER.RES"});
  Seed("state_files_fuzzer", "KORM.DSK", Prefixed({1}, dsk.Bytes()));

  TClipboard clipboard;
  // The clipboard gets entries of two different classes, a menu chain and a string collection, so
  // its file holds more than one kind of record.
  clipboard.Insert({std::make_unique<korm::streams::TMenuItemsClipEntry>(tv::NewMenu(
                        tv::NewItem("~O~pen", "F3", 0x3D00, 31, 101, tv::NewLine(nullptr)))),
                    "Menu items"});
  auto strings = std::make_unique<korm::streams::TStringEntryCollection>();
  strings->Insert({1, "one"});
  strings->Insert({20, "twenty"});
  clipboard.Insert({std::move(strings), "Strings"});
  tv::TMemoryStream clp;
  StoreClipboard(clp, clipboard);
  Seed("state_files_fuzzer", "KORM.CLP", Prefixed({2}, clp.Bytes()));

  korm::constants::TConstantTables tables;
  for (korm::constants::TTableKind kind : korm::constants::AllTableKinds)
    tables.Table(kind) = korm::constants::MakeDefaultTable(kind);
  Seed("constant_file_fuzzer", "DEFAULT.CTF", korm::constants::CtfImage(tables));
}

// Bytes{...} + text: a seed that is led by a selector byte.
Bytes operator+(Bytes head, std::string_view text) {
  // The head is taken by value, so the caller's bytes stay as they were.
  head.insert(head.end(), text.begin(), text.end());
  return head;
}

// Texts: Pascal constants, pictures, set constructors, terminal input.
void SeedTexts() {
  // The scan fuzzer picks its prefix from this byte modulo 3: 0 for CM, 1 for HC, 2 for KB. The
  // text mixes decimal and hexadecimal values, both bracketed comment forms and an hc constant
  // that lacks the wanted prefix.
  Seed("source_scan_fuzzer", "consts.pas",
       Bytes{0} + std::string_view("unit Consts;\ninterface\nconst\n  cmOpenFile = 100;\n"
                                   "  cmSaveAll = $65; { saves }\n  cmQuit=1;(* end *)\n"
                                   "  hcNoContext = 0;\nimplementation\nend.\n"));
  // Adds a value computed from an earlier constant, two constants on one line and a line comment.
  Seed("source_scan_fuzzer", "help.pas",
       Bytes{1} + std::string_view("const hcOpen = 1000; hcSave = hcOpen + 1;\n"
                                   "  hcMenu = 2000 { menu } ; // comment\n"));
  Seed("source_scan_fuzzer", "keys.pas",
       Bytes{2} + std::string_view("CONST\n kbCtrlQ = $0011; kbAltZ = $2C00;\n kbF1=$3B00;\n"));
  const char* pictures[][2] = {{"###-####", "5551234"}, {"{(###) }###-####", "(555)"},
                               {"[*#][.##]", "12.34"},  {"&&&&", "abcd"},
                               {"{Mon,Tue,Wed}", "tu"}, {"#[#]:##{ a, p}m", "12:30 p"},
                               {"*3{#}", "123"},        {"!@@;-@", "ab-c"},
                               {"{20,19}##", "2024"},   {"[{A,B}[#]]", "A1"}};
  int n = 0;
  for (const auto& [picture, input] : pictures) {
    std::string text = picture;
    // The picture fuzzer takes the upper seven bits as the picture's length and the lowest bit as
    // the fill switch, so pictures must stay under 128 characters. "###-####" with n = 0 gives 16;
    // the next picture, 16 characters with n = 1, gives 33. Fill thus alternates from seed to
    // seed.
    Bytes seed = {uint8_t(text.size() << 1 | (n & 1))};
    seed.insert(seed.end(), text.begin(), text.end());
    seed.insert(seed.end(), input, input + std::strlen(input));
    Seed("picture_fuzzer", "picture" + std::to_string(n++), seed);
  }
  Seed("set_literal_fuzzer", "letters", std::string_view("['A'..'Z', 'a'..'z', '_']"));
  Seed("set_literal_fuzzer", "codes", std::string_view("[#0..#31, #127, '0'..'9']"));
  Seed("set_literal_fuzzer", "empty", std::string_view("[]"));
  // Chunks of the terminal fuzzer: a length and pause byte, then the bytes.
  Seed("terminal_input_fuzzer", "keys",
       Bytes{0, 0x32, 0x1B, '[', 'A', 0x45, 0x1B, '[', '1', ';', '5', 'C', 0x02, 'a', 'b', 'c'});
  // Mouse reports in SGR form: the final M is a press of button 0 at column 10, row 5, and the
  // final m its release.
  Seed("terminal_input_fuzzer", "mouse",
       Bytes{1,    0x0B, 0x1B, '[', '<', '0', ';', '1', '0', ';', '5', 'M',
             0x0A, 0x1B, '[',  '<', '0', ';', '1', '0', ';', '5', 'm'});
  // A bracketed paste: ESC [200~ opens it and ESC [201~ closes it, so "hi" is pasted text while
  // the x after it is ordinary input.
  Seed("terminal_input_fuzzer", "paste",
       Bytes{2, 0x0F, 0x1B, '[', '2', '0', '0', '~', 'h', 'i', 0x1B, '[', '2', '0', '1', '~', 'x',
             0x13});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fuzz_seed_maker OUT_DIR HELP_FILE [RESOURCE_FILE...]\n");
    return 2;
  }
  // Must come before resources and clipboard entries are stored or loaded, since streams find
  // classes through their registered types.
  korm::streams::RegisterKormTypes();
  outDir = argv[1];
  // Deletes everything under OUT_DIR, so that no seed of an earlier run survives. The argument
  // must therefore name a directory that holds nothing else of value.
  fs::remove_all(outDir);
  fs::create_directories(outDir);

  Seed("help_file_fuzzer", "KORM.HLP", ReadAll(argv[2]));
  // Written only to be taken apart into seeds and removed again, so it does not stay beside the
  // target directories.
  const fs::path own = outDir / "KORM.RES";
  std::string error;
  if (!korm::resources::WriteProgramResourceFile(own.string(), error)) {
    std::fprintf(stderr, "fuzz_seed_maker: %s\n", error.c_str());
    return 1;
  }
  SeedResourceFile(own);
  fs::remove(own);
  // Arguments that are not regular files are passed over without a message, and the run still
  // succeeds.
  for (int i = 3; i < argc; ++i)
    if (fs::is_regular_file(argv[i])) SeedResourceFile(argv[i]);
  SeedStateFiles();
  SeedTexts();
  std::printf("fuzz_seed_maker: %d seeds in %s\n", written, outDir.c_str());
  return 0;
}
