// The program's own stored collections and clipboard objects.
//
// 65043 string entry collection: Count, Limit, Delta (Integers), Count string
//       entries each a key (Word) and a string record, then Duplicates (Boolean,
//       always 0: no two entries share a key). Kept sorted by key, unsigned.
// 65053 recent-files list: Count, Limit, Delta, then Count file names as
//       string records, newest first.
// 65060 clipboard: Count, Limit, Delta, then Count entries, each the held
//       object as a tagged object followed by its description (string record).
//       The modified flag lives in memory only.
// 65063 menu items clipboard entry: a menu item list (tv/menu.hpp).
// 65064 status definitions clipboard entry: a status definition list
//       (tv/status_line.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/collection.hpp"
#include "tv/menu.hpp"
#include "tv/status_line.hpp"

namespace korm::streams {

// What a clipboard object made from a stored resource remembers of it: the
// resource's bytes as stored (ObjType included), in memory only. The object
// alone rebuilds the resource with the record's defaults (a new view header,
// strings regrouped by key); pasting the remembered bytes keeps the resource
// exactly as it was. Empty for objects made otherwise (read from KORM.CLP, put
// together by a designer).
struct TCopiedResource {
  std::vector<uint8_t> StoredImage;
};

struct TStringEntry {
  uint16_t Key = 0;
  std::string Text;
};

// 65043: the strings of a string list, as the string list designer and the
// clipboard hold them.
class TStringEntryCollection : public tv::TSortedCollectionOf<TStringEntry, uint16_t>,
                               public TCopiedResource {
 public:
  explicit TStringEntryCollection(int16_t limit = 100, int16_t delta = 20);
  explicit TStringEntryCollection(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  uint16_t KeyOf(const TStringEntry& item) const override { return item.Key; }
  int Compare(const uint16_t& a, const uint16_t& b) const override {
    return a < b ? -1 : (a > b ? 1 : 0);
  }

 protected:
  TStringEntry GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, const TStringEntry& item) const override;
};

// 65053: the last resource files closed, newest first, at most MaxRecentFiles.
class TRecentFilesCollection : public tv::TCollectionOf<std::string> {
 public:
  static constexpr int MaxRecentFiles = 5;

  explicit TRecentFilesCollection(int16_t limit = MaxRecentFiles, int16_t delta = 0)
      : TCollectionOf(limit, delta) {}
  explicit TRecentFilesCollection(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  // Puts name first; when the list is full the oldest entry goes.
  bool Insert(std::string name) override;
  // The index of name (compared exactly), or -1.
  int IndexOf(std::string_view name) const;

 protected:
  std::string GetItem(tv::TStream& s) override { return s.ReadStr(); }
  void PutItem(tv::TStream& s, const std::string& item) const override { s.WriteStr(item); }
};

// One clipboard entry: a copied object and the description it was given.
struct TClipboardEntry {
  std::unique_ptr<tv::TObject> Object;  // owned; never null for an entry made by the program
  std::string Description;
};

// 65060: the program's clipboard.
class TClipboardCollection : public tv::TCollectionOf<TClipboardEntry> {
 public:
  explicit TClipboardCollection(int16_t limit = 5, int16_t delta = 1)
      : TCollectionOf(limit, delta) {}
  // Loading clears Modified.
  explicit TClipboardCollection(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  // Inserting and freeing entries set Modified.
  bool Insert(TClipboardEntry entry) override;
  void FreeEntry(int index);

  bool Modified = false;

 protected:
  TClipboardEntry GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, const TClipboardEntry& item) const override;
};

// 65063: a menu item tree on the clipboard.
class TMenuItemsClipEntry : public tv::TObject, public TCopiedResource {
 public:
  explicit TMenuItemsClipEntry(std::unique_ptr<tv::TMenu> menu) : Menu(std::move(menu)) {}
  explicit TMenuItemsClipEntry(tv::TStream& s) : Menu(tv::ReadMenuItemList(s)) {}
  void Store(tv::TStream& s) const override { tv::WriteMenuItemList(s, Menu.get()); }

  std::unique_ptr<tv::TMenu> Menu;  // owned; null stands for no items
};

// 65064: a status definition list on the clipboard.
class TStatusDefsClipEntry : public tv::TObject, public TCopiedResource {
 public:
  explicit TStatusDefsClipEntry(std::unique_ptr<tv::TStatusDef> defs) : Defs(std::move(defs)) {}
  explicit TStatusDefsClipEntry(tv::TStream& s) : Defs(tv::ReadStatusDefList(s)) {}
  void Store(tv::TStream& s) const override { tv::WriteStatusDefList(s, Defs.get()); }

  std::unique_ptr<tv::TStatusDef> Defs;  // owned; null is the empty list
};

}  // namespace korm::streams
