// Handing owned objects over by type: a checked downcast of an owning
// pointer, so that loading or copying an object of an expected class needs no
// hand-written dynamic_cast and release.
#pragma once

#include <memory>

namespace tv {

// object as a T; null, with the object freed, when it is none.
template <class T, class U>
std::unique_ptr<T> DowncastOwned(std::unique_ptr<U> object) {
  T* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) return nullptr;
  object.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace tv
