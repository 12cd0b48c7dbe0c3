// The directory tree of the change-directory dialog: the path from "/" down to
// the current directory and the subdirectories of that one, one line each.
//
// Directory collection record (ObjType 65): the collection record (Count,
// Limit, Delta), then each entry as DisplayText (string record: the line as
// shown, with its tree lines) and Directory (string record: the absolute path,
// ending in "/").
//
// Directory list box record (ObjType 66): the list box record. The tree
// belongs to the directory it was made for, so the list is always stored
// absent and TopItem, Focused and Range as 0; the dialog builds it again when
// it runs.
#pragma once

#include <string>

#include "tv/collection.hpp"
#include "tv/list_box.hpp"

namespace tv {

struct TDirEntry {
  std::string DisplayText;
  std::string Directory;
};

class TDirCollection : public TCollectionOf<TDirEntry> {
 public:
  TDirCollection(int16_t limit = 10, int16_t delta = 10) : TCollectionOf(limit, delta) {}
  explicit TDirCollection(TStream& s) { LoadItems(s); }
  void Store(TStream& s) const override { StoreItems(s); }

 protected:
  TDirEntry GetItem(TStream& s) override;
  void PutItem(TStream& s, const TDirEntry& item) const override;
};

// Fills dirs with the tree of directory (absolute, ending in "/") and returns
// the index of directory's own line. Subdirectories whose names start with
// "." are left out.
int BuildDirectoryTree(const std::string& directory, TDirCollection& dirs);

class TDirListBox : public TListBox {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* scrollBar);
  explicit TDirListBox(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText(int item, int maxLen) override;
  // Enter, Space or a double click: the owner changes to the item (cmChDir).
  void SelectItem(int item) override;
  // While the list has the focus, the owner's Chdir button is the default.
  void SetState(uint16_t aState, bool enable) override;
  void HandleEvent(TEvent& event) override;

  // Shows the tree of directory (absolute, ending in "/") with its line focused.
  void NewDirectory(const std::string& directory);
  TDirCollection* Dirs() const;
  // The focused line, or null when the list is empty.
  const TDirEntry* FocusedEntry() const;

  std::string Dir;  // the directory the tree was made for
  int Cur = 0;      // the index of its line

 private:
  bool ItemSelected = false;  // SelectItem ran during the event being handled
};

extern TStreamRec RDirCollection;
extern TStreamRec RDirListBox;

}  // namespace tv
