// Reading help topics on demand from an open help file, and writing help files.
#include "tv/help_file.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

namespace tv {

namespace {

// Loads a help file's index once, at construction, and fetches topic bodies from the open stream
// when they are asked for; it also holds the writer for the same format. ReadIndex accepts the
// file or leaves a failure in Status. Lookups then search the sorted Index, and ReadTopic seeks to
// the position found there. GetTopic puts a short text topic in place of one that can't be read,
// so viewers have something to show. StoreHelpFile checks every entry first, then writes header,
// topic bodies and index, keeping the order and limits the reader insists on.
std::unique_ptr<THelpTopic> TextTopic(const char* text) {
  auto topic = std::make_unique<THelpTopic>();
  topic->Paragraphs.push_back({true, text});
  return topic;
}

}  // namespace

THelpFile::THelpFile(const std::string& fileName)
    : THelpFile(std::make_unique<TBufStream>(fileName, stOpenRead, 2048)) {}

// Failure is reported through Status rather than thrown. The Reset at the end clears any stream
// error left by a bad index, since the outcome is already in Status.
THelpFile::THelpFile(std::unique_ptr<TStream> stream) : Stream(std::move(stream)) {
  if (!Stream || Stream->Status != stOk) {
    Status = hfNotFound;
    return;
  }
  ReadIndex();
  Stream->Reset();
}

// Status is set to hfNotHelpFile before anything is parsed, so each early return rejects the file
// and only the last line accepts it.
void THelpFile::ReadIndex() {
  TStream& s = *Stream;
  const int32_t size = s.GetSize();
  if (s.Status != stOk) {
    Status = hfNotFound;
    return;
  }
  Status = hfNotHelpFile;
  if (size < HelpHeaderSize) return;

  s.Seek(0);
  char signature[sizeof HelpFileSignature];
  s.Read(signature, sizeof signature);
  const uint16_t version = s.ReadWord();
  const uint16_t count = s.ReadWord();
  IndexPos = s.ReadLong();
  const int32_t fileSize = s.ReadLong();
  if (s.Status != stOk) return;
  if (std::memcmp(signature, HelpFileSignature, sizeof signature) != 0) return;
  if (version != HelpFileVersion || fileSize != size) return;
  // The bounds on IndexPos come first so that the subtraction can't go negative, and dividing
  // avoids multiplying a count taken from the file. With size 100 and IndexPos 80, 20 / 6 allows
  // at most 3 entries.
  if (IndexPos < HelpHeaderSize || IndexPos > size || (size - IndexPos) / 6 < count) return;

  Index.clear();
  Index.reserve(count);
  s.Seek(IndexPos);
  for (uint16_t i = 0; i < count; ++i) {
    TIndexEntry e;
    e.Context = s.ReadWord();
    e.Pos = s.ReadLong();
    if (s.Status != stOk) break;
    // Topic records lie between the header and the index; the smallest one
    // (tag, empty title, no paragraphs, no references) takes 7 bytes.
    if (e.Pos < HelpHeaderSize || e.Pos > IndexPos - 7) break;
    // Find uses a binary search, so contexts must rise strictly; a duplicate is rejected just like
    // a wrong order.
    if (!Index.empty() && e.Context <= Index.back().Context) break;
    Index.push_back(e);
  }
  // The index is taken whole or not at all: one bad entry stops the loop early, the count no
  // longer matches, and the entries read so far are dropped.
  if (s.Status != stOk || Index.size() != count) {
    Index.clear();
    return;
  }
  Status = hfOk;
}

// The result points into Index, so it holds only as long as Index isn't modified.
const THelpFile::TIndexEntry* THelpFile::Find(uint16_t context) const {
  auto it = std::lower_bound(Index.begin(), Index.end(), context,
                             [](const TIndexEntry& e, uint16_t c) { return e.Context < c; });
  return it != Index.end() && it->Context == context ? &*it : nullptr;
}

bool THelpFile::HasTopic(uint16_t context) const {
  return Find(context) != nullptr;
}

std::vector<uint16_t> THelpFile::Contexts() const {
  std::vector<uint16_t> out;
  out.reserve(Index.size());
  for (const TIndexEntry& e : Index) out.push_back(e.Context);
  return out;
}

// Returns null when the file wasn't accepted, the context isn't indexed or the record is damaged.
// Once ok turns false, the remaining steps are skipped and control falls through to the common
// Reset.
std::unique_ptr<THelpTopic> THelpFile::ReadTopic(uint16_t context) {
  const TIndexEntry* entry = Status == hfOk ? Find(context) : nullptr;
  if (entry == nullptr) return nullptr;

  TStream& s = *Stream;
  s.Reset();
  s.Seek(entry->Pos);
  // Every length is checked against what is left before the index, so that
  // a damaged count never makes the reader allocate or read beyond it.
  auto left = [&] { return int64_t(IndexPos) - s.GetPos(); };

  auto topic = std::make_unique<THelpTopic>();
  bool ok = s.ReadWord() == HelpTopicTag;
  if (ok) {
    const uint8_t titleLen = s.ReadByte();
    ok = s.Status == stOk && titleLen <= left();
    if (ok) {
      topic->Title.resize(titleLen);
      s.Read(topic->Title.data(), titleLen);
    }
  }
  uint16_t paraCount = ok ? s.ReadWord() : 0;
  // A paragraph takes at least 3 bytes.
  ok = ok && s.Status == stOk && int64_t(paraCount) * 3 <= left();
  for (uint16_t i = 0; ok && i < paraCount; ++i) {
    const uint8_t flags = s.ReadByte();
    const uint16_t len = s.ReadWord();
    // Bit 0 is the only flag the format knows; a record with another bit set counts as damaged.
    ok = s.Status == stOk && (flags & ~1u) == 0 && len <= left();
    if (!ok) break;
    THelpParagraph para;
    para.Wrap = (flags & 1) != 0;
    para.Text.resize(len);
    s.Read(para.Text.data(), len);
    topic->Paragraphs.push_back(std::move(para));
  }
  uint16_t refCount = ok ? s.ReadWord() : 0;
  // A reference is four words, 8 bytes, so a count of 10 needs at least 80 bytes before the index.
  ok = ok && s.Status == stOk && int64_t(refCount) * 8 <= left();
  for (uint16_t i = 0; ok && i < refCount; ++i) {
    THelpCrossRef x;
    x.Paragraph = s.ReadWord();
    x.Offset = s.ReadWord();
    x.Length = s.ReadWord();
    x.Target = s.ReadWord();
    // The reference must cover at least one character and end inside its paragraph. In an
    // 8-character text, offset 5 with length 3 just fits, because 5 + 3 is 8.
    ok = s.Status == stOk && x.Paragraph < topic->Paragraphs.size() && x.Length > 0 &&
         size_t(x.Offset) + x.Length <= topic->Paragraphs[x.Paragraph].Text.size();
    if (ok && !topic->CrossRefs.empty()) {
      const THelpCrossRef& prev = topic->CrossRefs.back();
      ok = x.Paragraph > prev.Paragraph ||
           (x.Paragraph == prev.Paragraph && x.Offset >= prev.Offset + prev.Length);
    }
    if (ok) topic->CrossRefs.push_back(x);
  }
  ok = ok && s.Status == stOk && s.GetPos() <= IndexPos;
  // Runs on failure too, so one damaged topic doesn't leave the shared stream in an error state.
  s.Reset();
  if (!ok) return nullptr;
  return topic;
}

// Never returns null. ReadTopic doesn't say why it failed, so the index is asked again: a listed
// context means a damaged record, an unlisted one means there is no such topic.
std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
  if (auto topic = ReadTopic(context)) return topic;
  return TextTopic(HasTopic(context) ? HelpDamagedTopicText : HelpNoTopicText);
}

