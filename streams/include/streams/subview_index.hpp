// Subview indexes that a group writes for subviews it keeps a handle on.
//
// A subview index is a Word: k (1..number of subviews) names the k-th subview
// in stored order, 0 names none. A group reads its indexes after its subviews,
// so they resolve at once; a handle that is not one of the group's subviews is
// written as 0.
#pragma once

#include <cstdint>

#include "tv/group.hpp"
#include "tv/stream.hpp"

namespace korm::streams {

// The subview the next Word names, or null when it names none, lies outside
// the group or is not a T.
template <class T>
T* ReadSubviewIndex(tv::TStream& s, const tv::TGroup& owner) {
  return dynamic_cast<T*>(owner.At(s.ReadWord()));
}

inline void WriteSubviewIndex(tv::TStream& s, const tv::TGroup& owner, const tv::TView* view) {
  s.WriteWord(view == nullptr ? 0 : uint16_t(owner.IndexOf(view)));
}

}  // namespace korm::streams
