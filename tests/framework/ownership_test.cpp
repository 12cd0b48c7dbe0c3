// Handing objects over by type and the string fields of data records.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/dialog.hpp"
#include "tv/ownership.hpp"
#include "tv/static_text.hpp"
#include "tv/string_field.hpp"

namespace tv {
namespace {

// Counts the objects of its class that are alive.
class TCounted : public TObject {
 public:
  TCounted() { ++Alive; }
  ~TCounted() override { --Alive; }
  static inline int Alive = 0;
};
class TOtherCounted : public TCounted {};

TEST(Ownership, ADowncastHandsOverAnObjectOfTheClassAndFreesAnyOther) {
  std::unique_ptr<TObject> other = std::make_unique<TOtherCounted>();
  std::unique_ptr<TOtherCounted> typed = DowncastOwned<TOtherCounted>(std::move(other));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(TCounted::Alive, 1);
  std::unique_ptr<TObject> plain = std::make_unique<TCounted>();
  EXPECT_EQ(DowncastOwned<TOtherCounted>(std::move(plain)), nullptr);
  EXPECT_EQ(TCounted::Alive, 1);  // the plain one is freed
  EXPECT_EQ(DowncastOwned<TCounted>(std::unique_ptr<TObject>()), nullptr);
}

TEST(Ownership, AGroupTakesAViewHandedOverAndGivesItBackTyped) {
  TDialog dialog(TRect(0, 0, 30, 10), "D");
  auto text = std::make_unique<TStaticText>(TRect(1, 1, 10, 2), "Hello");
  const TStaticText* expected = text.get();
  TStaticText* inserted = dialog.Insert(std::move(text));
  EXPECT_EQ(inserted, expected);
  EXPECT_EQ(inserted->Owner, &dialog);
  EXPECT_EQ(dialog.First(), inserted);
}

TEST(StringField, IsALengthByteAndAtMostCapacityCharacters) {
  std::vector<uint8_t> field(7, 0xEE);
  PutStringField(field.data(), "abcdefgh", 5);
  EXPECT_EQ(field, (std::vector<uint8_t>{5, 'a', 'b', 'c', 'd', 'e', 0xEE}));
  EXPECT_EQ(GetStringField(field.data(), 5), "abcde");
  field[0] = 200;  // a damaged length byte reads no further than the field
  EXPECT_EQ(GetStringField(field.data(), 5), "abcde");
  PutStringField(field.data(), "", 5);
  EXPECT_EQ(GetStringField(field.data(), 5), "");
}

}  // namespace
}  // namespace tv
