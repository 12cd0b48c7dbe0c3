// List boxes: a list viewer over a collection of strings; the sorted list box
// also finds items by typing their first letters.
//
// List box record (ObjType 16 TListBox, 68 TSortedListBox): the list viewer
// record, then List (tagged object: the collection shown, normally a
// TStringCollection, or the Word 0 when there is none).
//
// Data record (TListBoxRec): the list pointer and the focused item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/collection.hpp"
#include "tv/list_viewer.hpp"

namespace tv {

struct TListBoxRec {
  TObject* List = nullptr;  // the collection; lent, never owned by the record
  uint16_t Selection = 0;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
  explicit TListBox(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText(int item, int maxLen) override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  // Shows the record's list in place of its own (its own is freed). The list
  // stays the caller's: the list box never frees a list it got this way.
  void SetData(const void* rec) override;

  // Takes list (owned) and sets the range to its count.
  virtual void NewList(std::unique_ptr<TObject> list);
  // The collection shown; null when none. Items of a plain TCollection have
  // no text.
  TObject* List() const { return ListPtr; }
  int ListCount() const;

 protected:
  // Puts list in place; owned tells whether the list box frees it.
  void TakeList(TObject* list, bool owned);
  // Stores the record of this box as an empty one: no list, and TopItem,
  // Focused and Range 0. Boxes that fill their list from outside state (the
  // file and directory lists) store themselves so.
  void StoreEmpty(TStream& s) const;

 private:
  TObject* ListPtr = nullptr;
  std::unique_ptr<TObject> Owned;  // ListPtr when the list box owns it
};

class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
  explicit TSortedListBox(TStream& s);

  void HandleEvent(TEvent& event) override;
  void NewList(std::unique_ptr<TObject> list) override;

  // Characters of the focused item matched by typing so far.
  int SearchPos = 0;
  uint8_t ShiftState = 0;
};

extern TStreamRec RListBox;
extern TStreamRec RSortedListBox;

}  // namespace tv
