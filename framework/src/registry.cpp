// The type registry and the design-time substitution guard.
#include "tv/registry.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tv {

// The function's static is built on first use, so the registry also works when called from the
// initialisers of other globals.
TRegistry& TRegistry::Global() {
  static TRegistry registry;
  return registry;
}

void RunError(int code) {
  std::fflush(stdout);
  std::printf("Runtime error %d\n", code);
  std::fflush(stdout);
  // _Exit runs no destructors and need not flush the streams, hence the flush by hand above.
  std::_Exit(code);
}

void TRegistry::RegisterType(TStreamRec& rec) {
  // Registering the same record twice does nothing. This has to come before the number check,
  // which would find the record itself and stop the program.
  for (TStreamRec* r = Head; r != nullptr; r = r->Next)
    if (r == &rec) return;
  if (rec.ObjType == 0 || Find(rec.ObjType) != nullptr) RunError(212);
  // The list runs through the records themselves, so a record must live as long as it is
  // registered.
  rec.Next = Head;
  Head = &rec;
}

// Puts rec in the place of the record with the same ObjType and returns the old one, or adds it
// and returns null. The old record's Next is cleared, so it can be put back later.
TStreamRec* TRegistry::Replace(TStreamRec& rec) {
  for (TStreamRec** link = &Head; *link != nullptr; link = &(*link)->Next) {
    TStreamRec* old = *link;
    if (old->ObjType != rec.ObjType) continue;
    if (old == &rec) return old;
    rec.Next = old->Next;
    *link = &rec;
    old->Next = nullptr;
    return old;
  }
  rec.Next = Head;
  Head = &rec;
  return nullptr;
}

const TStreamRec* TRegistry::Find(uint16_t objType) const {
  for (const TStreamRec* r = Head; r != nullptr; r = r->Next)
    if (r->ObjType == objType) return r;
  return nullptr;
}

const TStreamRec* TRegistry::Find(const std::type_info& cls) const {
  for (const TStreamRec* r = Head; r != nullptr; r = r->Next)
    if (r->VMTLink != nullptr && *r->VMTLink == cls) return r;
  return nullptr;
}

TSubstitution::TSubstitution(std::initializer_list<TStreamRec*> records, TRegistry& reg)
    : Reg(reg) {
  for (TStreamRec* rec : records) {
    // A record that took no one's place is simply taken out again afterwards.
    Previous.push_back(Reg.Replace(*rec));
  }
  Records.assign(records.begin(), records.end());
}

TSubstitution::~TSubstitution() {
  // Previous[i] belongs to Records[i]. A record that was already registered is its own
  // predecessor, so putting it back changes nothing.
  for (size_t i = 0; i < Records.size(); ++i) {
    if (Previous[i] != nullptr)
      Reg.Replace(*Previous[i]);
    else
      Reg.Remove(*Records[i]);
  }
}

void TRegistry::Remove(TStreamRec& rec) {
  for (TStreamRec** link = &Head; *link != nullptr; link = &(*link)->Next)
    if (*link == &rec) {
      *link = rec.Next;
      rec.Next = nullptr;
      return;
    }
}

int16_t ClassIdentity(const std::type_info& cls) {
  // FNV-1a of the class name, folded to 15 bits so it reads as a positive Integer.
  uint32_t h = 2166136261u;
  // The text of name() is up to the compiler, so the number can differ between builds made with
  // different ones.
  for (const char* p = cls.name(); *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
  return int16_t((h ^ (h >> 15)) & 0x7FFF);
}

}  // namespace tv