// Writing.

namespace {

bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

// The limits are the largest values that the format's length byte and count words can hold. The
// cross-reference rules are the ones ReadTopic applies, so a topic that passes here won't be
// refused when read back.
bool CheckTopic(const THelpTopic& t, std::string* error) {
  if (t.Title.size() > 255) return Fail(error, "title longer than 255 characters: " + t.Title);
  if (t.Paragraphs.size() > 65535) return Fail(error, "too many paragraphs");
  if (t.CrossRefs.size() > 65535) return Fail(error, "too many cross references");
  for (const THelpParagraph& p : t.Paragraphs)
    if (p.Text.size() > 65535) return Fail(error, "paragraph longer than 65535 characters");
  const THelpCrossRef* prev = nullptr;
  for (const THelpCrossRef& x : t.CrossRefs) {
    if (x.Paragraph >= t.Paragraphs.size() || x.Length == 0 ||
        size_t(x.Offset) + x.Length > t.Paragraphs[x.Paragraph].Text.size())
      return Fail(error, "cross reference outside its paragraph");
    // References may touch but not overlap: after one at offset 4 with length 6, the next in that
    // paragraph may start at 10 but not at 9.
    if (prev != nullptr &&
        !(x.Paragraph > prev->Paragraph ||
          (x.Paragraph == prev->Paragraph && x.Offset >= prev->Offset + prev->Length)))
      return Fail(error, "cross references out of order or overlapping");
    prev = &x;
  }
  return true;
}

// Expects a topic that CheckTopic has passed, because the casts would silently cut larger sizes.
// Field order and widths must stay in step with ReadTopic.
void WriteTopic(TStream& s, const THelpTopic& t) {
  s.WriteWord(HelpTopicTag);
  s.WriteStr(t.Title);
  s.WriteWord(uint16_t(t.Paragraphs.size()));
  for (const THelpParagraph& p : t.Paragraphs) {
    s.WriteByte(p.Wrap ? 1 : 0);
    s.WriteWord(uint16_t(p.Text.size()));
    s.Write(p.Text.data(), p.Text.size());
  }
  s.WriteWord(uint16_t(t.CrossRefs.size()));
  for (const THelpCrossRef& x : t.CrossRefs) {
    s.WriteWord(x.Paragraph);
    s.WriteWord(x.Offset);
    s.WriteWord(x.Length);
    s.WriteWord(x.Target);
  }
}

}  // namespace

