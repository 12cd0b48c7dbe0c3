// Stored records of the standard controls: exact bytes, the version rules and
// the load rules of each class.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tv/controls.hpp"
#include "tv/dialog.hpp"
#include "tv/stream.hpp"
#include "tv/view_registration.hpp"

using namespace tv;

namespace {

using Bytes = std::vector<uint8_t>;

// Each int is cut to its low byte. Callers spell out std::initializer_list<int> because a bare
// braced list cannot be the right operand of an operator.
Bytes& operator<<(Bytes& b, std::initializer_list<int> more) {
  for (int v : more) b.push_back(uint8_t(v));
  return b;
}
// Low byte first: 0x1035 becomes 35 10.
void Word(Bytes& b, int v) {
  b << std::initializer_list<int>{v & 0xFF, (v >> 8) & 0xFF};
}
// The 64-bit parameter lets 0xFFFFFFFF be passed as a plain positive number; only its low 32 bits
// are written, lowest byte first.
void Long(Bytes& b, int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}
// The length is one byte, so s may have at most 255 characters for the record to be well formed.
void Str(Bytes& b, std::string_view s) {
  b.push_back(uint8_t(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// ObjType and the 22-byte view record.
Bytes View(int objType, TRect r, int state, int options, int eventMask, int helpCtx = 0,
           int growMode = 0, int dragMode = 0x20) {
  // With the type word in front, the offsets that tests patch are fixed: Cursor.X starts at byte
  // 10 and Options at byte 20, and the fields of the class itself begin at byte 24.
  Bytes b;
  Word(b, objType);
  // The rectangle is stored as origin and size, not as two corners: (3, 11, 13, 13) is written as
  // 3, 11, 10, 2. The two zeros are the cursor.
  for (int v : {int(r.A.X), int(r.A.Y), r.B.X - r.A.X, r.B.Y - r.A.Y, 0, 0}) Word(b, v);
  b << std::initializer_list<int>{growMode, dragMode};
  Word(b, helpCtx);
  Word(b, state);
  Word(b, options);
  Word(b, eventMask);
  return b;
}

class ControlRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCollections();
    RegisterControls();
    // The command set is shared by all views and outlives a test, so cmOk is enabled here to keep
    // the disabled bit out of the button records.
    TView::EnableCommand(cmOk);
  }

  static Bytes Written(const TObject& obj) {
    TMemoryStream s;
    s.Put(&obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Bytes();
  }
  // Reads one tagged object from bytes; the whole record must be consumed.
  template <class T>
  static std::unique_ptr<T> Read(const Bytes& bytes) {
    TMemoryStream in;
    in.Assign(bytes);
    std::unique_ptr<TObject> obj = in.Get();
    EXPECT_EQ(in.Status, stOk);
    EXPECT_EQ(in.GetPos(), int32_t(bytes.size()));
    auto* t = dynamic_cast<T*>(obj.get());
    EXPECT_NE(t, nullptr);
    // The returned pointer takes over the object, so obj must let go of it first or both would
    // delete it. When the cast fails, obj keeps the object and frees it, and the caller gets null.
    if (t != nullptr) obj.release();
    return std::unique_ptr<T>(t);
  }
};

// The length adds up as 2 bytes of type, 22 of view, 5 for the title with its length byte, 2 for
// the command and 2 single-byte fields. HelpCtx 10006 is 0x2716 and appears as 16 27.
TEST_F(ControlRecord, DefaultButtonOfTheWorkedExampleIs33Bytes) {
  TButton button(TRect(3, 11, 13, 13), "O~K~", cmOk, bfDefault);
  button.HelpCtx = 10006;
  const Bytes expected = {0x0C, 0x00, 0x03, 0x00, 0x0B, 0x00, 0x0A, 0x00, 0x02, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x20, 0x16, 0x27, 0x01, 0x00, 0x35, 0x00,
                          0x11, 0x03, 0x04, 0x4F, 0x7E, 0x4B, 0x7E, 0x0A, 0x00, 0x01, 0x01};
  EXPECT_EQ(Written(button), expected);
  auto loaded = Read<TButton>(expected);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Title, "O~K~");
  EXPECT_TRUE(loaded->AmDefault);
  EXPECT_EQ(Written(*loaded), expected);
}

// Both stored states contradict the command set on purpose. 0x0101 says disabled while cmTest is
// enabled, and 0x0001 says enabled while it is disabled; in both cases the set wins over the
// record.
TEST_F(ControlRecord, ButtonTakesItsDisabledBitFromTheCommandSet) {
  const uint16_t cmTest = 3000;
  auto bytes = [](int state) {
    Bytes b = View(12, TRect(1, 1, 11, 3), state, 0x35, 0x311);
    Str(b, "Go");
    Word(b, cmTest);
    b << std::initializer_list<int>{0, 0};
    return b;
  };
  TView::EnableCommand(cmTest);
  EXPECT_EQ(Read<TButton>(bytes(0x0101))->State & sfDisabled, 0);
  TView::DisableCommand(cmTest);
  EXPECT_EQ(Read<TButton>(bytes(0x0001))->State & sfDisabled, sfDisabled);
  // The set is shared, so the command is put back for whatever runs next.
  TView::EnableCommand(cmTest);
}

// Hand-written records of every control class.
std::vector<std::pair<const char*, Bytes>> RecordCases() {
  // Each record is in the current form with consistent fields, because one test expects the same
  // bytes back and another cuts these records at each length. An old-form record would be upgraded
  // on load and would not match.
  std::vector<std::pair<const char*, Bytes>> cases;
  {
    Bytes b = View(17, TRect(3, 3, 20, 5), 1, 0, 0x111);
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows: "\x03Centred" would read the C as part of the number.
    Str(b,
        "\x03"
        "Centred\rsecond line");
    cases.push_back({"static text", b});
  }
  {
    Bytes b = View(20, TRect(3, 3, 20, 4), 1, 0, 0x111);
    Str(b, "%d of %d");
    Word(b, 2);
    cases.push_back({"param text", b});
  }
  {
    Bytes b = View(18, TRect(3, 2, 9, 3), 1, 0x30, 0x311);
    Str(b, "~N~ame");
    Word(b, 0);
    cases.push_back({"label", b});
  }
  {
    Bytes b = View(19, TRect(15, 3, 18, 4), 1, 0x20, 0x311);
    Word(b, 0);
    Word(b, 7);
    cases.push_back({"history", b});
  }
  {
    Bytes b = View(11, TRect(3, 3, 15, 4), 3, 0x1005, 0x111);
    for (int v : {79, 2, 0, 0, 2}) Word(b, v);
    Str(b, "ab");
    // The validator is stored inside the line's record as an object of its own, with type, options
    // and picture. A zero word in this place means no validator.
    Word(b, 80);  // a picture validator
    Word(b, voFill);
    Str(b, "###");
    cases.push_back({"input line with validator", b});
  }
  // The three cluster classes share one layout, so only the type word differs between these cases.
  for (int type : {13, 14, 15}) {
    Bytes b = View(type, TRect(3, 3, 19, 5), 3, 0x1035, 0x111);
    Long(b, 2);
    Word(b, 1);
    Long(b, 0xFFFFFFFF);
    // The item names are a collection written in place: count 2, limit 2 and growth step 0, then
    // the strings and a closing byte.
    for (int v : {2, 2, 0}) Word(b, v);
    Str(b, "~O~ne");
    Str(b, "~T~wo");
    b.push_back(0);
    cases.push_back({"cluster", b});
  }
  {
    Bytes b = View(27, TRect(3, 3, 24, 4), 3, 0x1035, 0x111);
    Long(b, 2);
    Word(b, 0);
    Long(b, 0xFFFFFFFF);
    for (int v : {1, 1, 0}) Word(b, v);
    Str(b, "~M~ulti check box");
    b.push_back(0);
    // Three states, matching the three characters of the string below, which holds one mark for
    // each state.
    b.push_back(3);
    Word(b, cfTwoBits);
    Str(b, "\xB0\xFB ");
    cases.push_back({"multi check boxes", b});
  }
  {
    Bytes b = View(3, TRect(23, 3, 24, 7), 1, 0, 0x111, 0, 0x0D);
    for (int v : {2, 0, 10, 3, 1}) Word(b, v);
    b << std::initializer_list<int>{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
    cases.push_back({"scroll bar", b});
  }
  {
    Bytes b = View(5, TRect(3, 3, 15, 8), 1, 0x05, 0x311);
    for (int v : {0, 0, 1, 0, 3, 5}) Word(b, v);
    cases.push_back({"list viewer", b});
  }
  {
    Bytes b = View(16, TRect(3, 3, 15, 4), 1, 0x05, 0x311);
    for (int v : {0, 0, 1, 0, 0, 0}) Word(b, v);
    Word(b, 0);  // no list
    cases.push_back({"list box without list", b});
  }
  {
    Bytes b = View(68, TRect(3, 3, 15, 6), 3, 0x05, 0x311);
    // The last two words are the focused item and the range; the range of 2 agrees with the count
    // of the collection that follows.
    for (int v : {0, 0, 1, 0, 1, 2}) Word(b, v);
    Word(b, 51);
    for (int v : {2, 10, 5}) Word(b, v);
    Str(b, "apple");
    Str(b, "pear");
    b.push_back(0);
    cases.push_back({"sorted list box with strings", b});
  }
  {
    Bytes b = View(71, TRect(3, 3, 23, 7), 3, 0x01, 0x311, 0, 0x0C);
    // Three empty peers, then the buffer size. The text follows after one more byte, with a word
    // for its length: 7, as CR, LF and the tab each count as a character.
    for (int v : {0, 0, 0, 512}) Word(b, v);
    b.push_back(1);
    Word(b, 7);
    for (char c : std::string_view("ab\r\ncd\t")) b.push_back(uint8_t(c));
    cases.push_back({"memo", b});
  }
  return cases;
}

TEST_F(ControlRecord, EveryControlClassRestoresItsOwnBytes) {
  for (const auto& [name, bytes] : RecordCases()) {
    TMemoryStream in;
    in.Assign(bytes);
    std::unique_ptr<TObject> obj = in.Get();
    // The object is dereferenced further down, so a null must end the test here.
    ASSERT_NE(obj, nullptr) << name;
    EXPECT_EQ(in.Status, stOk) << name;
    EXPECT_EQ(in.GetPos(), int32_t(bytes.size())) << name;
    EXPECT_EQ(Written(*obj), bytes) << name;
  }
}

// A record cut short anywhere loads without reading past the end and leaves
// the stream in error.
TEST_F(ControlRecord, TruncatedRecordsFailCleanly) {
  for (const auto& [name, bytes] : RecordCases()) {
    // The cuts start at 2 so that the type word is always whole and the loader of the class itself
    // meets the end of the data. Destroying the half-loaded object is part of the check.
    for (size_t len = 2; len < bytes.size(); ++len) {
      TMemoryStream in;
      in.Assign(Bytes(bytes.begin(), bytes.begin() + long(len)));
      std::unique_ptr<TObject> obj = in.Get();
      EXPECT_NE(in.Status, stOk) << name << " cut to " << len;
    }
  }
}

TEST_F(ControlRecord, NewControlsWriteTheirConstructorDefaults) {
  TInputLine line(TRect(3, 3, 15, 4), 79);
  Bytes expected = View(11, TRect(3, 3, 15, 4), 3, 0x1005, 0x111);
  for (int v : {79, 0, 0, 0, 0}) Word(expected, v);
  expected.push_back(0);
  Word(expected, 0);
  EXPECT_EQ(Written(line), expected);

  TCheckBoxes boxes(TRect(3, 3, 19, 4), {"Check boxes"});
  expected = View(15, TRect(3, 3, 19, 4), 3, 0x1035, 0x111);
  // View writes a zero cursor, while a new cluster already places it at the first item's mark.
  expected[10] = 2;  // Cursor (2, 0)
  Long(expected, 0);
  Word(expected, 0);
  Long(expected, 0xFFFFFFFF);
  for (int v : {1, 1, 0}) Word(expected, v);
  Str(expected, "Check boxes");
  expected.push_back(0);
  EXPECT_EQ(Written(boxes), expected);

  TListBox list(TRect(3, 3, 15, 4), 1, nullptr);
  expected = View(16, TRect(3, 3, 15, 4), 1, 0x05, 0x311);
  // The first six words belong to the list viewer; the seventh is the absent list.
  for (int v : {0, 0, 1, 0, 0, 0, 0}) Word(expected, v);
  EXPECT_EQ(Written(list), expected);
}

TEST_F(ControlRecord, FirstVersionInputLineHasNoValidatorAndIsUpgraded) {
  // Options lacks the 0x1000 bit that the current form carries. That bit tells the loader whether
  // a validator follows the text.
  Bytes old = View(11, TRect(3, 3, 15, 4), 3, 0x0005, 0x111);
  for (int v : {10, 0, 0, 0, 0}) Word(old, v);
  Str(old, "hi");
  Bytes stream = old;
  Word(stream, 0xBEEF);  // whatever follows the record
  TMemoryStream in;
  in.Assign(stream);
  std::unique_ptr<TObject> obj = in.Get();
  // Getting this word back shows that the loader stopped right after the text. Had it looked for a
  // validator, it would have consumed 0xBEEF as an object type.
  EXPECT_EQ(in.ReadWord(), 0xBEEF);
  auto* line = dynamic_cast<TInputLine*>(obj.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Options, 0x1005);
  EXPECT_EQ(line->Data, "hi");

  Bytes upgraded = old;
  // Bytes 20 and 21 are Options, low byte first, so this makes 0x1005. The word appended below is
  // the empty validator of the current form.
  upgraded[20] = 0x05;
  upgraded[21] = 0x10;
  Word(upgraded, 0);
  EXPECT_EQ(Written(*line), upgraded);
}

TEST_F(ControlRecord, InputLineTextLongerThanMaxLenIsCutAndTheRestConsumed) {
  Bytes b = View(11, TRect(3, 3, 15, 4), 3, 0x1005, 0x111);
  for (int v : {3, 0, 0, 0, 0}) Word(b, v);
  // Six characters against a MaxLen of 3. Read also checks the final position, so "def" must be
  // skipped and not taken for the validator that follows.
  Str(b, "abcdef");
  Word(b, 0);
  auto line = Read<TInputLine>(b);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Data, "abc");
}

TEST_F(ControlRecord, FirstVersionClusterGetsAFullEnableMaskAndTheCurrentForm) {
  // Without 0x1000 in Options, Value is a word instead of a long and there is no enable mask. The
  // loader widens the one, fills in the other and sets the bit.
  Bytes old = View(15, TRect(3, 3, 19, 5), 3, 0x0035, 0x111);
  Word(old, 3);  // Value as a Word
  Word(old, 1);  // Sel
  for (int v : {2, 2, 0}) Word(old, v);
  Str(old, "A");
  Str(old, "B");
  old.push_back(0);
  auto boxes = Read<TCheckBoxes>(old);
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(boxes->EnableMask, 0xFFFFFFFFu);
  EXPECT_EQ(boxes->Value, 3u);
  EXPECT_EQ(boxes->Options, 0x1035);

  Bytes current = View(15, TRect(3, 3, 19, 5), 3, 0x1035, 0x111);
  Long(current, 3);
  Word(current, 1);
  Long(current, 0xFFFFFFFF);
  for (int v : {2, 2, 0}) Word(current, v);
  Str(current, "A");
  Str(current, "B");
  current.push_back(0);
  EXPECT_EQ(Written(*boxes), current);
}

TEST_F(ControlRecord, ClusterIsSelectableExactlyWhenAnItemIsEnabled) {
  struct {
    int Options;
    uint32_t Mask;
    int Items;
    bool Selectable;
  } cases[] = {
      {0x1034, 0x1, 2, true}, {0x1035, 0x0, 2, false}, {0x1035, 0x4, 2, false},
      {0x1034, 0x2, 2, true}, {0x1035, 0x0, 0, false},
  };
  // The stored ofSelectable bit is the opposite of the expected one in each case, so it has to be
  // worked out anew on load. Mask 0x4 with two items enables only a third item that does not
  // exist, so that cluster is not selectable.
  for (const auto& c : cases) {
    Bytes b = View(14, TRect(3, 3, 19, 5), 3, c.Options, 0x111);
    Long(b, 0);
    Word(b, 0);
    Long(b, c.Mask);
    for (int v : {c.Items, c.Items, 0}) Word(b, v);
    for (int i = 0; i < c.Items; ++i) Str(b, "x");
    b.push_back(0);
    auto r = Read<TRadioButtons>(b);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ((r->Options & ofSelectable) != 0, c.Selectable)
        << "mask " << c.Mask << " items " << c.Items;
  }
}

TEST_F(ControlRecord, MemoTextLongerThanItsBufferIsKeptWhole) {
  Bytes b = View(71, TRect(3, 3, 23, 7), 3, 0x01, 0x311, 0, 0x0C);
  for (int v : {0, 0, 0, 4}) Word(b, v);
  b.push_back(1);
  Word(b, 6);
  for (char c : std::string_view("abcdef")) b.push_back(uint8_t(c));
  auto memo = Read<TMemo>(b);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Text(), "abcdef");
  // The stored size is 4 but the text has 6 characters, so the buffer grows to hold them.
  EXPECT_EQ(memo->BufSize, 6);
}

TEST_F(ControlRecord, RegisterControlsIsIdempotent) {
  RegisterControls();
  RegisterControls();
  for (uint16_t t : {3, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 68, 71, 80, 81, 82, 83})
    EXPECT_TRUE(TRegistry::Global().IsRegistered(t)) << t;
}

}  // namespace

