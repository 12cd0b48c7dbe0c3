// The resource list of the resource manager: the entries of the container's
// index that pass the window's filter, each shown as its key and the name of
// its stored type.
//
// Record (ObjType 65091): the list box record; the list itself is not stored
// (the window builds it from the container).
#pragma once

#include <string>
#include <string_view>

#include "resfile/resource_file.hpp"
#include "streams/control_records.hpp"
#include "tv/collection.hpp"

namespace korm::manager {

// Entries of the container's index in key order. It does not own them: they
// belong to the index and stay valid until deleted or renamed there.
class TResourceList : public tv::TSortedCollectionOf<resfile::TResourceItem*, std::string_view> {
 public:
  TResourceList(int16_t limit = 30, int16_t delta = 8) : TSortedCollectionOf(limit, delta) {}

  std::string_view KeyOf(resfile::TResourceItem* const& item) const override { return item->Key; }
  int Compare(const std::string_view& a, const std::string_view& b) const override {
    return tv::CompareStrings(a, b);
  }
  // The position of the entry with key, or -1.
  int IndexOfKey(std::string_view key) const;

 protected:
  resfile::TResourceItem* GetItem(tv::TStream&) override { return nullptr; }
  void PutItem(tv::TStream&, resfile::TResourceItem* const&) const override {}
};

// Key cut or padded to 30 characters, then the type name.
std::string ResourceLine(std::string_view key, uint16_t objType);

class TResourceListBox : public streams::TResourceListBoxBase {
 public:
  using TResourceListBoxBase::TResourceListBoxBase;

  // The key padded to 30 characters and the stored type's name, cut to maxLen.
  std::string GetText(int item, int maxLen) override;
  // Typing finds the first entry whose key begins, in capitals, with the
  // letters typed so far.
  void HandleEvent(tv::TEvent& event) override;

  // Shows list (owned); the focus goes to focused when it lies inside it,
  // else to the first entry. The old list is freed.
  void ShowList(std::unique_ptr<TResourceList> list, int focused);
  TResourceList* Entries() const;
  // The focused entry, or null for an empty list.
  resfile::TResourceItem* FocusedEntry() const;

  // The container whose stream holds the stored types; not owned. Set by the
  // window before any list is shown.
  resfile::TResourceFile* ResFile = nullptr;

 private:
  bool SearchFrom(const std::string& prefix);
};

tv::TStreamRec& ResourceListBoxRec();

}  // namespace korm::manager
