// The help file's byte layout, reading topics on demand and damaged files.
#include "tv/help_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tv {
namespace {

// Builds help files in memory, opens them and checks both the bytes and the topics that come back.
// Entry describes a topic, Store turns entries into bytes, and Open hands bytes to a THelpFile
// that owns its stream. The damage tests start from good bytes, change or cut them, and look at
// two separate stages: Status after opening, which covers header and index, and ReadTopic or
// GetTopic, which cover a single record. Store reports a refused entry as a test failure but still
// returns whatever was written.
std::vector<uint8_t> Store(const std::vector<THelpFileEntry>& entries) {
  TMemoryStream s;
  std::string why;
  EXPECT_TRUE(StoreHelpFile(s, entries, &why)) << why;
  return s.Bytes();
}

// The help file takes over the stream. Opening does not fail loudly, so a caller has to look at
// Status before relying on topics.
THelpFile Open(std::vector<uint8_t> bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->Assign(std::move(bytes));
  return THelpFile(std::move(s));
}

// Several contexts may be given for one topic; each of them leads to the same text.
THelpFileEntry Entry(std::vector<uint16_t> contexts, std::string title,
                     std::vector<THelpParagraph> paras, std::vector<THelpCrossRef> refs = {}) {
  THelpFileEntry e;
  e.Contexts = std::move(contexts);
  e.Topic.Title = std::move(title);
  e.Topic.Paragraphs = std::move(paras);
  e.Topic.CrossRefs = std::move(refs);
  return e;
}

// One topic "T" with the wrapped paragraph "Hi", all of it a reference to 5.
const std::vector<uint8_t> kSmallFile = {
    'K',  'O',  'R',  'M',  'H',  'L',  'P',  0x1A,  // signature
    0x01, 0x00,                                      // version
    0x01, 0x00,                                      // one index entry
    0x29, 0x00, 0x00, 0x00,                          // index at 41
    0x2F, 0x00, 0x00, 0x00,                          // file size 47
    0x10, 0x27,                                      // topic at 20: tag 10000
    0x01, 'T',                                       // title
    0x01, 0x00,                                      // one paragraph
    0x01, 0x02, 0x00, 'H',  'i',                     // wrapped, length 2
    0x01, 0x00,                                      // one reference
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x05, 0x00,
    0x05, 0x00, 0x14, 0x00, 0x00, 0x00,  // index: context 5 -> 20
};

// The reference {0, 0, 2, 5} means paragraph 0, offset 0, length 2, target context 5, each stored
// in two bytes with the low one first. The header takes 20 bytes and the record 21, which puts the
// index at 41; its single 6-byte entry brings the size to 47.
TEST(HelpFile, StoresTheDocumentedBytes) {
  EXPECT_EQ(Store({Entry({5}, "T", {{true, "Hi"}}, {{0, 0, 2, 5}})}), kSmallFile);
}

// The contexts are given as 7, 3 and 0 but are listed in ascending order. The topic includes an
// empty literal line and a leading blank, both of which must survive the trip.
TEST(HelpFile, ReadsBackTopicsByContextAndSharesRecords) {
  std::vector<THelpFileEntry> entries = {
      Entry({7, 3}, "Second", {{true, "wrapped text"}, {false, ""}, {false, " literal"}},
            {{0, 0, 7, 0}, {2, 1, 7, 3}}),
      Entry({0}, "", {{true, "Contents"}}),
  };
  THelpFile f = Open(Store(entries));
  ASSERT_EQ(f.Status, hfOk);
  EXPECT_EQ(f.Contexts(), (std::vector<uint16_t>{0, 3, 7}));

  for (uint16_t c : {3, 7}) {
    auto t = f.ReadTopic(c);
    ASSERT_NE(t, nullptr) << c;
    EXPECT_EQ(t->Title, "Second");
    EXPECT_EQ(t->Paragraphs, entries[0].Topic.Paragraphs);
    EXPECT_EQ(t->CrossRefs, entries[0].Topic.CrossRefs);
  }
  auto contents = f.ReadTopic(0);
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->Paragraphs, entries[1].Topic.Paragraphs);

  // ReadTopic answers an unknown context with null, while GetTopic makes up a topic that says so
  // and can be shown directly.
  EXPECT_FALSE(f.HasTopic(4));
  EXPECT_EQ(f.ReadTopic(4), nullptr);
  auto none = f.GetTopic(4);
  ASSERT_EQ(none->Paragraphs.size(), 1u);
  EXPECT_EQ(none->Paragraphs[0].Text, HelpNoTopicText);
}

