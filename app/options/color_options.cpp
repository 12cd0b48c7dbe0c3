// The Colors dialog over the application palette.
#include "app/options/color_options.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "tv/ownership.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Edits the application palette in a modal dialog and stores the outcome twice, in the running
// program and in the options. ExecuteColorOptions copies the palette in force into a record, and
// only cmOk copies it back, so any other end leaves both as they were. KormColorGroups serves the
// standard dialog that stands in when the loaded object has another class.
std::vector<tv::TColorGroup> KormColorGroups() {
  std::vector<tv::TColorItem> help = {
      tv::ColorItem("Frame passive", 128), tv::ColorItem("Frame active", 129),
      tv::ColorItem("Frame icon", 130), tv::ColorItem("Scrollbar page", 131),
      tv::ColorItem("Help text", 133)};
  return {tv::ColorGroup("Desktop", tv::DesktopColorItems()),
          tv::ColorGroup("Menus", tv::MenuColorItems()),
          tv::ColorGroup("Windows", tv::WindowColorItems(tv::wpBlueWindow)),
          tv::ColorGroup("Blue Dialogs", tv::DialogColorItems(tv::dpBlueDialog)),
          tv::ColorGroup("Cyan Dialogs", tv::DialogColorItems(tv::dpCyanDialog)),
          tv::ColorGroup("Gray Dialogs", tv::DialogColorItems(tv::dpGrayDialog)),
          tv::ColorGroup("Help", std::move(help))};
}

uint16_t ExecuteColorOptions(TStateHost& host, TOptions& options) {
  tv::TProgram* program = host.Program();
  if (program == nullptr) return tv::cmCancel;
  std::unique_ptr<tv::TObject> object = host.LoadResource("ColorSelDlg");
  if (object == nullptr) return tv::cmCancel;
  auto dialog = tv::DowncastOwned<tv::TColorDialog>(std::move(object));
  // A stored dialog of another class cannot edit colours: the standard one
  // with the program's groups takes its place.
  if (dialog == nullptr) dialog = std::make_unique<tv::TColorDialog>("", KormColorGroups());
  // An AppPalette outside 0 to 2 is pulled to the nearest index: 5 uses palette 2.
  const size_t which = size_t(std::clamp(program->AppPalette, 0, 2));
  std::string& palette = program->Palettes[which];
  tv::TColorDialogRec rec;
  // Capped at the size of Entries so that the copy cannot overrun the record; the palette put back
  // has this length too.
  rec.Length = uint8_t(std::min<size_t>(palette.size(), sizeof rec.Entries));
  std::memcpy(rec.Entries, palette.data(), rec.Length);
  const uint16_t result = program->ExecuteDialog(std::move(dialog), &rec);
  if (result != tv::cmOk) return result;
  palette.assign(reinterpret_cast<const char*>(rec.Entries), rec.Length);
  options.Palettes[which] = palette;
  // Views already on the screen were drawn in the old colours.
  program->Redraw();
  return result;
}

}  // namespace korm::app
