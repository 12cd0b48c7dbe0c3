// Dialogs written by real programs load with the standard controls and store
// back to the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tv/controls.hpp"
#include "tv/dialog.hpp"
#include "tv/view_registration.hpp"

using namespace tv;

namespace {

struct Resource {
  std::string Key;
  std::vector<uint8_t> Bytes;
};

// The resources of a resource file: the header's index position, then the
// index collection of {position, size, key} entries.
std::vector<Resource> ReadResources(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
  std::vector<Resource> out;
  auto word = [&](size_t p) { return size_t(d.at(p) | d.at(p + 1) << 8); };
  auto dword = [&](size_t p) { return word(p) | word(p + 2) << 16; };
  size_t p = dword(8);
  const size_t count = word(p);
  p += 6;
  for (size_t i = 0; i < count; ++i) {
    const size_t pos = dword(p), size = dword(p + 4), len = d.at(p + 8);
    out.push_back({std::string(d.begin() + long(p) + 9, d.begin() + long(p + 9 + len)),
                   std::vector<uint8_t>(d.begin() + long(pos), d.begin() + long(pos + size))});
    p += 9 + len;
  }
  return out;
}

TEST(ControlsRealWorld, EveryDialogOfTheFileManagerDemoStoresBackUnchanged) {
  RegisterCollections();
  RegisterViews();
  RegisterControls();
  TView::SetCommands(TCommandSet::All());
  int dialogs = 0;
  for (const Resource& r : ReadResources(KORM_REALWORLD_DIR "/TVFM.TVR")) {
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
  EXPECT_EQ(dialogs, 7);
}

}  // namespace