TEST(HelpFile, ReadsTopicsFromAFileOnDemand) {
  const std::string path = testing::TempDir() + "help_file_test.hlp";
  {
    // The inner block closes this stream, and so writes out its buffer, before the file is opened
    // for reading.
    TBufStream out(path, stCreate);
    ASSERT_TRUE(StoreHelpFile(out, {Entry({10004}, "View file", {{true, "Shows a file."}})}));
  }
  THelpFile f(path);
  ASSERT_EQ(f.Status, hfOk);
  EXPECT_EQ(f.GetTopic(10004)->Paragraphs[0].Text, "Shows a file.");
  // Asking twice seeks back to the same record.
  EXPECT_EQ(f.GetTopic(10004)->Title, "View file");
  std::remove(path.c_str());

  EXPECT_EQ(THelpFile(testing::TempDir() + "no-such-file.hlp").Status, hfNotFound);
}

// A memory stream that counts the bytes read from it.
class TCountingStream : public TMemoryStream {
 public:
  size_t BytesRead = 0;

 protected:
  // Adds the size of each request before passing it on, so the count covers what the reader asked
  // for.
  void ReadBytes(void* buf, size_t count) override {
    BytesRead += count;
    TMemoryStream::ReadBytes(buf, count);
  }
};

TEST(HelpFile, OpeningReadsOnlyHeaderAndIndexAndATopicOnlyItsRecord) {
  std::vector<THelpFileEntry> entries;
  // Each text is 200 copies of one letter chosen by the context, so a wrong record is noticed:
  // context 42 gives 42 % 26 = 16, the letter 'q'.
  for (uint16_t c = 0; c < 50; ++c)
    entries.push_back(Entry({c}, "Topic", {{true, std::string(200, char('a' + c % 26))}}));
  auto s = std::make_unique<TCountingStream>();
  s->Assign(Store(entries));
  // The pointer stays usable after the move below because the help file keeps the stream alive.
  TCountingStream* counter = s.get();
  THelpFile f(std::move(s));
  ASSERT_EQ(f.Status, hfOk);
  // An index entry takes 6 bytes, 2 for the context and 4 for the offset. Any topic read during
  // opening would raise the count.
  EXPECT_EQ(counter->BytesRead, size_t(HelpHeaderSize + 50 * 6));

  counter->BytesRead = 0;
  auto t = f.ReadTopic(42);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Paragraphs[0].Text, std::string(200, 'q'));
  // Tag, title, paragraph count, one paragraph, reference count.
  EXPECT_EQ(counter->BytesRead, size_t(2 + 6 + 2 + 3 + 200 + 2));
}

