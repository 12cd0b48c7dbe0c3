// The directory listing of the file dialog: one entry per file or directory,
// the collection that keeps them in display order, the two-column list that
// shows them, and the path and mask helpers the file and directory dialogs share.
//
// File collection record (ObjType 61): the collection record (Count, Limit,
// Delta), then each entry as
//   Attr  Byte     faDirectory for a directory, else 0
//   Time  LongInt  modification time, seconds since 1970 (UTC), clamped
//   Size  LongInt  size in bytes, clamped to 2^31 - 1
//   Name  string record
// and the Duplicates Boolean of sorted collections.
//
// File list record (ObjType 62): the sorted list box record. A listing belongs
// to the directory it was read from, so the list is always stored absent and
// TopItem, Focused and Range as 0; the dialog reads the directory again when
// it runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/collection.hpp"
#include "tv/list_box.hpp"

namespace tv {

// Broadcasts of the file dialog. cmFileFocused carries a const TSearchRec* (an
// entry with an empty name when the list is empty); cmFileDoubleClicked the
// list.
enum : uint16_t {
  cmFileFocused = 102,
  cmFileDoubleClicked = 103,
};

enum : uint8_t { faDirectory = 0x10 };

// The longest path any dialog hands out; a longer one is refused, never cut.
inline constexpr size_t MaxPathLength = 255;

struct TSearchRec {
  uint8_t Attr = 0;
  int64_t Time = 0;  // seconds since 1970
  int64_t Size = 0;
  std::string Name;

  bool IsDirectory() const { return (Attr & faDirectory) != 0; }
};

// Entries in display order: ".." first, then the directories, then the files,
// each group by name without regard to case (names equal but for case in the
// order of their bytes).
class TFileCollection : public TSortedCollectionOf<TSearchRec, const TSearchRec*> {
 public:
  TFileCollection(int16_t limit = 10, int16_t delta = 10) : TSortedCollectionOf(limit, delta) {}
  explicit TFileCollection(TStream& s) { LoadItems(s); }
  void Store(TStream& s) const override { StoreItems(s); }

  const TSearchRec* KeyOf(const TSearchRec& item) const override { return &item; }
  int Compare(const TSearchRec* const& a, const TSearchRec* const& b) const override;

 protected:
  TSearchRec GetItem(TStream& s) override;
  void PutItem(TStream& s, const TSearchRec& item) const override;
};

// Fills files with the entries of directory (which ends in "/") that the list
// shows for wildCard: every subdirectory, ".." unless directory is "/", and the
// files whose names match one of the masks of wildCard. Names that start with
// "." are left out unless a mask starts with ".". Returns false when the
// directory cannot be read or has more entries than a collection holds (files
// then keeps what fitted).
bool ReadDirectoryEntries(const std::string& directory, std::string_view wildCard,
                          TFileCollection& files);

class TFileList : public TSortedListBox {
 public:
  // Two columns; scrollBar (a view of the same owner, normally horizontal)
  // scrolls by columns.
  TFileList(const TRect& bounds, TScrollBar* scrollBar);
  explicit TFileList(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  // Letters find the first entry whose name starts with what was typed so far
  // (any case); Backspace takes the last letter back.
  void HandleEvent(TEvent& event) override;

  // Replaces the listing by that of directory for wildCard; the result of
  // ReadDirectoryEntries.
  bool ReadDirectory(const std::string& directory, std::string_view wildCard);
  // The listing shown; null before the first ReadDirectory.
  TFileCollection* Files() const;
  // The focused entry, or null when the list is empty.
  const TSearchRec* FocusedEntry() const;

  // What was typed of the focused entry's name.
  std::string Search;

 private:
  bool ItemSelected = false;  // SelectItem ran during the event being handled
};

// True when name matches one of the masks of wildCard (separated by ";"),
// without regard to case. "*" stands for any run of characters, "?" for one;
// a mask that ends in ".*" also matches names without a dot ("*.*" matches
// everything).
bool MatchesWildCard(std::string_view name, std::string_view wildCard);
// True when text holds "*" or "?".
bool IsWild(std::string_view text);
// path made absolute (relative to base, an absolute directory) with "." and
// ".." resolved and repeated "/" dropped. A trailing "/" is kept.
std::string FExpand(std::string_view path, std::string_view base);
// True when path names an existing directory.
bool IsDirectory(const std::string& path);
// The current directory, ending in "/".
std::string CurrentDirectory();

extern TStreamRec RFileCollection;
extern TStreamRec RFileList;

}  // namespace tv
