// The type registry: which class reads and writes the record of each ObjType.
//
// The registry is a list of registration records, newest first. Reading finds
// the first record with a given ObjType, writing the first record whose class
// identity is the object's exact dynamic class. Records are static objects that
// are linked in and out but never freed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <vector>

#include "tv/objects.hpp"

namespace tv {

class TStream;

struct TStreamRec {
  using LoadFn = std::unique_ptr<TObject> (*)(TStream&);
  using StoreFn = void (*)(const TObject&, TStream&);

  uint16_t ObjType = 0;
  const std::type_info* VMTLink = nullptr;  // the class the record stands for
  LoadFn Load = nullptr;                    // may be absent
  StoreFn Store = nullptr;                  // may be absent
  TStreamRec* Next = nullptr;
};

// A registration record for class T with its load constructor and Store.
template <class T>
TStreamRec MakeStreamRec(uint16_t objType, bool withLoad = true, bool withStore = true) {
  TStreamRec rec;
  rec.ObjType = objType;
  rec.VMTLink = &typeid(T);
  if (withLoad)
    rec.Load = [](TStream& s) -> std::unique_ptr<TObject> { return std::make_unique<T>(s); };
  if (withStore) rec.Store = [](const TObject& o, TStream& s) { o.Store(s); };
  return rec;
}

class TRegistry {
 public:
  // The process-wide registry that TStream::Get and Put consult.
  static TRegistry& Global();

  // Adds rec at the head. A 0 ObjType or one already registered by another
  // record is a programming error: the program stops with run-time error 212.
  // Registering the record that is already in force again does nothing.
  void RegisterType(TStreamRec& rec);
  // rec takes the place of the record with its ObjType, or is added at the head.
  // Returns the record it replaced (nullptr when none).
  TStreamRec* Replace(TStreamRec& rec);

  // Unlinks rec; the record itself stays valid.
  void Remove(TStreamRec& rec);

  const TStreamRec* Find(uint16_t objType) const;
  const TStreamRec* Find(const std::type_info& cls) const;
  bool IsRegistered(uint16_t objType) const { return Find(objType) != nullptr; }

 private:
  TStreamRec* Head = nullptr;
};

inline void RegisterType(TStreamRec& rec) {
  TRegistry::Global().RegisterType(rec);
}
inline TStreamRec* ReplaceRegistration(TStreamRec& rec) {
  return TRegistry::Global().Replace(rec);
}

// Stops the program the way a run-time error does: "Runtime error N" on
// standard output, exit status N.
[[noreturn]] void RunError(int code);

// Puts design-time records in force for the lifetime of the guard and then puts
// back the records they replaced, in the same order.
class TSubstitution {
 public:
  TSubstitution(std::initializer_list<TStreamRec*> records, TRegistry& reg = TRegistry::Global());
  ~TSubstitution();
  TSubstitution(const TSubstitution&) = delete;
  TSubstitution& operator=(const TSubstitution&) = delete;

 private:
  TRegistry& Reg;
  std::vector<TStreamRec*> Records;
  std::vector<TStreamRec*> Previous;  // nullptr where a record was added, not replaced
};

// A small integer that stands for a class in ErrorInfo after a failed Put.
int16_t ClassIdentity(const std::type_info& cls);

}  // namespace tv