namespace {

class ControlPeers : public ControlRecord {
 protected:
  void SetUp() override {
    // The base registers the controls; the dialog around them also needs the views.
    ControlRecord::SetUp();
    RegisterViews();
  }
};

TEST_F(ControlPeers, LinksToControlsStoredAfterThemAreResolvedOnLoad) {
  TDialog dialog(TRect(0, 0, 40, 12), "Peers");
  auto* line = new TInputLine(TRect(10, 2, 30, 3), 20);
  auto* bar = new TScrollBar(TRect(30, 4, 31, 8));
  auto* list = new TListBox(TRect(10, 4, 30, 8), 1, bar);
  dialog.Insert(line);
  dialog.Insert(bar);
  dialog.Insert(list);
  // Inserted last, so stored first: their peers come later in the record.
  dialog.Insert(new THistory(TRect(30, 2, 33, 3), line, 3));
  dialog.Insert(new TLabel(TRect(2, 2, 9, 3), "~N~ame", line));

  TMemoryStream s;
  s.Put(&dialog);
  ASSERT_EQ(s.Status, stOk);
  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  auto* copy = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(copy, nullptr);
  // The argument is a null pointer that only tells the compiler which T to look for; it is never
  // dereferenced. The result is the first subview of that class, or null.
  auto find = [copy]<class T>(T*) {
    return dynamic_cast<T*>(
        copy->FirstThat([](TView* v) { return dynamic_cast<T*>(v) != nullptr; }));
  };
  auto* label = find(static_cast<TLabel*>(nullptr));
  auto* history = find(static_cast<THistory*>(nullptr));
  auto* loadedList = find(static_cast<TListBox*>(nullptr));
  auto* loadedLine = find(static_cast<TInputLine*>(nullptr));
  ASSERT_TRUE(label && history && loadedList && loadedLine);
  EXPECT_EQ(label->Link, loadedLine);
  EXPECT_EQ(history->Link, loadedLine);
  EXPECT_EQ(history->HistoryId, 3);
  ASSERT_NE(loadedList->VScrollBar, nullptr);
  // The owner shows that the link leads to the bar loaded with the copy and not to the one in the
  // original dialog.
  EXPECT_EQ(loadedList->VScrollBar->Owner, copy);

  TMemoryStream again;
  again.Put(copy);
  EXPECT_EQ(again.Bytes(), s.Bytes());
}

TEST_F(ControlPeers, AControlStoredAloneWritesItsPeersAsNone) {
  TDialog dialog(TRect(0, 0, 40, 12), "Peers");
  auto* line = new TInputLine(TRect(10, 2, 30, 3), 20);
  auto* label = new TLabel(TRect(2, 2, 9, 3), "~N~ame", line);
  dialog.Insert(line);
  dialog.Insert(label);
  Bytes expected = View(18, TRect(2, 2, 9, 3), 1, 0x30, 0x311);
  Str(expected, "~N~ame");
  // The link is set and both views have the same owner, yet a zero is written, because the label
  // is stored without the group that holds its peer.
  Word(expected, 0);
  EXPECT_EQ(Written(*label), expected);
}

}  // namespace
