// The resource-file container and its index.
#include "resfile/resource_file.hpp"

#include <algorithm>

namespace korm::resfile {

namespace {

// Keeps keyed objects in one block of a stream: a header, the object records, then an index and a
// back link. Init finds the block and loads its index into memory, and lookups then work on that
// copy, with positions relative to BasePos. The put methods write at IndexPos, over the stored
// index, and move IndexPos past the new record. The block on the stream is therefore incomplete
// until Flush writes index, back link and header again; Modified records that this is due. Moving
// or copying the block relies on the same Flush, aimed at another stream.
constexpr char sigBlock[4] = {'F', 'B', 'P', 'R'};
constexpr char sigBackLink[4] = {'F', 'B', 'B', 'L'};
// Four bytes each for the signature, the block length and the index position. It is also the
// position of the first object in a new or packed block.
constexpr int32_t headerSize = 12;

// Put, Delete, Rename and SetObjType all cut keys here, so an overlong key reaches the same entry
// in each of them.
std::string_view CutKey(std::string_view key) {
  return key.substr(0, 255);
}

}  // namespace

// Index.

void TResourceCollection::Load(tv::TStream& s) {
  FreeAll();
  SetLimit(0);
  const int16_t count = s.ReadInt();
  const int16_t limit = s.ReadInt();
  const int16_t delta = s.ReadInt();
  if (s.Status != tv::stOk) return;
  if (count < 0 || count >= MaxIndexCount) {
    // The count travels in ErrorInfo, from which Init tells a negative count from one that is too
    // large.
    s.Error(tv::stReadError, count);
    return;
  }
  Delta = delta;
  // A stored limit below the count is raised, so there is room for every entry about to be read.
  SetLimit(std::max(limit, count));
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TResourceItem> item = GetItem(s);
    if (s.Status != tv::stOk) {
      // A partly read index is dropped whole, so a failed load leaves no entries.
      FreeAll();
      return;
    }
    // Stored indexes are sorted, so the entry nearly always goes at the end.
    if (Items.empty() || Compare(Items.back()->Key, item->Key) < 0)
      AtInsert(Count(), std::move(item));
    else
      Insert(std::move(item));
  }
  s.ReadBool();  // Duplicates: an index never holds two equal keys
  Duplicates = false;
}

void TResourceCollection::Store(tv::TStream& s) const {
  StoreItems(s);
}

TResourceItem* TResourceCollection::Find(std::string_view key) const {
  int i;
  return Search(key, i) ? Items[i].get() : nullptr;
}

// The read order must mirror PutItem: position, size, key.
std::unique_ptr<TResourceItem> TResourceCollection::GetItem(tv::TStream& s) {
  auto item = std::make_unique<TResourceItem>();
  item->Pos = s.ReadLong();
  item->Size = s.ReadLong();
  item->Key = s.ReadStr();
  return item;
}

void TResourceCollection::PutItem(tv::TStream& s,
                                  const std::unique_ptr<TResourceItem>& item) const {
  s.WriteLong(item->Pos);
  s.WriteLong(item->Size);
  s.WriteStr(item->Key);
}

// Container.

TResourceFile::TResourceFile(std::unique_ptr<tv::TStream> stream)
    : OwnedStream(std::move(stream)), CurrentStream(OwnedStream.get()) {}

