// The program's own resources for tests: the resource file that resources/
// builds, written once in memory, and putting it into the shell with its
// message list and the designers' local menus.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/services/shell.hpp"
#include "program_resources.hpp"
#include "resfile/resource_file.hpp"
#include "streams/registration.hpp"
#include "tv/menu_view.hpp"
#include "tv/registry.hpp"
#include "tv/string_list.hpp"
#include "tv/view.hpp"

namespace korm::test {

// The program's resource file, written once with the classes of the start-up
// registration. The stored classes of the program's own records are put in
// force for the writing and the records in force before are put back after,
// as is the command set, so that the first test to ask for it may be one
// that runs after behaviour classes were registered.
inline const std::vector<uint8_t>& ProgramResourceImage() {
  static const std::vector<uint8_t> image = [] {
    tv::TCommandSet commands;
    tv::TView::GetCommands(commands);
    resources::PrepareForWriting();
    tv::TSubstitution stored({&streams::RLabelLinkDialogBase,     &streams::RLabelListBoxBase,
                              &streams::RNumberInputLineBase,     &streams::RConstListButtonBase,
                              &streams::RConstNameViewBase,       &streams::RConstListBoxBase,
                              &streams::RConstEditDialogBase,     &streams::RMenuEditDialogBase,
                              &streams::RMenuItemFieldBase,       &streams::RMenuConstNameViewBase,
                              &streams::RMenuConstListButtonBase, &streams::RMenuTreeViewBase,
                              &streams::RStatusEditDialogBase,    &streams::RStatusDefListBase,
                              &streams::RStatusItemListBase,      &streams::RStatusItemDialogBase,
                              &streams::RStatusDefDialogBase,     &streams::RStatusTestDialogBase,
                              &streams::RStringEditDialogBase,    &streams::RStringListBoxBase,
                              &streams::RStringEntryDialogBase,   &streams::RStringEntryCollection,
                              &streams::RAppStatusLineBase,       &streams::RProgramClusterBase,
                              &streams::RFileDialogBase,          &streams::RRecentFilesCollection,
                              &streams::RClipboardCollection,     &streams::RClipboardListBoxBase,
                              &streams::RClipboardDialogBase,     &streams::RMenuItemsClipEntry,
                              &streams::RStatusDefsClipEntry,     &streams::RButtonOptDialogBase,
                              &streams::RInputOptDialogBase,      &streams::RDialogOptDialogBase,
                              &streams::RStaticOptDialogBase,     &streams::RLabelOptDialogBase,
                              &streams::RParamOptDialogBase,      &streams::RListOptDialogBase,
                              &streams::RMemoOptDialogBase,       &streams::RClusterOptDialogBase,
                              &streams::RMultiCheckOptDialogBase, &streams::RStringItemListBase,
                              &streams::RStringItemDialogBase,    &streams::RResourceManagerBase,
                              &streams::RResourceListBoxBase,     &streams::RResourceInfoDialogBase,
                              &streams::RSubviewEditDialogBase,   &streams::RDoubleClickTextBase,
                              &streams::RMouseDialogBase});
    auto stream = std::make_unique<tv::TMemoryStream>();
    tv::TMemoryStream* raw = stream.get();
    auto rf = resfile::TResourceFile::Init(std::move(stream));
    std::string error;
    if (!resources::StoreProgramResources(*rf, error))
      std::fprintf(stderr, "the program's resources: %s\n", error.c_str());
    rf->Flush();
    tv::TView::SetCommands(commands);
    return raw->Bytes();
  }();
  return image;
}

// The shell as the program has it after start-up, as far as its resources
// go: the resource file in memory, the message list and the local menus.
// Nothing else of the shell changes; app::ReleaseShell empties it again.
inline void LoadProgramResources() {
  const std::vector<uint8_t>& image = ProgramResourceImage();
  // The string lists of the file are read with the reader.
  tv::ReplaceRegistration(tv::StringListRec());
  auto stream = std::make_unique<tv::TMemoryStream>();
  stream->Assign(image);
  app::TShell& shell = app::Shell();
  shell.ProgramResources = resfile::TResourceFile::Init(std::move(stream));
  shell.Messages = app::LoadResourceAs<tv::TStringList>("Strings", false);
  for (int i = 0; i < app::LocalMenuCount; ++i)
    shell.LocalMenus[size_t(i)] =
        app::LoadResourceAs<tv::TMenuPopup>(app::LocalMenuKeys[size_t(i)], false);
}

}  // namespace korm::test
