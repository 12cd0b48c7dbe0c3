// An object that its reader refuses may have recorded peer references of the
// group being read; resolving them must not write into freed memory.
#include <gtest/gtest.h>

#include "tv/controls.hpp"
#include "tv/group.hpp"
#include "tv/input_line.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/view_registration.hpp"

using namespace tv;

TEST(PeerReferences, RefusedObjectsKeepTheirFixUpsHarmless) {
  RegisterCollections();
  RegisterViews();
  RegisterControls();

  TMemoryStream s;
  s.WriteWord(6);  // a group
  TView(TRect(0, 0, 20, 10)).Store(s);
  s.WriteWord(2);
  TScrollBar bar(TRect(0, 0, 1, 5));
  s.Put(&bar);
  // An input line whose validator field holds a list viewer referring to the
  // scroll bar: not a validator, so the input line drops it.
  TInputLine line(TRect(2, 2, 12, 3), 10);
  TMemoryStream lineBytes;
  lineBytes.Put(&line);
  std::vector<uint8_t> bytes = lineBytes.Bytes();
  bytes.resize(bytes.size() - 2);  // without its empty validator field
  s.Write(bytes.data(), bytes.size());
  s.WriteWord(5);  // list viewer
  TView(TRect(0, 0, 5, 5)).Store(s);
  for (int v : {0, 1, 1, 0, 0, 0}) s.WriteInt(int16_t(v));  // HScrollBar, VScrollBar = 1, ...
  s.WriteWord(0);                                           // Current

  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  EXPECT_EQ(s.Status, stReadError);
  auto* group = dynamic_cast<TGroup*>(obj.get());
  ASSERT_NE(group, nullptr);
  auto* loaded = dynamic_cast<TInputLine*>(group->At(2));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Validator, nullptr);
}