// Searches from the stream's current position. A stream without a block still gives a container,
// an empty one based where the search stopped; null comes back only when the stream's status is
// set, with the cause in failure if one was passed.
std::unique_ptr<TResourceFile> TResourceFile::Init(std::unique_ptr<tv::TStream> stream,
                                                   TInitFailure* failure) {
  std::unique_ptr<TResourceFile> rf(new TResourceFile(std::move(stream)));
  tv::TStream& s = rf->Stream();
  std::string reason;
  if (s.Status == tv::stOk) {
    TBlockSearch search = SearchBlock(ResourceKind, s);
    rf->BasePos = search.Base;
    rf->Found = search.Found;
    if (search.Found) {
      // Skips the signature and the block length; the index position is the third header field.
      s.Seek(rf->BasePos + 8);
      const int32_t indexPos = s.ReadLong();
      // The sum is taken in 64 bits, so a damaged index position cannot overflow before the range
      // check.
      const int64_t at = int64_t(rf->BasePos) + indexPos;
      if (s.Status != tv::stOk) {
        reason = "the block header is cut off";
      } else if (indexPos < headerSize || at > s.GetSize() - 7) {
        // Seven bytes is the shortest index: Count, Limit, Delta, Duplicates.
        reason = "the index position " + std::to_string(indexPos) + " lies outside the file";
        s.Error(tv::stReadError, 0);
      } else {
        rf->IndexPos = indexPos;
        s.Seek(int32_t(at));
        rf->Index.Load(s);
        if (s.Status == tv::stReadError && s.ErrorInfo >= MaxIndexCount)
          reason = "the index claims " + std::to_string(s.ErrorInfo) + " entries (at most " +
                   std::to_string(MaxIndexCount - 1) + ")";
        else if (s.Status == tv::stReadError && s.ErrorInfo < 0)
          reason = "the index claims a negative number of entries";
        else if (s.Status != tv::stOk)
          reason = "the index is cut off";
      }
    } else {
      // The first object will go right behind the space kept for the header, which Flush fills in
      // later.
      rf->IndexPos = headerSize;
    }
  } else {
    reason = "the file cannot be opened";
  }
  if (s.Status == tv::stOk) return rf;
  if (failure != nullptr) {
    failure->Status = s.Status;
    failure->ErrorInfo = s.ErrorInfo;
    failure->Reason = reason.empty() ? "read error" : reason;
  }
  // Keeps the destructor's Flush from writing to the stream that just failed.
  rf->Modified = false;
  return nullptr;
}

// A failed write cannot be reported from here; a caller who needs to know must call Flush first
// and look at the stream's status.
TResourceFile::~TResourceFile() {
  Flush();
}

void TResourceFile::Flush() {
  if (!Modified) return;
  tv::TStream& s = Stream();
  s.Seek(BasePos + IndexPos);
  Index.Store(s);
  // The length runs from the base to the end of the index, without the back link. If the index
  // ends at 100, the header stores 100 and the back link 108: a search skips forward 100 + 8 bytes
  // to the block's end, or goes from the back link 108 - 8 bytes back to its base.
  const int32_t resSize = s.GetPos() - BasePos;
  s.Write(sigBackLink, 4);
  s.WriteLong(resSize + 8);
  // Cuts at the current position, just behind the back link, so it must come before the seek to
  // the header. Otherwise the tail of a longer earlier block would remain.
  s.Truncate();
  s.Seek(BasePos);
  s.Write(sigBlock, 4);
  s.WriteLong(resSize);
  s.WriteLong(IndexPos);
  s.Flush();
  // A failed write leaves the index marked as changed.
  if (s.Status == tv::stOk) Modified = false;
}

bool TResourceFile::EntryInStream(const TResourceItem& entry) {
  return entry.Pos >= 0 && entry.Size >= 0 &&
         int64_t(BasePos) + entry.Pos + entry.Size <= Stream().GetSize();
}

std::unique_ptr<tv::TObject> TResourceFile::Get(std::string_view key) {
  TResourceItem* entry = Find(key);
  if (entry == nullptr) return nullptr;
  tv::TStream& s = Stream();
  if (!EntryInStream(*entry)) {
    // The error stays on the stream, and EntryForPut refuses to store anything while it is set.
    s.Error(tv::stReadError, 0);
    return nullptr;
  }
  s.Seek(BasePos + entry->Pos);
  return s.Get();
}

// Finds the entry for key or inserts an empty one; the index keeps ownership. An existing entry is
// reused, so its old record stays in the stream as unused bytes until the block is packed.
TResourceItem* TResourceFile::EntryForPut(std::string_view key) {
  tv::TStream& s = Stream();
  if (s.Status != tv::stOk) return nullptr;
  key = CutKey(key);
  int i;
  if (Index.Search(key, i)) return Index.At(i).get();
  auto entry = std::make_unique<TResourceItem>();
  entry->Key = std::string(key);
  TResourceItem* p = entry.get();
  if (!Index.AtInsert(i, std::move(entry))) {
    s.Error(tv::stWriteError, 0);
    return nullptr;
  }
  return p;
}

