// The Make function of a menu.
#include "sourcegen/menu_writer.hpp"

#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

namespace {

// Writes a Pascal function that rebuilds a menu as one nested constructor expression. WriteMenu
// emits the parts that passes selects and hands the item chain to WriteItems, which recurses into
// submenus. An item's call stays open so that the next item becomes its last argument.
void WriteItems(TSourceWriter& out, const tv::TMenu* menu, int indent,
                const TSourceTables& tables) {
  int count = 0;
  for (const tv::TMenuItem* item = menu != nullptr ? menu->Items.get() : nullptr; item != nullptr;
       item = item->Next.get(), ++count) {
    out.WriteFill(' ', indent);
    if (item->IsSeparator()) {
      out.WriteStr("NewLine(\r\n");
    } else if (item->IsSubMenu()) {
      out.WriteFmt("NewSubMenu('%z', %s, NewMenu(\r\n",
                   {QuoteText(item->Name), tables.HelpCtx(item->HelpCtx)});
      // The nested call also closes the NewMenu( opened just above, even for a null submenu, and
      // leaves NewSubMenu( open for the next item.
      WriteItems(out, item->SubMenu.get(), indent + 2, tables);
      out.WriteStr(",\r\n");
    } else {
      out.WriteFmt("NewItem('%z', '%z', %s, %s, %s,\r\n",
                   {QuoteText(item->Name), QuoteText(item->Param), tables.KeyCode(item->KeyCode),
                    tables.Command(item->Command), tables.HelpCtx(item->HelpCtx)});
    }
  }
  out.WriteFill(' ', indent);
  out.WriteStr("nil");
  // One parenthesis per item plus one for the caller's NewMenu(, so three items end in nil)))).
  out.WriteStr(std::string(size_t(count) + 1, ')'));
}

}  // namespace

void WriteMenu(TSourceWriter& out, const tv::TMenuView& menu, std::string_view name,
               uint16_t passes, const TSourceTables& tables) {
  const std::string n = PascalName(name);
  const char* c = dynamic_cast<const tv::TMenuPopup*>(&menu) != nullptr ? "MenuPopup" : "MenuBar";
  if (passes & gpDeclarations) out.WriteFmt("function Make%s: P%s;\r\n\r\n", {n, c});
  if (!(passes & gpCode)) return;
  out.WriteFmt("function Make%s: P%s;\r\nvar\r\n  Menu: P%s;\r\n  R: TRect;\r\nbegin\r\n",
               {n, c, c});
  out.WriteFmt("  R.Assign(%d, %d, %d, %d);\r\n", {0, 0, 80, 1});
  out.WriteFmt("  Menu := New(P%s, Init(R, NewMenu(\r\n", {c});
  WriteItems(out, menu.GetMenu(), 4, tables);
  out.WriteLn();
  // These two close Init( and New(; WriteItems has already closed NewMenu(.
  out.WriteStr("  ));\r\n");
  out.WriteFmt("  Make%s := Menu;\r\n", {n});
  out.WriteStr("end;\r\n\r\n");
}

}  // namespace korm::sourcegen
