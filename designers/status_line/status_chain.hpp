// Index operations on the chains of a status line: its definitions and the
// items of one definition are singly linked lists that own their successors
// (Next), so taking an element out and putting it back is relinking owners.
#pragma once

#include <memory>
#include <utility>

namespace korm::designers::status_line {

// The number of elements from first on.
template <class T>
int ChainCount(const T* first) {
  int n = 0;
  for (; first != nullptr; first = first->Next.get()) ++n;
  return n;
}

// The element at index (0-based), or null when the chain is shorter.
template <class T>
T* ChainAt(T* first, int index) {
  if (index < 0) return nullptr;
  for (; first != nullptr && index > 0; --index) first = first->Next.get();
  return first;
}

// The link that holds the element at index: head for 0, the Next of the
// element before otherwise; null when index lies beyond the end.
template <class T>
std::unique_ptr<T>* ChainLink(std::unique_ptr<T>& head, int index) {
  if (index < 0) return nullptr;
  std::unique_ptr<T>* link = &head;
  for (; index > 0; --index) {
    if (*link == nullptr) return nullptr;
    link = &(*link)->Next;
  }
  return link;
}

// Unlinks count elements from index on and returns them as a chain of their
// own (fewer when the chain ends first; null when there are none).
template <class T>
std::unique_ptr<T> ChainTake(std::unique_ptr<T>& head, int index, int count = 1) {
  std::unique_ptr<T>* link = ChainLink(head, index);
  if (link == nullptr || *link == nullptr || count < 1) return nullptr;
  std::unique_ptr<T> taken = std::move(*link);
  T* last = taken.get();
  for (int i = 1; i < count && last->Next != nullptr; ++i) last = last->Next.get();
  *link = std::move(last->Next);
  return taken;
}

// Links the chain taken in so that its first element stands at index (the
// end when the chain is shorter). Returns the number of elements inserted.
template <class T>
int ChainInsert(std::unique_ptr<T>& head, int index, std::unique_ptr<T> taken) {
  if (taken == nullptr) return 0;
  std::unique_ptr<T>* link = ChainLink(head, index < 0 ? 0 : index);
  if (link == nullptr) link = ChainLink(head, ChainCount(head.get()));
  int n = 1;
  T* last = taken.get();
  for (; last->Next != nullptr; last = last->Next.get()) ++n;
  last->Next = std::move(*link);
  *link = std::move(taken);
  return n;
}

// The element at a row of a list, found from the row looked up last when it
// is that row or the next one, so that drawing a list walks the chain once.
// Reset after every change of the chain.
template <class T>
class TChainCache {
 public:
  T* At(T* first, int index) {
    if (Element != nullptr && index == Index) return Element;
    if (Element != nullptr && index == Index + 1)
      Element = Element->Next.get();
    else
      Element = ChainAt(first, index);
    Index = index;
    return Element;
  }
  void Reset() {
    Element = nullptr;
    Index = -1;
  }

 private:
  T* Element = nullptr;
  int Index = -1;
};

}  // namespace korm::designers::status_line
