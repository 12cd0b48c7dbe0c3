// Reading a stored object and storing it again, as kormres check does.
#include "tools/kormres/record_check.hpp"

#include <algorithm>
#include <memory>

#include "tools/kormres/check_design.hpp"
#include "tv/string_list.hpp"

namespace korm::kormres {

namespace {

constexpr uint16_t otStringList = 52;

// A string list is read through its reader, which keeps no copy of the
// strings; it is stored again by putting every string that its index names
// into a writer, group by group in index order, as the string list designer
// writes a list. Once the strings put outgrow the stored record the copy
// cannot be the same, so no more are put: a crafted index that claims many
// strings costs no more than the record's own bytes.
void StoreStringList(const tv::TStringList& list, size_t storedSize, tv::TStream& out) {
  tv::TStrListMaker maker(0xFFFF, 0xFFFF);
  size_t put = 0;
  list.ForEachString([&](uint16_t key, const std::string& text) {
    maker.Put(key, text);
    put += std::min<size_t>(text.size(), 255) + 1;
    return put <= storedSize;
  });
  out.WriteWord(otStringList);
  maker.Store(out);
}

}  // namespace

std::string CheckStoredObject(const std::vector<uint8_t>& stored, bool& readable, bool design) {
  readable = false;
  std::unique_ptr<tv::TSubstitution> designTime;
  if (design) designTime = DesignTimeFor(stored);
  tv::TMemoryStream in;
  in.Assign(stored);
  std::unique_ptr<tv::TObject> obj = in.Get();
  if (in.Status != tv::stOk)
    return "unreadable: stream error " + std::to_string(in.Status) + ", info " +
           std::to_string(in.ErrorInfo);
  readable = true;
  const size_t consumed = size_t(in.GetPos());

  tv::TMemoryStream out;
  if (const auto* list = dynamic_cast<const tv::TStringList*>(obj.get()))
    StoreStringList(*list, stored.size(), out);
  else
    out.Put(obj.get());
  if (out.Status != tv::stOk) {
    readable = false;
    return "cannot be stored again: stream error " + std::to_string(out.Status) + ", info " +
           std::to_string(out.ErrorInfo);
  }
  const std::vector<uint8_t>& copy = out.Bytes();
  if (copy == stored && consumed == stored.size()) return "same";
  if (copy == stored) return "differs at offset " + std::to_string(consumed);
  // A copy that is a part of the stored record differs where it ends.
  auto mismatch = std::mismatch(stored.begin(), stored.end(), copy.begin(), copy.end());
  std::string line = "differs at offset " + std::to_string(mismatch.first - stored.begin());
  if (designTime != nullptr) {
    designTime.reset();
    line += DesignDifference(stored);
  }
  return line;
}

}  // namespace korm::kormres