// Expects entry->Pos to hold the old IndexPos and the stream to stand right after the record. A
// record begun at 12 that ends at 52 gets size 40, and the next one starts at 52.
void TResourceFile::FinishPut(TResourceItem* entry) {
  IndexPos = Stream().GetPos() - BasePos;
  entry->Size = IndexPos - entry->Pos;
  Modified = true;
}

bool TResourceFile::Put(const tv::TObject* obj, std::string_view key) {
  TResourceItem* entry = EntryForPut(key);
  if (entry == nullptr) return false;
  entry->Pos = IndexPos;
  Stream().Seek(BasePos + IndexPos);
  Stream().Put(obj);
  FinishPut(entry);
  return Stream().Status == tv::stOk;
}

bool TResourceFile::PutAs(const tv::TObject* obj, std::string_view key, uint16_t objType) {
  return Put(obj, key) && SetObjType(key, objType);
}

bool TResourceFile::PutRaw(tv::TStream& source, std::string_view key, int32_t size) {
  if (size < 0) {
    Stream().Error(tv::stReadError, 0);
    return false;
  }
  TResourceItem* entry = EntryForPut(key);
  if (entry == nullptr) return false;
  entry->Pos = IndexPos;
  Stream().Seek(BasePos + IndexPos);
  Stream().CopyFrom(source, size);
  FinishPut(entry);
  return Stream().Status == tv::stOk;
}

bool TResourceFile::PutBuffer(const void* buffer, std::string_view key, size_t size) {
  TResourceItem* entry = EntryForPut(key);
  if (entry == nullptr) return false;
  entry->Pos = IndexPos;
  Stream().Seek(BasePos + IndexPos);
  Stream().Write(buffer, size);
  FinishPut(entry);
  return Stream().Status == tv::stOk;
}

// Only the index entry goes; IndexPos stays, and the record's bytes remain until the block is
// packed.
void TResourceFile::Delete(std::string_view key) {
  int i;
  if (!Index.Search(CutKey(key), i)) return;
  Index.AtFree(i);
  Modified = true;
}

TResourceItem* TResourceFile::Rename(std::string_view oldKey, std::string_view newKey) {
  int i;
  if (!Index.Search(CutKey(oldKey), i)) return nullptr;
  newKey = CutKey(newKey);
  TResourceItem* other = Find(newKey);
  // A new key that finds the entry being renamed is no conflict; one held by another entry is
  // refused.
  if (other != nullptr && other != Index.At(i).get()) return nullptr;
  // The index is sorted by key, so the entry is replaced rather than edited in place. Pointers to
  // the old entry are invalid afterwards.
  auto entry = std::make_unique<TResourceItem>();
  entry->Pos = Index.At(i)->Pos;
  entry->Size = Index.At(i)->Size;
  entry->Key = std::string(newKey);
  TResourceItem* p = entry.get();
  // Freed before the insert, so the old entry cannot count as a duplicate of the new one.
  Index.AtFree(i);
  Index.Insert(std::move(entry));
  Modified = true;
  return p;
}

// Overwrites the first word of the record in place. Size and position stay the same, so the index
// needs no rewrite and Modified is not set.
bool TResourceFile::SetObjType(std::string_view key, uint16_t objType) {
  TResourceItem* entry = Find(CutKey(key));
  if (entry == nullptr || !EntryInStream(*entry) || entry->Size < 2) return false;
  Stream().Seek(BasePos + entry->Pos);
  Stream().WriteWord(objType);
  return Stream().Status == tv::stOk;
}

std::optional<uint16_t> TResourceFile::StoredType(const TResourceItem& entry) {
  tv::TStream& s = Stream();
  if (s.Status != tv::stOk || entry.Pos < 0 || int64_t(BasePos) + entry.Pos + 2 > s.GetSize())
    return std::nullopt;
  s.Seek(BasePos + entry.Pos);
  uint16_t type = s.ReadWord();
  if (s.Status != tv::stOk) return std::nullopt;
  return type;
}

