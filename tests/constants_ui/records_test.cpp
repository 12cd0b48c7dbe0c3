// The records of the number fields, the constant list and the constant editor
// read as the behaviour classes and store back to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "constants/ui/const_editor.hpp"
#include "constants/ui/number_field.hpp"
#include "constants/ui/registration.hpp"
#include "streams/registration.hpp"
#include "tv/dialog.hpp"
#include "tv/stream.hpp"
#include "ui_fixture.hpp"

namespace korm::constants {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Put(const tv::TObject* object) {
  tv::TMemoryStream s;
  s.Put(object);
  EXPECT_EQ(s.Status, tv::stOk);
  return s.Bytes();
}

std::unique_ptr<tv::TObject> Get(const Bytes& bytes) {
  tv::TMemoryStream s;
  s.Assign(bytes);
  std::unique_ptr<tv::TObject> object = s.Get();
  EXPECT_EQ(s.Status, tv::stOk);
  EXPECT_EQ(s.GetPos(), int32_t(bytes.size())) << "the whole record is read";
  return object;
}

template <class T>
T* As(const std::unique_ptr<tv::TObject>& object) {
  auto* p = dynamic_cast<T*>(object.get());
  EXPECT_NE(p, nullptr) << "read as another class";
  return p;
}

// View record: Origin (3, 3), Size 17 x 1, Cursor (0, 0), GrowMode 0,
// DragMode 0x20, HelpCtx 10153, State sfVisible, Options 0x1005, EventMask 0x0311.
const Bytes kView = {0x03, 0x00, 0x03, 0x00, 0x11, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x20, 0xA9, 0x27, 0x01, 0x00, 0x05, 0x10, 0x11, 0x03};
// Input line fields: MaxLen 5, CurPos, FirstPos, SelStart, SelEnd 0, Data "10".
const Bytes kInputLine = {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x02, '1',  '0'};
// Validator: a filter validator (81), Options 0, the characters "$", 0..9,
// A..F and a..f as a 32-byte set.
const Bytes kHexFilter = {
    0x51, 0x00, 0x00, 0x00,                          // ObjType 81, Options 0
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0xFF, 0x03,  // "$" 0x24, "0".."9" 0x30..0x39
    0x7E, 0x00, 0x00, 0x00, 0x7E, 0x00, 0x00, 0x00,  // "A".."F" 0x41..0x46, "a".."f"
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

class ConstantUiRecords : public ::testing::Test {
 protected:
  test::TConstantsUiInForce Registered;
};

TEST_F(ConstantUiRecords, NumberInputLinesReadAsTheirBehaviourAndStoreBack) {
  const Bytes line = Bytes{0xF2, 0xFD} + kView + kInputLine + kHexFilter;
  auto object = Get(line);
  auto* l = As<TNumberInputLine>(object);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Data, "10");
  EXPECT_NE(l->Validator, nullptr);
  EXPECT_EQ(Put(object.get()), line);

  const Bytes field = Bytes{0xFD, 0xFD} + kView + kInputLine + Bytes{0x00, 0x00, 0x04};
  object = Get(field);
  auto* f = As<TMenuItemField>(object);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Field, TMenuItemField::fKeyCode);
  EXPECT_TRUE(f->IsNumberField());
  EXPECT_EQ(Put(object.get()), field);
}

