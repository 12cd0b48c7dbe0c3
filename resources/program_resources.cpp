// The table of the program's resources and the writing of its resource file.
#include "program_resources.hpp"

#include <cstdio>

#include "resfile/file_operations.hpp"
#include "resource_builders.hpp"
#include "streams/registration.hpp"
#include "tv/registry.hpp"
#include "tv/stream.hpp"
#include "tv/string_list.hpp"
#include "tv/view.hpp"

namespace korm::resources {

const std::vector<TProgramResource>& ProgramResources() {
  static const std::vector<TProgramResource> resources = {
      {"AboutDlg", BuildAboutDlg},
      {"ButtonOptDlg", BuildButtonOptDlg},
      {"ChangeDirDlg", BuildChangeDirDlg},
      {"ClipBrdDlg", BuildClipBrdDlg},
      {"ClusterOptDlg", BuildClusterOptDlg},
      {"ColorSelDlg", BuildColorSelDlg},
      {"Commands", BuildCommands},
      {"ConfirmChangeStr", BuildConfirmChangeStr},
      {"ConstEdDlg", BuildConstEdDlg},
      {"DialogOptDlg", BuildDialogOptDlg},
      {"DialogSourcerDlg", BuildDialogSourcerDlg},
      {"DlgEditLocMenu", BuildDlgEditLocMenu},
      {"DlgWrSrcOptDlg", BuildDlgWrSrcOptDlg},
      {"EditCItemDlg", BuildEditCItemDlg},
      {"EditLabels", BuildEditLabels},
      {"EditSItem", BuildEditSItem},
      {"EditStrDlg", BuildEditStrDlg},
      {"FileDlg", BuildFileDlg},
      {"FilterValOptDlg", BuildFilterValOptDlg},
      {"GenConstUnitDlg", BuildGenConstUnitDlg},
      {"GenStrOptDlg", BuildGenStrOptDlg},
      {"GetInfoDlg", BuildGetInfoDlg},
      {"HelpCtx", BuildHelpCtx},
      {"HelpCtxDlg", BuildHelpCtxDlg},
      {"InfoDlg", BuildInfoDlg},
      {"InputOptDlg", BuildInputOptDlg},
      {"KeyCodes", BuildKeyCodes},
      {"LabelOptDlg", BuildLabelOptDlg},
      {"ListOptDlg", BuildListOptDlg},
      {"MainMenu", BuildMainMenu},
      {"MemoOptDlg", BuildMemoOptDlg},
      {"MenuEdDlg", BuildMenuEdDlg},
      {"MenuEditLocMenu", BuildMenuEditLocMenu},
      {"MouseSettingsDlg", BuildMouseSettingsDlg},
      {"MultiCheckOptDlg", BuildMultiCheckOptDlg},
      {"NewMItemDlg", BuildNewMItemDlg},
      {"NewStrDlg", BuildNewStrDlg},
      {"ParamOptDlg", BuildParamOptDlg},
      {"PictureValOptDlg", BuildPictureValOptDlg},
      {"PreferencesDlg", BuildPreferencesDlg},
      {"RangeValOptDlg", BuildRangeValOptDlg},
      {"ResMngDlg", BuildResMngDlg},
      {"SelRangeDlg", BuildSelRangeDlg},
      {"SelValDlg", BuildSelValDlg},
      {"SelectFilterDlg", BuildSelectFilterDlg},
      {"SortedListOptDlg", BuildSortedListOptDlg},
      {"SourcerDlg", BuildSourcerDlg},
      {"StatDefEdDlg", BuildStatDefEdDlg},
      {"StatEdDlg", BuildStatEdDlg},
      {"StatEditLocMenu", BuildStatEditLocMenu},
      {"StatItemEdDlg", BuildStatItemEdDlg},
      {"StaticOptDlg", BuildStaticOptDlg},
      {"StatusLine", BuildStatusLine},
      {"StrEditLocMenu", BuildStrEditLocMenu},
      {"StrLookUpValOptDlg", BuildStrLookUpValOptDlg},
      {"StringEditDlg", BuildStringEditDlg},
      {"Strings", BuildStrings},
      {"SubEditDlg", BuildSubEditDlg},
      {"SubEditLocMenu", BuildSubEditLocMenu},
      {"TabOrderDlg", BuildTabOrderDlg},
      {"ViewOptDlg", BuildViewOptDlg},
      {"WhatToDoDlg", BuildWhatToDoDlg},
      {"WhatToEditDlg", BuildWhatToEditDlg},
      {"WhereToInsDlg", BuildWhereToInsDlg},
  };
  return resources;
}

void PrepareForWriting() {
  streams::RegisterKormTypes();
  // This follows the general registration because it overrides one of its entries.
  tv::ReplaceRegistration(tv::StrListMakerRec());
  // The command set belongs to the view class as a whole, not to one window, so it must be in
  // place before the first Build call. It is still in force after the file is written.
  tv::TView::SetCommands(tv::TCommandSet::All());
}

bool StoreProgramResources(korm::resfile::TResourceFile& rf, std::string& error) {
  for (const TProgramResource& resource : ProgramResources()) {
    // The object lives for one pass of the loop, so only one resource is held in built form at a
    // time.
    auto object = resource.Build();
    // Put may succeed while the stream has recorded an error, so both are tested. The first
    // failure ends the loop, and the resources stored before it remain in rf.
    if (!rf.Put(object.get(), resource.Key) || rf.Stream().Status != tv::stOk) {
      error = "cannot store \"" + std::string(resource.Key) + "\" (stream status " +
              std::to_string(rf.Stream().Status) + ", info " +
              std::to_string(rf.Stream().ErrorInfo) + ")";
      return false;
    }
  }
  return true;
}

bool WriteProgramResourceFile(const std::string& path, std::string& error) {
  PrepareForWriting();
  // The resources are collected in memory first, so nothing at path is touched until the whole set
  // has been stored.
  auto rf = korm::resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  if (rf == nullptr) {
    error = "cannot create a resource file in memory";
    return false;
  }
  // Returning here, before the removal below, leaves an existing file as it was. The reason is
  // already in error.
  if (!StoreProgramResources(*rf, error)) return false;
  // A new file each time, so that the same description always gives the same bytes.
  std::remove(path.c_str());
  // The result of the removal is not checked, since having no earlier file is an ordinary case.
  // Whether writing worked is judged by this result alone, and its detail is reported with the
  // path in front.
  korm::resfile::TFileResult result = korm::resfile::Save(*rf, path);
  if (!result) {
    error = path + ": " + result.Detail;
    return false;
  }
  return true;
}

}  // namespace korm::resources
