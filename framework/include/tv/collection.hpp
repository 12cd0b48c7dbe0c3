// Collections and their stored form.
//
// Collection record: Count (Integer), Limit (Integer, the capacity when written),
// Delta (Integer, the growth step), then Count items in the class's item
// encoding. Sorted collections append Duplicates (Boolean). A collection never
// holds more than MaxCollectionSize items; a record with a larger or negative
// Count is damaged and reads as a stream error.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/objects.hpp"
#include "tv/stream.hpp"

namespace tv {

inline constexpr int16_t MaxCollectionSize = 16380;

// Items are held by value; T owns whatever the item owns.
template <class T>
class TCollectionOf : public TObject {
 public:
  explicit TCollectionOf(int16_t limit = 0, int16_t delta = 0) : Delta(delta) { SetLimit(limit); }

  int16_t Count() const { return int16_t(Items.size()); }
  int16_t Limit() const { return LimitValue; }
  T& At(int index) { return Items[index]; }
  const T& At(int index) const { return Items[index]; }

  // Inserts at index, growing by Delta when full; false when the collection is
  // at its maximum size.
  bool AtInsert(int index, T item) {
    if (Count() >= MaxCollectionSize) return false;
    if (Count() == LimitValue) SetLimit(Count() + std::max<int>(Delta, 1));
    Items.insert(Items.begin() + index, std::move(item));
    return true;
  }
  void AtPut(int index, T item) { Items[index] = std::move(item); }
  // Removes and frees the item.
  void AtFree(int index) { Items.erase(Items.begin() + index); }
  // Removes the item and hands it to the caller.
  T AtTake(int index) {
    T item = std::move(Items[index]);
    Items.erase(Items.begin() + index);
    return item;
  }
  void FreeAll() { Items.clear(); }
  virtual bool Insert(T item) { return AtInsert(Count(), std::move(item)); }

  // The capacity never falls below Count nor rises above MaxCollectionSize.
  void SetLimit(int limit) {
    LimitValue = int16_t(std::clamp<int>(limit, Count(), MaxCollectionSize));
    Items.reserve(LimitValue);
  }

  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  int16_t Delta = 0;

 protected:
  virtual T GetItem(TStream& s) = 0;
  virtual void PutItem(TStream& s, const T& item) const = 0;

  // Reads the collection record; called by the load constructor of the class
  // that defines the item encoding (virtual calls do not reach it from here).
  void LoadItems(TStream& s) {
    Items.clear();
    int16_t count = s.ReadInt();
    int16_t limit = s.ReadInt();
    Delta = s.ReadInt();
    if (count < 0 || count > MaxCollectionSize) {
      s.Error(stReadError, count);
      SetLimit(0);
      return;
    }
    SetLimit(std::max(limit, count));
    for (int i = 0; i < count && s.Status == stOk; ++i) Items.push_back(GetItem(s));
  }
  void StoreItems(TStream& s) const {
    s.WriteInt(Count());
    s.WriteInt(LimitValue);
    s.WriteInt(Delta);
    for (const T& item : Items) PutItem(s, item);
  }

  std::vector<T> Items;

 private:
  int16_t LimitValue = 0;
};

// Items kept in key order; with Duplicates, equal keys may occur several times
// and a new item goes before the equal ones already there.
template <class T, class Key>
class TSortedCollectionOf : public TCollectionOf<T> {
 public:
  using TCollectionOf<T>::TCollectionOf;

  virtual Key KeyOf(const T& item) const = 0;
  virtual int Compare(const Key& a, const Key& b) const = 0;

  // Binary search: true when the key is present; index is its first position,
  // or the place where it would be inserted.
  bool Search(const Key& key, int& index) const {
    int lo = 0, hi = this->Count() - 1;
    bool found = false;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      int c = Compare(KeyOf(this->Items[mid]), key);
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
        if (c == 0) {
          found = true;
          if (!Duplicates) lo = mid;
        }
      }
    }
    index = lo;
    return found;
  }
  // False (and the item is dropped) for a duplicate key when Duplicates is off.
  bool Insert(T item) override {
    int index;
    if (Search(KeyOf(item), index) && !Duplicates) return false;
    return this->AtInsert(index, std::move(item));
  }

  bool Duplicates = false;

 protected:
  void LoadItems(TStream& s) {
    TCollectionOf<T>::LoadItems(s);
    Duplicates = s.ReadBool();
  }
  void StoreItems(TStream& s) const {
    TCollectionOf<T>::StoreItems(s);
    s.WriteBool(Duplicates);
  }
};

// ObjType 50: items are tagged objects (absent items as the Word 0).
class TCollection : public TCollectionOf<std::unique_ptr<TObject>> {
 public:
  using TCollectionOf::TCollectionOf;
  explicit TCollection(TStream& s) { LoadItems(s); }
  void Store(TStream& s) const override { StoreItems(s); }

 protected:
  std::unique_ptr<TObject> GetItem(TStream& s) override { return s.Get(); }
  void PutItem(TStream& s, const std::unique_ptr<TObject>& item) const override {
    s.Put(item.get());
  }
};

// Strings compared byte by byte as unsigned characters, a prefix first.
inline int CompareStrings(std::string_view a, std::string_view b) {
  return a.compare(b);
}

// ObjType 51: items are string records (an empty string is the absent item).
class TStringCollection : public TSortedCollectionOf<std::string, std::string_view> {
 public:
  using TSortedCollectionOf::TSortedCollectionOf;
  explicit TStringCollection(TStream& s) { LoadItems(s); }
  void Store(TStream& s) const override { StoreItems(s); }

  std::string_view KeyOf(const std::string& item) const override { return item; }
  int Compare(const std::string_view& a, const std::string_view& b) const override {
    return CompareStrings(a, b);
  }

 protected:
  std::string GetItem(TStream& s) override { return s.ReadStr(); }
  void PutItem(TStream& s, const std::string& item) const override { s.WriteStr(item); }
};

// Registers TCollection (50) and TStringCollection (51); calling it again does nothing.
void RegisterCollections();

}  // namespace tv
