// Load constructors and Store of the program's own controls.
#include "streams/control_records.hpp"

namespace korm::streams {

TConstListButtonBase::TConstListButtonBase(const tv::TRect& bounds, tv::TInputLine* link,
                                           int16_t table, bool hex)
    : TView(bounds), Link(link), Table(table), Hex(hex) {
  // Like a history icon: it watches its field's keys after the field had them.
  Options |= tv::ofPostProcess;
  // A view's default event mask leaves broadcasts out, so without this bit none would reach the
  // button.
  EventMask |= tv::evBroadcast;
}

TConstListButtonBase::TConstListButtonBase(tv::TStream& s) : TView(s) {
  // Link is passed by reference because a peer pointer is resolved only when the owning group has
  // loaded its subviews; it must not be used in this constructor. The options and event mask are
  // not set again here, since the TView record carries them.
  s.ReadPeer(Link);
  Table = s.ReadInt();
  Hex = s.ReadBool();
}

void TConstListButtonBase::Store(tv::TStream& s) const {
  // The base record goes first, then the fields in the order the load constructor reads them;
  // changing one side alone makes stored dialogs unreadable.
  TView::Store(s);
  s.WritePeer(Link);
  s.WriteInt(Table);
  s.WriteBool(Hex);
}

TConstNameViewBase::TConstNameViewBase(const tv::TRect& bounds, tv::TInputLine* link, int16_t table)
    : TView(bounds), Link(link), Table(table) {
  EventMask |= tv::evBroadcast;
}

TConstNameViewBase::TConstNameViewBase(tv::TStream& s) : TView(s) {
  s.ReadPeer(Link);
  // This record ends here: unlike the button's, it has no Hex flag.
  Table = s.ReadInt();
}

void TConstNameViewBase::Store(tv::TStream& s) const {
  TView::Store(s);
  s.WritePeer(Link);
  s.WriteInt(Table);
}

TMenuItemFieldBase::TMenuItemFieldBase(const tv::TRect& bounds, int maxLen, uint8_t field,
                                       std::unique_ptr<tv::TValidator> validator)
    : TInputLine(bounds, maxLen, std::move(validator)), Field(field) {}

TMenuItemFieldBase::TMenuItemFieldBase(tv::TStream& s) : TInputLine(s) {
  // Field is a single byte placed after the complete input line record.
  Field = s.ReadByte();
}

void TMenuItemFieldBase::Store(tv::TStream& s) const {
  TInputLine::Store(s);
  s.WriteByte(Field);
}

TStringItemListBase::TStringItemListBase(const tv::TRect& bounds, int numCols,
                                         tv::TScrollBar* scrollBar, bool sorted)
    : TListBox(bounds, numCols, scrollBar), Sorted(sorted) {}

TStringItemListBase::TStringItemListBase(tv::TStream& s) : TListBox(s) {
  // Sorted follows the list box's own data, matching Store.
  Sorted = s.ReadBool();
}

void TStringItemListBase::Store(tv::TStream& s) const {
  TListBox::Store(s);
  s.WriteBool(Sorted);
}

}  // namespace korm::streams
