// Status definitions and items, their stored list, and the status line view.
#include "tv/status_line.hpp"

#include <utility>

#include "tv/stream.hpp"

namespace tv {

namespace {

// Frees a chain linked through Next in a loop instead of one nested
// destructor call per element.
template <class T>
void FreeChain(std::unique_ptr<T>& head) {
  std::unique_ptr<T> rest = std::move(head);
  while (rest) rest = std::move(rest->Next);
}

}  // namespace

TStatusItem::~TStatusItem() {
  FreeChain(Next);
}
TStatusDef::~TStatusDef() {
  FreeChain(Next);
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
  auto def = std::make_unique<TStatusDef>();
  def->Next = std::move(next);
  def->Min = min;
  def->Max = max;
  def->Items = std::move(items);
  return def;
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
  auto item = std::make_unique<TStatusItem>();
  item->Next = std::move(next);
  item->Text = std::string(text);
  item->KeyCode = keyCode;
  item->Command = command;
  return item;
}

TStatusDef* FindStatusDef(TStatusDef* defs, uint16_t helpCtx) {
  for (TStatusDef* d = defs; d; d = d->Next.get())
    if (d->Covers(helpCtx)) return d;
  return nullptr;
}

std::unique_ptr<TStatusDef> ReadStatusDefList(TStream& s) {
  std::unique_ptr<TStatusDef> head;
  std::unique_ptr<TStatusDef>* defLink = &head;
  int16_t defCount = s.ReadInt();
  for (int i = 0; i < defCount && s.Status == stOk; ++i) {
    auto def = std::make_unique<TStatusDef>();
    def->Min = s.ReadWord();
    def->Max = s.ReadWord();
    int16_t itemCount = s.ReadInt();
    std::unique_ptr<TStatusItem>* itemLink = &def->Items;
    for (int j = 0; j < itemCount && s.Status == stOk; ++j) {
      auto item = std::make_unique<TStatusItem>();
      item->Text = s.ReadStr();
      item->KeyCode = s.ReadWord();
      item->Command = s.ReadWord();
      *itemLink = std::move(item);
      itemLink = &(*itemLink)->Next;
    }
    *defLink = std::move(def);
    defLink = &(*defLink)->Next;
  }
  return head;
}

void WriteStatusDefList(TStream& s, const TStatusDef* defs) {
  int16_t defCount = 0;
  for (const TStatusDef* d = defs; d; d = d->Next.get()) ++defCount;
  s.WriteInt(defCount);
  for (const TStatusDef* d = defs; d; d = d->Next.get()) {
    s.WriteWord(d->Min);
    s.WriteWord(d->Max);
    int16_t itemCount = 0;
    for (const TStatusItem* p = d->Items.get(); p; p = p->Next.get()) ++itemCount;
    s.WriteInt(itemCount);
    for (const TStatusItem* p = d->Items.get(); p; p = p->Next.get()) {
      s.WriteStr(p->Text);
      s.WriteWord(p->KeyCode);
      s.WriteWord(p->Command);
    }
  }
}

}  // namespace tv