TEST_F(ConstantUiRecords, NameDisplaysAndListButtonsStoreTheirTableAndHexByte) {
  // Alone, outside a dialog, the link is the Word 0.
  struct Case {
    Bytes bytes;
    int16_t table;
    bool hex;
  };
  for (const Case& c : {
           Case{Bytes{0xF4, 0xFD} + kView + Bytes{0x00, 0x00, 0x03, 0x00, 0x01}, 3, true},
           Case{Bytes{0xFF, 0xFD} + kView + Bytes{0x00, 0x00, 0x01, 0x00, 0x00}, 1, false},
           Case{Bytes{0xF5, 0xFD} + kView + Bytes{0x00, 0x00, 0x02, 0x00}, 2, false},
           Case{Bytes{0xFE, 0xFD} + kView + Bytes{0x00, 0x00, 0x03, 0x00}, 3, false},
       }) {
    auto object = Get(c.bytes);
    if (auto* b = dynamic_cast<streams::TConstListButtonBase*>(object.get())) {
      EXPECT_TRUE(dynamic_cast<TConstListButton*>(b) != nullptr ||
                  dynamic_cast<TMenuConstListButton*>(b) != nullptr);
      EXPECT_EQ(b->Table, c.table);
      EXPECT_EQ(b->Hex, c.hex);
    } else {
      auto* n = dynamic_cast<streams::TConstNameViewBase*>(object.get());
      ASSERT_NE(n, nullptr);
      EXPECT_TRUE(dynamic_cast<TConstNameView*>(n) != nullptr ||
                  dynamic_cast<TMenuConstNameView*>(n) != nullptr);
      EXPECT_EQ(n->Table, c.table);
    }
    EXPECT_EQ(Put(object.get()), c.bytes);
  }
  EXPECT_NE(dynamic_cast<TMenuConstListButton*>(
                Get(Bytes{0xFF, 0xFD} + kView + Bytes{0x00, 0x00, 0x01, 0x00, 0x00}).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TMenuConstNameView*>(
                Get(Bytes{0xFE, 0xFD} + kView + Bytes{0x00, 0x00, 0x03, 0x00}).get()),
            nullptr);
}

TEST_F(ConstantUiRecords, TheConstantListStoresItsListBoxRecord) {
  // List viewer fields: no scroll bars, NumCols 1, TopItem, Focused, Range 0;
  // then List nil.
  const Bytes list = Bytes{0xF6, 0xFD} + kView +
                     Bytes{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00} +
                     Bytes{0x00, 0x00};
  auto object = Get(list);
  auto* l = As<TConstListBox>(object);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(Put(object.get()), list);
  // The table shown is lent, never part of the record.
  TConstantTable table;
  table.Add(1, "cmQuit");
  l->SetTable(&table);
  EXPECT_EQ(l->GetText(0, 30), "cmQuit =    1");
  EXPECT_EQ(l->List(), nullptr);
}

TEST_F(ConstantUiRecords, DialogsKeepTheirLinksThroughAStoreAndARead) {
  // The constant editor and a dialog with both kinds of number field.
  auto editor = BuildConstEditDialog();
  const Bytes editorBytes = Put(editor.get());
  // The record ends with the subview index of the constant list.
  const int index = editor->IndexOf(editor->ConstList);
  ASSERT_GT(index, 0);
  EXPECT_EQ(editorBytes[editorBytes.size() - 2], index);
  EXPECT_EQ(editorBytes[editorBytes.size() - 1], 0);
  auto object = Get(editorBytes);
  auto* e = As<TConstEditDialog>(object);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->List(), nullptr);
  EXPECT_NE(e->List()->VScrollBar, nullptr);
  EXPECT_EQ(Put(object.get()), editorBytes);

  tv::TDialog fields(tv::TRect(0, 0, 40, 10), "Fields");
  auto* line = new TNumberInputLine(tv::TRect(3, 2, 20, 3), 5);
  fields.Insert(line);
  fields.Insert(new TConstNameView(tv::TRect(3, 3, 20, 4), line, 2));
  fields.Insert(new TConstListButton(tv::TRect(20, 2, 23, 3), line, 2, false));
  auto* key = new TMenuItemField(tv::TRect(3, 5, 20, 6), 5, TMenuItemField::fKeyCode);
  fields.Insert(key);
  fields.Insert(new TMenuConstNameView(tv::TRect(3, 6, 20, 7), key, 3));
  fields.Insert(new TMenuConstListButton(tv::TRect(20, 5, 23, 6), key, 3, true));
  const Bytes fieldBytes = Put(&fields);
  object = Get(fieldBytes);
  auto* d = As<tv::TDialog>(object);
  ASSERT_NE(d, nullptr);
  // Stored order is the reverse of insertion: the menu button first.
  auto* menuButton = dynamic_cast<TMenuConstListButton*>(d->At(1));
  auto* menuName = dynamic_cast<TMenuConstNameView*>(d->At(2));
  auto* menuField = dynamic_cast<TMenuItemField*>(d->At(3));
  auto* button = dynamic_cast<TConstListButton*>(d->At(4));
  auto* name = dynamic_cast<TConstNameView*>(d->At(5));
  auto* numberLine = dynamic_cast<TNumberInputLine*>(d->At(6));
  ASSERT_TRUE(menuButton && menuName && menuField && button && name && numberLine);
  EXPECT_EQ(menuButton->Link, menuField);
  EXPECT_EQ(menuName->Link, menuField);
  EXPECT_EQ(button->Link, numberLine);
  EXPECT_EQ(name->Link, numberLine);
  EXPECT_EQ(Put(object.get()), fieldBytes);
}

}  // namespace
}  // namespace korm::constants