std::optional<std::vector<uint8_t>> TResourceFile::StoredBytes(const TResourceItem& entry) {
  tv::TStream& s = Stream();
  if (s.Status != tv::stOk || !EntryInStream(entry)) return std::nullopt;
  std::vector<uint8_t> bytes(size_t(entry.Size));
  s.Seek(BasePos + entry.Pos);
  s.Read(bytes.data(), bytes.size());
  if (s.Status != tv::stOk) return std::nullopt;
  return bytes;
}

std::unique_ptr<tv::TMemoryStream> TResourceFile::StoredRecord(const TResourceItem& entry) {
  std::optional<std::vector<uint8_t>> bytes = StoredBytes(entry);
  if (!bytes) return nullptr;
  auto record = std::make_unique<tv::TMemoryStream>();
  record->Assign(std::move(*bytes));
  return record;
}

// Copies header and objects, but not the index, to the current position of the target and makes
// that the working stream. The block there is complete only after the next Flush, which is why
// Modified is set.
void TResourceFile::MoveBlock(tv::TStream& to, bool pack) {
  tv::TStream& from = Stream();
  const int32_t newBase = to.GetPos();
  if (pack) {
    to.Seek(newBase + headerSize);
    for (auto& entry : Index) {
      if (!EntryInStream(*entry)) {
        to.Error(tv::stReadError, 0);
        break;
      }
      from.Seek(BasePos + entry->Pos);
      // Positions are reassigned in key order without gaps: records of 30 and 20 bytes land at 12
      // and 42, and IndexPos becomes 62.
      entry->Pos = to.GetPos() - newBase;
      to.CopyFrom(from, entry->Size);
    }
    IndexPos = to.GetPos() - newBase;
  } else if (IndexPos == headerSize && from.GetSize() - BasePos < headerSize) {
    // A new container whose header was never flushed: the next Flush writes it.
    const uint8_t header[headerSize] = {};
    to.Write(header, headerSize);
  } else {
    from.Seek(BasePos);
    to.CopyFrom(from, IndexPos);
  }
  // The old stream's failures belong to the copy too.
  if (from.Status != tv::stOk) to.Error(from.Status, from.ErrorInfo);
  CurrentStream = &to;
  BasePos = newBase;
  Modified = true;
}

// Hands the previous stream back to the caller. It is not flushed first, so pending index changes
// reach only the new stream.
std::unique_ptr<tv::TStream> TResourceFile::SwitchTo(std::unique_ptr<tv::TStream> newStream,
                                                     bool pack) {
  MoveBlock(*newStream, pack);
  std::unique_ptr<tv::TStream> old = std::move(OwnedStream);
  OwnedStream = std::move(newStream);
  CurrentStream = OwnedStream.get();
  return old;
}

void TResourceFile::WriteCopyTo(tv::TStream& target, bool pack) {
  // The own stream gets the current index first; an unchanged container's
  // stream holds it already, and may then be a read-only file.
  Flush();
  // Still set only if that Flush failed; restored at the end so the container's own stream is
  // written again later.
  const bool ownFlushFailed = Modified;
  const int32_t oldBase = BasePos;
  const int32_t oldIndexPos = IndexPos;
  // Packing moves the entries; the old stream's positions come back afterwards.
  std::vector<int32_t> positions;
  positions.reserve(size_t(Index.Count()));
  for (const auto& entry : Index) positions.push_back(entry->Pos);

  MoveBlock(target, pack);
  // MoveBlock made target the current stream, so this writes the index and header there.
  Flush();

  // From here the container is back on its own stream; a failure while copying shows only in the
  // status of target.
  CurrentStream = OwnedStream.get();
  BasePos = oldBase;
  IndexPos = oldIndexPos;
  for (int i = 0; i < Index.Count(); ++i) Index.At(i)->Pos = positions[size_t(i)];
  Modified = ownFlushFailed;
}

}  // namespace korm::resfile
