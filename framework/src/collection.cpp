// Stream registration of the two standard collections.
#include "tv/collection.hpp"

#include "tv/registry.hpp"

namespace tv {

void RegisterCollections() {
  static TStreamRec collection = MakeStreamRec<TCollection>(50);
  static TStreamRec stringCollection = MakeStreamRec<TStringCollection>(51);
  RegisterType(collection);
  RegisterType(stringCollection);
}

}  // namespace tv