// Every refusal must also fill in a reason. The length limits follow from the layout: a title has
// a one-byte length, so 256 is too long, and a text has a two-byte length, so 65536 is. In "ab",
// offset 1 with length 2 ends at 3, past the text; in "abcd" the two references share character 1.
TEST(HelpFile, WriterRefusesEntriesThatBreakTheLayout) {
  struct Case {
    const char* what;
    std::vector<THelpFileEntry> entries;
  };
  const Case cases[] = {
      {"context twice", {Entry({1}, "", {{true, "a"}}), Entry({1}, "", {{true, "b"}})}},
      {"reference past its paragraph", {Entry({1}, "", {{true, "ab"}}, {{0, 1, 2, 1}})}},
      {"reference to a missing paragraph", {Entry({1}, "", {{true, "ab"}}, {{1, 0, 1, 1}})}},
      {"empty reference", {Entry({1}, "", {{true, "ab"}}, {{0, 0, 0, 1}})}},
      {"overlapping references", {Entry({1}, "", {{true, "abcd"}}, {{0, 0, 2, 1}, {0, 1, 2, 1}})}},
      {"title too long", {Entry({1}, std::string(256, 'x'), {{true, "a"}})}},
      {"text too long", {Entry({1}, "", {{true, std::string(65536, 'x')}})}},
  };
  for (const Case& c : cases) {
    TMemoryStream s;
    std::string why;
    EXPECT_FALSE(StoreHelpFile(s, c.entries, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(HelpFile, ReportsForeignAndDamagedHeadersAsNotAHelpFile) {
  struct Case {
    const char* what;
    size_t offset;  // byte to change, or the new size when cut is set
    uint8_t value;
    bool cut;
  };
  // The sizes in the header have to agree with each other and with the stream. Two entries would
  // need 12 bytes from 41 on, but the file ends at 47; an index at 0x30, or 48, lies past that
  // end. The fourth byte from the end starts the topic offset in the index, and 0x10 there points
  // to 16, inside the 20-byte header.
  const Case cases[] = {
      {"empty file", 0, 0, true},
      {"header cut short", 19, 0, true},
      {"file cut short", kSmallFile.size() - 1, 0, true},
      {"signature", 0, 'X', false},
      {"end-of-file mark", 7, 0, false},
      {"version", 8, 2, false},
      {"more entries than the index holds", 10, 2, false},
      {"index before the header", 12, 0x05, false},
      {"index beyond the end", 12, 0x30, false},
      {"file size", 16, 0x30, false},
      {"topic offset inside the header", kSmallFile.size() - 4, 0x10, false},
      {"topic offset inside the index", kSmallFile.size() - 4, 0x26, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = kSmallFile;
    if (c.cut)
      bytes.resize(c.offset);
    else
      bytes[c.offset] = c.value;
    EXPECT_EQ(Open(bytes).Status, hfNotHelpFile) << c.what;
  }

  // A text file and a grown file are foreign too.
  std::string text = "This is not a help file at all, only text.\n";
  EXPECT_EQ(Open({text.begin(), text.end()}).Status, hfNotHelpFile);
  // A single extra byte makes the stream 48 bytes long while the header still says 47.
  std::vector<uint8_t> grown = kSmallFile;
  grown.push_back(0);
  EXPECT_EQ(Open(grown).Status, hfNotHelpFile);
}

// All offsets lie in the record, bytes 20 to 40, which opening does not read, so Status stays hfOk
// and the damage shows only when the topic is asked for. Byte 28 is the high half of the text
// length: setting it to 1 turns 2 into 258. Byte 35 moves the reference to offset 1, so its length
// of 2 runs past "Hi".
TEST(HelpFile, DamagedTopicRecordGivesADamagedTopicNotACrash) {
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
  };
  const Case cases[] = {
      {"tag", 20, 0x11},
      {"title longer than the record", 22, 0xFF},
      {"too many paragraphs", 24, 0x40},
      {"unknown paragraph flag", 26, 0x03},
      {"paragraph text longer than the record", 28, 0x01},
      {"too many references", 31, 0x09},
      {"reference to a missing paragraph", 33, 0x01},
      {"reference beyond its text", 35, 0x01},
      {"empty reference", 37, 0x00},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = kSmallFile;
    bytes[c.offset] = c.value;
    THelpFile f = Open(bytes);
    ASSERT_EQ(f.Status, hfOk) << c.what;
    EXPECT_EQ(f.ReadTopic(5), nullptr) << c.what;
    EXPECT_EQ(f.GetTopic(5)->Paragraphs.at(0).Text, HelpDamagedTopicText) << c.what;
  }
}

// Any shortened file must be rejected. A changed byte may go unnoticed, for example in a letter of
// the text, so there the test only asks that every listed context still yields a topic that can be
// laid out.
TEST(HelpFile, SurvivesEveryCutAndEveryChangedByte) {
  std::vector<THelpFileEntry> entries = {
      Entry({0, 3}, "Contents", {{true, "See the other topic."}, {false, " literal"}},
            {{0, 8, 5, 9}}),
      Entry({9}, "Other", {{true, "Back to the contents."}}, {{0, 12, 8, 0}}),
  };
  const std::vector<uint8_t> good = Store(entries);
  // An ASSERT inside a lambda leaves only the lambda, and it needs a void return type.
  auto readAll = [](THelpFile& f) {
    for (uint16_t c : f.Contexts()) {
      auto t = f.GetTopic(c);
      ASSERT_NE(t, nullptr);
      t->Layout(20);
    }
  };
  for (size_t n = 0; n < good.size(); ++n) {
    THelpFile f = Open(std::vector<uint8_t>(good.begin(), good.begin() + n));
    EXPECT_NE(f.Status, hfOk) << "cut at " << n;
    readAll(f);
  }
  for (size_t i = 0; i < good.size(); ++i) {
    // Flipping the top bit always changes the byte, even where 0x00 or 0xFF happens to be its
    // value already.
    for (uint8_t v : {uint8_t(0x00), uint8_t(0xFF), uint8_t(good[i] ^ 0x80)}) {
      std::vector<uint8_t> bytes = good;
      bytes[i] = v;
      THelpFile f = Open(bytes);
      readAll(f);
    }
  }
}

}  // namespace
}  // namespace tv
