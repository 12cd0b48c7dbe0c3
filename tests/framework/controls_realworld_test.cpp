// Dialogs written by real programs load with the standard controls and store
// back to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_reader.hpp"
#include "tv/controls.hpp"
#include "tv/dialog.hpp"
#include "tv/view_registration.hpp"

using namespace tv;

namespace {

TEST(ControlsRealWorld, EveryDialogOfTheFileManagerDemoStoresBackUnchanged) {
  RegisterCollections();
  RegisterViews();
  RegisterControls();
  // A loaded button takes its disabled bit from the command set, so a disabled command would
  // change the State bytes written back.
  TView::SetCommands(TCommandSet::All());
  int dialogs = 0;
  for (const test::TResource& r : test::ReadResources(KORM_REALWORLD_DIR "/TVFM.TVR")) {
    // The first word is the object type, low byte first; 10 is a dialog, and other resources are
    // passed over.
    if (r.Bytes.size() < 2 || (r.Bytes[0] | r.Bytes[1] << 8) != 10) continue;
    ++dialogs;
    TMemoryStream in;
    in.Assign(r.Bytes);
    std::unique_ptr<TObject> obj = in.Get();
    ASSERT_EQ(in.Status, stOk) << r.Key << " ErrorInfo " << in.ErrorInfo;
    ASSERT_NE(dynamic_cast<TDialog*>(obj.get()), nullptr) << r.Key;
    EXPECT_EQ(in.GetPos(), int32_t(r.Bytes.size())) << r.Key;
    TMemoryStream out;
    out.Put(obj.get());
    EXPECT_EQ(out.Bytes(), r.Bytes) << r.Key;
  }
  // The exact count keeps the test from passing when no dialog was read at all.
  EXPECT_EQ(dialogs, 7);
}

}  // namespace
