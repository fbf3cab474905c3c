// The customer form's pop-up menus as a table.
#include "registry/customers/cliente_menus.h"

#include "platform/forms/menus.h"

namespace {

// The table below drives the whole unit: each row ties a list, its pop-up menu, one item and the
// button whose click the item passes on. CriaMenusEncaminhamento walks the rows in order, makes a
// menu at the first row that names it and finds it again by name for the following ones. Items of
// ordinary rows go through Encaminha, which looks at the button's state at the moment of the
// click, while rows marked direto click without that test. The items keep a plain pointer to their
// button, so the buttons must live as long as the menus.
const TEncaminhamentoMenu kEncaminhamentos[] = {
    {"PopupMenu13", "DBGrid10", "Adiciona8", "Adiciona", "B_ADICIONA2"},
    {"PopupMenu13", "DBGrid10", "Modifica8", "Modifica", "B_MODIFICA2"},
    {"PopupMenu13", "DBGrid10", "Exclui9", "Exclui", "B_EXCLUI2"},
    {"PopupMenu8", "dbgGrupoCliente", "MenuItem6", "Adiciona", "sbInsFamiliaGrupo"},
    {"PopupMenu8", "dbgGrupoCliente", "MenuItem7", "Modifica", "sbEditFamiliaGrupo"},
    {"PopupMenu8", "dbgGrupoCliente", "MenuItem8", "Exclui", "sbDelFamiliaGrupo"},
    {"PopupMenu9", "DBGrid9", "MenuItem9", "Adiciona", "b_adiciona_dependente"},
    {"PopupMenu9", "DBGrid9", "Modifica6", "Modifica", "b_modifica_dependente"},
    {"PopupMenu9", "DBGrid9", "Exclui7", "Exclui", "b_exclui_dependente"},
    {"PopupMenu10", "DBGrid12", "Adiciona4", "Adiciona", "B_Adiciona_Info_Especificas"},
    {"PopupMenu10", "DBGrid12", "Modifica7", "Modifica", "B_modifica_Info_Especificas"},
    {"PopupMenu10", "DBGrid12", "Exclui4", "Exclui", "B_Exclui_Info_Especificas"},
    {"PopupMenu7", "DBGrid8", "Adiciona5", "Adiciona", "SpeedButton14"},
    {"PopupMenu7", "DBGrid8", "Modifica5", "Modifica", "SpeedButton15"},
    {"PopupMenu7", "DBGrid8", "Exclui5", "Exclui", "SpeedButton16"},
    {"PopupMenu3", "DBGrid1", "Adiciona2", "Adiciona", "SpeedButton1"},
    {"PopupMenu3", "DBGrid1", "Modifica4", "Modifica", "SpeedButton8"},
    {"PopupMenu3", "DBGrid1", "Exclui2", "Exclui", "SpeedButton3"},
    {"PopupMenu4", "DBGrid6", "Adiciona3", "&Adiciona", "SpeedButton7"},
    {"PopupMenu4", "DBGrid6", "Modifica3", "&Modifica", "SpeedButton9"},
    {"PopupMenu4", "DBGrid6", "Exclui3", "&Exclui", "SpeedButton10"},
    {"PopupMenu5", "DBGrid7", "MenuItem1", "Adiciona", "SpeedButton11"},
    {"PopupMenu5", "DBGrid7", "MenuItem2", "Modifica", "SpeedButton12"},
    {"PopupMenu5", "DBGrid7", "MenuItem3", "Exclui", "SpeedButton13"},
    {"PopupMenu11", "DBGrid_Linha", "Adiciona6", "Adiciona", "B_Adiciona_linha"},
    {"PopupMenu11", "DBGrid_Linha", "Modifica10", "Modifica", "b_modifica_linha"},
    {"PopupMenu11", "DBGrid_Linha", "Exclui6", "Exclui", "B_Exclui_Linha"},
    {"PopupMenu12", "DBGrid_Etiqueta", "Adiciona7", "Adiciona", "B_AdicionaEtiqueta"},
    {"PopupMenu12", "DBGrid_Etiqueta", "Exclui8", "Exclui", "B_ExcluiEtiqueta"},
    {"PopupMenu15", "DBGrid14", "MenuItem13", "Adiciona", "B_AdicionaCategoria"},
    {"PopupMenu15", "DBGrid14", "MenuItem14", "Exclui", "B_ExcluiCategoria"},
    {"PopupMenu16", "DBGrid16", "Adiciona9", "Adiciona", "SpeedButton27"},
    {"PopupMenu16", "DBGrid16", "Modifica9", "Modifica", "SpeedButton28"},
    {"PopupMenu16", "DBGrid16", "Exclui10", "Exclui", "SpeedButton29"},
    {"PopupMenu17", "DBGrid17", "MenuItem15", "Adiciona", "b_add_secao"},
    {"PopupMenu17", "DBGrid17", "MenuItem17", "Exclui", "b_del_secao"},
    {"PopupMenu18", "DBGrid18", "Adiciona10", "Adiciona", "SpeedButton23"},
    {"PopupMenu18", "DBGrid18", "Excluir1", "Excluir", "Sb_ExcluiContaCategoria"},
    {"PopupMenu14", "DBGrid13", "MenuItem10", "Adiciona", "b_add_propriedade", true},
    {"PopupMenu14", "DBGrid13", "MenuItem11", "Modifica", "b_mod_propriedade", true},
    {"PopupMenu14", "DBGrid13", "MenuItem12", "Exclui", "b_exclui_propriedade", true},
    {"popCND", "cxGridCND", "MenuItem20", "&Adiciona", "btnIncluirCND", true},
    {"popCND", "cxGridCND", "MenuItem21", "&Modifica", "btnAlterarCND", true},
    {"popCND", "cxGridCND", "MenuItem22", "&Exclui", "btnExcluiCND", true},
};

}  // namespace

std::span<const TEncaminhamentoMenu> EncaminhamentosCliente() { return kEncaminhamentos; }

// Accepts a null button, so a caller may pass the result of a failed look-up or cast without
// testing it first.
void Encaminha(TControl* botao) {
  if (botao && botao->Enabled()) botao->Click();
}

void CriaMenusEncaminhamento(TForm* form) {
  for (const TEncaminhamentoMenu& e : kEncaminhamentos) {
    auto* grade = dynamic_cast<TControl*>(form->FindComponent(e.grade));
    auto* botao = dynamic_cast<TControl*>(form->FindComponent(e.botao));
    // A row is passed over while its list or button is not on the form, and also when a component
    // already bears the item's name. A later call therefore adds just the rows whose controls have
    // appeared since, without doubling the earlier items.
    if (!grade || !botao || form->FindComponent(e.item)) continue;
    auto* menu = dynamic_cast<TPopupMenu*>(form->FindComponent(e.menu));
    // The name given here is what the next row's look-up finds: PopupMenu13 is made for Adiciona8
    // and reused for Modifica8 and Exclui9. Without it each item would land in a menu of its own.
    if (!menu) {
      menu = new TPopupMenu(form);
      menu->SetName(e.menu);
    }
    // Rows sharing a menu also share a list, so repeating the binding for each of them changes
    // nothing.
    grade->SetPopupMenu(menu);
    TMenuItem* item = NewMenuItem(form, menu->Items(), e.item, e.legenda);
    // The lambdas copy the button's pointer, not the row, and a direto item clicks even a disabled
    // button.
    if (e.direto) item->OnClick = [botao](TComponent*) { botao->Click(); };
    else item->OnClick = [botao](TComponent*) { Encaminha(botao); };
  }
}