// Every check comes before the first write to s, so a false return leaves the stream untouched.
bool StoreHelpFile(TStream& s, const std::vector<THelpFileEntry>& entries, std::string* error) {
  std::vector<std::pair<uint16_t, size_t>> contexts;  // context, entry
  std::set<uint16_t> seen;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!CheckTopic(entries[i].Topic, error)) return false;
    for (uint16_t c : entries[i].Contexts) {
      if (!seen.insert(c).second)
        return Fail(error, "help context " + std::to_string(c) + " used twice");
      contexts.emplace_back(c, i);
    }
  }
  // There are 65536 distinct contexts, one more than the count word can express.
  if (contexts.size() > 65535) return Fail(error, "too many help contexts");
  // ReadIndex refuses an index whose contexts don't rise, so entries are ordered by context here,
  // whatever order the topics came in.
  std::sort(contexts.begin(), contexts.end());

  TMemoryStream body;
  std::vector<int32_t> offsets;
  for (const THelpFileEntry& e : entries) {
    // Taken before the topic is written, and counted from the start of the file. If the first
    // topic takes 7 bytes, the second starts at HelpHeaderSize + 7.
    offsets.push_back(HelpHeaderSize + body.GetPos());
    WriteTopic(body, e.Topic);
  }
  // The total is formed in 64 bits so that the 32-bit sums below can't overflow.
  if (int64_t(body.GetSize()) + HelpHeaderSize + 6 * int64_t(contexts.size()) > INT32_MAX)
    return Fail(error, "help file larger than 2 GB");
  const int32_t indexPos = HelpHeaderSize + body.GetSize();
  const int32_t fileSize = indexPos + 6 * int32_t(contexts.size());

  s.Write(HelpFileSignature, sizeof HelpFileSignature);
  s.WriteWord(HelpFileVersion);
  s.WriteWord(uint16_t(contexts.size()));
  s.WriteLong(indexPos);
  s.WriteLong(fileSize);
  s.Write(body.Bytes().data(), body.Bytes().size());
  for (const auto& [context, entry] : contexts) {
    s.WriteWord(context);
    // Contexts that share a topic get separate index records with the same position, so the body
    // is stored once.
    s.WriteLong(offsets[entry]);
  }
  return true;
}

}  // namespace tv
