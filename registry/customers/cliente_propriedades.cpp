// The rural properties of the customer's party.
#include "registry/customers/cliente_propriedades.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/customers/propriedade_rural.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

// Builds the page once and opens nothing: `Abre` loads the rows. The data set comes first because
// the grid and the detail form are both given `DS_Propriedade`, so the form works on the row that
// is current in the grid.
TClientePropriedades::TClientePropriedades(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TabPropriedade");
  const TDeclaredDataSet propriedade =
      DeclareDataSet(form, {.query_name = "Q_Propriedade",
                            .update_name = "UPD_Propriedade",
                            .source_name = "DS_Propriedade",
                            .select = SqlPropriedade(),
                            .after_insert = DataSetHandler(this, &TClientePropriedades::Q_PropriedadeAfterInsert),
                            .before_post = DataSetHandler(this, &TClientePropriedades::Q_PropriedadeBeforePost)});
  Q_Propriedade = propriedade.query;
  DS_Propriedade = propriedade.source;
  // Typing in a bound control must not start an edit by itself; a row changes only after an
  // explicit insert or edit.
  DS_Propriedade->SetAutoEdit(false);
  // The fields carry display names: each is written into its column.
  Q_Propriedade->OnUpdateRecord = [](TDataSet* q, TUpdateKind k, TUpdateAction& a) {
    // `k` tells whether the cached row is an insert, a change or a delete, and
    // `ColunasPropriedade` supplies the mapping from display name to column.
    EscrevePorApelidos(q, "KORVA_AGR.PROPRIEDADE_RURAL", ColunasPropriedade(), k);
    // Marks the row as already written, so that the data set does not try to apply it a second
    // time.
    a = uaApplied;
  };
  // The mask is set again after each opening, when the field is sure to exist. The middle "1"
  // keeps the hyphen in the field's text: typing 12345678 gives "12345-678".
  Q_Propriedade->AfterOpen = [this](TDataSet*) { Q_Propriedade->FieldByName("CEP")->SetEditMask("00000\\-000;1;_"); };
  auto* botoes = Painel(form, aba, "pnlPropriedades", alTop, 33);
  b_add_propriedade = Botao(botoes, "b_add_propriedade", "Adiciona", 8,
                            [this](TComponent* s) { b_add_propriedadeClick(s); });
  b_mod_propriedade = Botao(botoes, "b_mod_propriedade", "Modifica", 122,
                            [this](TComponent* s) { b_mod_propriedadeClick(s); });
  b_exclui_propriedade = Botao(botoes, "b_exclui_propriedade", "Exclui", 236,
                               [this](TComponent* s) { b_exclui_propriedadeClick(s); });
  DBGrid13 = Grade(aba, "DBGrid13", DS_Propriedade);
  NovaColuna(DBGrid13, "Propriedade Rural", "Código", 70);
  NovaColuna(DBGrid13, "Nome", "Nome", 240);
  NovaColuna(DBGrid13, "Cidade", "Cidade", 160);
  NovaColuna(DBGrid13, "UF", "UF", 40);
  NovaColuna(DBGrid13, "Endereço", "Endereço", 240);
  NovaColuna(DBGrid13, "CEP", "CEP", 90);
  // A double click reaches the handler even while the button is disabled, which is why the handler
  // tests `Enabled` itself.
  DBGrid13->OnDblClick = [this](TComponent* s) { b_mod_propriedadeClick(s); };
  F_PropriedadeRuralDetalhe = NewForm<TF_PropriedadeRuralDetalhe>(form, DS_Propriedade);
}

// The page shows only when the current company's line of business is "AGRI"; otherwise the query
// stays closed, which also disables the three buttons. The read-only flag is stored first and the
// buttons are updated last, since they depend on both the flag and the query's state.
void TClientePropriedades::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  const bool agri = RamoAtividadeEmpresa(EmpresaAtual().AsFloat()) == "AGRI";
  Aba("TabPropriedade")->SetTabVisible(agri);
  if (agri) Reabre();
  else Q_Propriedade->Close();
  AtualizaBotoes();
}

// The query is closed first because opening an already open one would keep the rows of the
// previous customer.
void TClientePropriedades::Reabre() {
  Q_Propriedade->Close();
  Q_Propriedade->ParamByName("ID_ENTIDADE")->SetValue(form_->Mestre()->CampoEntidade("ID_ENTIDADE")->Value());
  Q_Propriedade->Open();
}

// Must run after whatever may alter the row count or the read-only state. An open list with no
// rows, for example, allows adding but neither changing nor deleting.
void TClientePropriedades::AtualizaBotoes() {
  const bool linhas = Q_Propriedade->Active() && !Q_Propriedade->IsEmpty();
  b_add_propriedade->SetEnabled(!somente_leitura_ && Q_Propriedade->Active());
  b_mod_propriedade->SetEnabled(!somente_leitura_ && linhas);
  b_exclui_propriedade->SetEnabled(!somente_leitura_ && linhas);
}

void TClientePropriedades::b_add_propriedadeClick(TComponent*) {
  // The order matters: a disabled button must not trigger `GravaClienteAntes`, and when that
  // returns false no row is inserted.
  if (!b_add_propriedade->Enabled() || !GravaClienteAntes()) return;
  F_PropriedadeRuralDetalhe->NovoRegistro(Q_Propriedade);
  AtualizaBotoes();
}

void TClientePropriedades::b_mod_propriedadeClick(TComponent*) {
  if (!b_mod_propriedade->Enabled() || Q_Propriedade->IsEmpty()) return;
  F_PropriedadeRuralDetalhe->AlteraRegistro(Q_Propriedade);
  AtualizaBotoes();
}

void TClientePropriedades::b_exclui_propriedadeClick(TComponent*) {
  if (!b_exclui_propriedade->Enabled() || Q_Propriedade->IsEmpty()) return;
  F_PropriedadeRuralDetalhe->ExcluiRegistro(Q_Propriedade, true, 0);
  AtualizaBotoes();
}

// Runs as soon as a row is inserted, before the user fills it in. One sequence number serves as
// both key and displayed code, and the owner's id is read from the master at that moment, so it
// must already be there.
void TClientePropriedades::Q_PropriedadeAfterInsert() {
  auto f = [this](const char* c) { return Q_Propriedade->FieldByName(c); };
  const double id = ProximoSequencial("KORVA_AGR.SQ_PROPRIEDADE_RURAL");
  f("ID_PROPRIEDADE_RURAL")->SetAsFloat(id);
  f("Propriedade Rural")->SetAsFloat(id);
  f("ID_ENTIDADE")->SetValue(form_->Mestre()->CampoEntidade("ID_ENTIDADE")->Value());
  for (const char* c : {"Plantio Direto", "Possui Agricultura Precisão", "Área Arrendada"}) f(c)->SetAsFloat(0);
  f("Tipo Posse")->SetAsString("P");
}

// The user works with the collection post's code while the row refers to it by id, so the id is
// looked up again at every post. An emptied code clears the id too, leaving no link to the former
// post.
void TClientePropriedades::Q_PropriedadeBeforePost() {
  const std::string codigo = Q_Propriedade->FieldByName("Código Posto Coleta")->AsString();
  Q_Propriedade->FieldByName("ID_POSTO_COLETA")
      ->SetValue(codigo.empty() ? Variant()
                                : PegaValorCampo("KORVA_AGR.POSTO_COLETA", "ID_POSTO_COLETA", "CODIGO_POSTO_COLETA",
                                                 "", Variant(codigo)));
}
