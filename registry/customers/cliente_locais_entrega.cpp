// The customer's delivery places: the list on the customer form and the
// dialog over its current row (postal code and address, billing identity,
// registrations, coordinates, route).
#include "registry/customers/cliente_locais_entrega.h"

#include <functional>
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/forms/page_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_enderecos.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/consultas_externas.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

namespace {

// An SQL comment carried by the list's query, its write statements and the city lookup; it has no
// effect on their results.
const char* const kTag = "/*PRG#4366*/";

// The columns of a place, read and written; the insert carries the number the
// cached row drew, so that the row's later change or delete finds it.
const char* const kColunas[] = {
    "SEQUENCIAL_LOCAL_ENTREGA", "CODIGO_CLIENTE", "CODIGO_LOCAL", "CODIGO_CIDADE", "UF", "ENDERECO", "NUMERO",
    "BAIRRO", "CIDADE", "CEP", "TELEFONE", "CNPJ_COBRANCA", "INSCRICAO_ESTADUAL", "NUMERO_MATRICULA",
    "ITINERARIO", "RAZAO_SOCIAL", "LATITUDE", "LONGITUDE", "PONTO_REFERENCIA"};

// The text of the map column's cells: a click on one opens the place's map.
const char* const kTextoMapa = "'Ver no mapa' LOCALIZACAO";

// Joins the column names with ", ", giving "SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ..." with no
// comma at the start. The select and the write statements share kColunas, so a column added there
// is both read and stored.
std::string ListaColunas() {
  std::string lista;
  for (const char* c : kColunas) lista += std::string(lista.empty() ? "" : ", ") + c;
  return lista;
}

}  // namespace

// ---- The dialog -----------------------------------------------------------------------------

TF_Entidade2_Cliente_Local_Entrega::TF_Entidade2_Cliente_Local_Entrega(TComponent* owner,
                                                                       TF_Entidade2_Cliente* cliente,
                                                                       TDataSource* dsLocalEntrega)
    : TF_DetailGrid2(owner), cliente_(cliente), fonte_(dsLocalEntrega) {
  // The dialog edits the current row of the data source it is given and creates no data set of its
  // own. The source and the customer form must outlive it.
  SetName("F_Entidade2_Cliente_Local_Entrega");
  SetCaption("Local de entrega");
  SetWidth(640);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  // Builds one row of the form and returns its panel with its label. The panel receives the edits;
  // most labels are not used again, but those of the document and the state registration are kept
  // for FormShow.
  auto linha = [this, corpo](const std::string& nome, const std::string& rotulo) {
    auto* r = NewChild<TRowPanel>(this, corpo, "R_" + nome);
    return std::pair{r, NovoControle<TLabel>(this, r, "L_" + nome, rotulo)};
  };
  // Typed in capitals but for the number, city, state and document.
  auto edita = [this](TWinControl* pai, const std::string& nome, const std::string& campo, int largura = 0) {
    auto* e = NovoControleDados<TDBEdit>(this, pai, nome, fonte_, campo);
    if (campo != "NUMERO" && campo != "CIDADE" && campo != "UF" && campo != "CNPJ_COBRANCA") e->SetCharCase(ecUpperCase);
    // A width of zero, the default, leaves the edit at the size it was created with.
    if (largura > 0) e->SetWidth(largura);
    return e;
  };
  auto [r_cep, l_cep] = linha("CEP", "CEP");
  dbeCEP = edita(r_cep, "dbeCEP", "CEP", 100);
  sbPesquisaCEP = NovoControle<TSpeedButton>(this, r_cep, "sbPesquisaCEP", "...");
  auto [r_endereco, l_endereco] = linha("Endereco", "Endereço/Número");
  dbeEndereco = edita(r_endereco, "dbeEndereco", "ENDERECO", 360);
  DBENUMERO = edita(r_endereco, "DBENUMERO", "NUMERO", 90);
  DBENUMERO->SetMaxLength(20);
  auto [r_bairro, l_bairro] = linha("Bairro", "Bairro");
  dbeBairro = edita(r_bairro, "dbeBairro", "BAIRRO", 260);
  auto [r_cidade, l_cidade] = linha("Cidade", "Cidade");
  dbeCidade = edita(r_cidade, "dbeCidade", "CIDADE", 260);
  NovoControle<TLabel>(this, r_cidade, "L_UF", "UF");
  dbeUF = edita(r_cidade, "dbeUF", "UF", 40);
  // City and state start locked because they are normally filled from the postal code. dbeCEPExit
  // unlocks them for a foreign party when the service is in use.
  for (TDBEdit* e : {dbeCidade, dbeUF}) {
    e->SetEnabled(false);
    e->SetReadOnly(true);
  }
  auto [r_ponto, l_ponto] = linha("PontoReferencia", "Ponto de Referência");
  DBEPONTOREFERENCIA = edita(r_ponto, "DBEPONTOREFERENCIA", "PONTO_REFERENCIA", 400);
  auto [r_itinerario, l_itinerario] = linha("Itinerario", "Itinerário / Observações");
  dbeItinerario = edita(r_itinerario, "dbeItinerario", "ITINERARIO", 400);
  auto [r_telefone, l_telefone] = linha("Telefone", "Telefone");
  dbeTelefone = edita(r_telefone, "dbeTelefone", "TELEFONE", 140);
  auto [r_cnpj, l_cnpj] = linha("Cnpj", "CNPJ");
  // Kept as a member because FormShow changes this caption according to the legal form and the
  // country.
  Label1 = l_cnpj;
  dbeCnpj = edita(r_cnpj, "dbeCnpj", "CNPJ_COBRANCA", 160);
  auto [r_razao, l_razao] = linha("RazaoSocial", "Razão Social");
  dbeRazaoSocial = edita(r_razao, "dbeRazaoSocial", "RAZAO_SOCIAL", 400);
  auto [r_ie, l_ie] = linha("InscricaoEstadual", "Inscrição Estadual");
  Label5 = l_ie;
  dbeInscricaoEstadual = edita(r_ie, "dbeInscricaoEstadual", "INSCRICAO_ESTADUAL", 160);
  NovoControle<TLabel>(this, r_ie, "L_NumeroMatricula", "Número Matrícula");
  dbeNumeroMatricula = edita(r_ie, "dbeNumeroMatricula", "NUMERO_MATRICULA", 120);
  auto [r_coordenadas, l_latitude] = linha("Coordenadas", "Latitude");
  edtLatitude = edita(r_coordenadas, "edtLatitude", "LATITUDE", 120);
  NovoControle<TLabel>(this, r_coordenadas, "L_Longitude", "Longitude");
  edtLongitude = edita(r_coordenadas, "edtLongitude", "LONGITUDE", 120);

  dbeCEP->OnExit = std::bind_front(&TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit, this);
  // F3 needs no test here, since the click handler itself returns when the button is disabled.
  dbeCEP->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) sbPesquisaCEP->Click();
  };
  sbPesquisaCEP->OnClick = std::bind_front(&TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick, this);
  FirstTabField = dbeCEP;
}

// Reads one column of the configuration held by the customer's master record, as text. Callers
// therefore compare it with strings such as "1".
std::string TF_Entidade2_Cliente_Local_Entrega::Config(const std::string& coluna) const {
  return ValorConfig(cliente_->Mestre()->ConfigKorva(), coluna);
}

// Reads the party type from the master record at each call, so a type changed on the main form
// counts at the next check.
bool TF_Entidade2_Cliente_Local_Entrega::Estrangeiro() const {
  return cliente_->Mestre()->CampoEntidade("TIPO_ENTIDADE")->AsString() == "E";
}

// The leading :: reaches the free function of the same name, which this member would otherwise
// hide. The wrapper supplies the dialog's four address controls.
void TF_Entidade2_Cliente_Local_Entrega::HabilitaCamposEndereco(bool Habilitar) {
  ::HabilitaCamposEndereco(dbeEndereco, dbeBairro, dbeCidade, dbeUF, Habilitar);
}

void TF_Entidade2_Cliente_Local_Entrega::FormShow(TComponent* Sender) {
  FirstTabField = dbeCEP;
  TF_DetailGrid2::FormShow(Sender);
  // The address is open for typing when the party is foreign or the company does not use the
  // postal-code service. In the remaining case it starts closed and the service's answer fills it.
  HabilitaCamposEndereco(cliente_->Estrangeiro() || !cliente_->UsaServicoCEP());
  // The document's caption and mask by the party's legal form and the company's country.
  TField* documento = Linha()->FieldByName("CNPJ_COBRANCA");
  const std::string forma = cliente_->Mestre()->CampoEntidade("TIPO_ENTIDADE")->AsString();
  const bool brasil = Config("CODIGO_PAIS_EMPRESA") == "55";
  // Chooses the caption and the mask together. In Brazil they are the default name and the
  // national mask; elsewhere they are the configured ones. With no configured name the default
  // caption is used and the mask is left alone. For example, a company abroad that configured
  // "DNI" for persons sees "DNI" with the mask from EXTERIOR_MASCARA_PESSOA_FISICA.
  auto nomenclatura = [&](const char* padrao, const char* nome, const char* mascara, const std::string& nacional) {
    if (brasil) {
      Label1->SetCaption(padrao);
      documento->SetEditMask(nacional);
    } else if (Config(nome).empty()) {
      Label1->SetCaption(padrao);
    } else {
      Label1->SetCaption(Config(nome));
      documento->SetEditMask(Config(mascara));
    }
  };
  // "F" takes the person's settings and "E" has fixed captions that ignore the configuration. Any
  // other value, an empty one included, is treated as a company.
  if (forma == "F") {
    nomenclatura("CPF", "EXTERIOR_NOMENCLATURA_FISICA", "EXTERIOR_MASCARA_PESSOA_FISICA", cliente_->MASK_CPF);
  } else if (forma == "E") {
    Label1->SetCaption("CNPJ");
    documento->SetEditMask("");
    Label5->SetCaption("Insc. Estadual");
  } else {
    nomenclatura("CNPJ", "NOMENCLATURA_REGISTRO_EXTERIOR", "EXTERIOR_MASCARA_PESSOA_JURID", cliente_->MASK_CNPJ);
  }
}

// Copies the last answer held by F_CEP into the row, so it must follow a call that returned 0,
// with the row already in edit. `com_cep` is true after a search, where the code was picked in the
// other form, and false after an exit, where the user has already typed it here.
void TF_Entidade2_Cliente_Local_Entrega::AplicaDadosCEP(bool com_cep) {
  const TDadosCEP& d = F_CEP->Dados;
  auto f = [this](const char* c) { return Linha()->FieldByName(c); };
  if (com_cep) f("CEP")->SetAsString(d.CEP);
  f("ENDERECO")->SetAsString(d.Endereco);
  f("BAIRRO")->SetAsString(d.Bairro);
  f("CIDADE")->SetAsString(d.Municipio);
  f("UF")->SetAsString(d.UF);
  // What the service gave stays as given; what it did not is typed.
  dbeEndereco->SetEnabled(d.Endereco.empty());
  // The colour follows the enabled state. An answer with a street but no district shows the street
  // locked in the menu colour and the district white and ready for typing.
  dbeEndereco->SetColor(d.Endereco.empty() ? clWhite : clMenu);
  dbeBairro->SetEnabled(d.Bairro.empty());
  dbeBairro->SetColor(d.Bairro.empty() ? clWhite : clMenu);
  // The answer brings no house number, so the focus goes to the field the user still has to fill.
  FocaControle(DBENUMERO);
}

// Takes one of three routes for a row in edit: ask the service, look the code up in the local
// tables, or, for a foreign party under the service, open the address for typing. A row that is
// not in edit is left alone, so tabbing through the field changes nothing.
void TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit(TComponent*) {
  const bool servico = cliente_->UsaServicoCEP();
  // The service is not asked about a foreign party's code. Without the service a foreign party
  // still goes through the local tables below.
  const bool barrado = servico && Estrangeiro();
  const bool editando = EmEdicao(Linha());
  auto f = [this](const char* c) { return Linha()->FieldByName(c); };
  const std::string cep = Trim(f("CEP")->AsString());
  if (editando && !barrado) {
    if (servico) {
      // The service answers 0 when it found the code and -1 when it did not; any other value is
      // reported as a communication failure.
      const int r = F_CEP->Consulta(cep);
      if (r == -1) {
        MessageDlg("CEP não encontrado!", mtWarning, {mbOK});
        // Raising here skips AplicaDadosCEP, so the address already in the row is not overwritten
        // by a failed lookup.
        throw EAbort();
      }
      if (r != 0) {
        MessageDlg("Falha na Comunicação!", mtError, {mbOK});
        throw EAbort();
      }
      AplicaDadosCEP(false);
      return;
    }
    // The local tables may give no street or district, so the fields are opened before the lookup
    // whatever it finds.
    HabilitaCamposEndereco(true);
    // The street is looked up just when there is a code, the party is not foreign and the address
    // is blank. An address the user typed is not replaced.
    if (!cep.empty() && !Estrangeiro() && Trim(f("ENDERECO")->AsString()).empty())
      f("ENDERECO")->SetAsString(VarToStr(PegaValorCampo("KORVA_FIN.CEP", "Logradouro", "CEP", "", Variant(cep))));
    // The postal code leads to its city through CODIGO_CIDADE. An unknown or blank code simply
    // gives an empty result, handled below.
    auto cidade = ConsultaCadastro(std::string("SELECT ") + kTag +
                                   " C.DESCRICAO, C.UF, C.ID_CIDADE FROM KORVA_FIN.CIDADE C, KORVA_FIN.CEP CEP "
                                   "WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
    cidade->ParamByName("CEP")->SetAsString(cep);
    cidade->Open();
    const bool achou = !cidade->IsEmpty();
    // Without a city for the code the place keeps the city it had (a new
    // place and a changed one alike), unless the company asks for it empty.
    if (achou || Config("APROVACAO_LIMITE_CREDITO") == "1") {
      // Name, state and city code change together, so the three cannot end up describing different
      // cities. When no city was found and the setting asks for it, all three become null.
      f("CIDADE")->SetValue(achou ? cidade->FieldByName("DESCRICAO")->Value() : Variant());
      f("UF")->SetValue(achou ? cidade->FieldByName("UF")->Value() : Variant());
      f("CODIGO_CIDADE")->SetValue(achou ? cidade->FieldByName("ID_CIDADE")->Value() : Variant());
    }
    cidade->Close();
    // Unlike the service route, this one warns without raising, so the user may leave the field
    // and keep the code. A blank code gives no warning.
    if (!cep.empty() && !achou) MessageDlg("CEP Inválido!!", mtWarning, {mbOK});
    return;
  }
  // Reached by an edited row when the service is in use and the party is foreign, the two cases
  // above having returned.
  if (editando) {
    // A foreign party under the postal-code service: the address is typed.
    HabilitaCamposEndereco(true);
    // The constructor made these two both disabled and read-only, so both states are lifted before
    // the user can type a city and state.
    for (TDBEdit* e : {dbeCidade, dbeUF}) {
      e->SetEnabled(true);
      e->SetReadOnly(false);
    }
  }
}

// Searches by address instead of by code. A domestic party under the service uses the service's
// own search; the others, foreign parties included, choose from the local tables.
void TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick(TComponent*) {
  if (!sbPesquisaCEP->Enabled()) return;
  if (cliente_->UsaServicoCEP() && !Estrangeiro()) {
    const int r = F_CEP->Pesquisa();
    // This answer ends the search before the row is put in edit, so the place stays exactly as it
    // was.
    if (r == -2) return;
    // From here the row is in edit for a success and for a failure alike. AplicaDadosCEP needs
    // that in order to assign the fields, and after a failure the user can type the code at once.
    if (!EmEdicao(Linha())) Linha()->Edit();
    if (r == 0) {
      // Passes true because the code was found by the search and is not yet in the row.
      AplicaDadosCEP(true);
      return;
    }
    if (r == -1)
      MessageDlg("CEP não encontrado!", mtWarning, {mbOK});
    else
      MessageDlg("Falha na Comunicação!", mtError, {mbOK});
    FocaControle(dbeCEP);
    return;
  }
  FocaControle(dbeCEP);
  const Variant cep = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
      " FROM KORVA_FIN.CEP, KORVA_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
      1, 3, 1, pgWordSearch);
  // Leaving the list without choosing keeps the row untouched and out of edit.
  if (cep.IsNull() || VarToStr(cep).empty()) return;
  if (!EmEdicao(Linha())) Linha()->Edit();
  Linha()->FieldByName("CEP")->SetValue(cep);
  // Assigning the field does not fire OnExit, so the handler is called directly. The chosen code
  // then fills the address, city and state by the same rules as a typed one.
  dbeCEPExit(dbeCEP);
}

// ---- The list on the customer form ----------------------------------------------------------

TClienteLocaisEntrega::TClienteLocaisEntrega(TF_Entidade2_Cliente* cliente, TGroupBox* grupo)
    : TComponent(cliente), cliente_(cliente) {
  SetName("LocaisEntrega");
  // The places hang on the customer's query through `parent` and CODIGO_CLIENTE. The map text is a
  // constant added to the select alone: it is not in kColunas, so it is shown in the grid and
  // never written.
  const TDeclaredDataSet locais = DeclareDataSet(
      cliente, {.query_name = "qryLocalEntrega",
                .update_name = "Upd_LocalEntrega",
                .source_name = "dsLocalEntrega",
                .select = std::string("SELECT ") + kTag + " " + ListaColunas() + ", " + kTextoMapa +
                          " FROM KORVA_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
                          "ORDER BY SEQUENCIAL_LOCAL_ENTREGA",
                .write = TableWriteStatements("KORVA_FIN.LOCAL_ENTREGA", kColunas, "SEQUENCIAL_LOCAL_ENTREGA", kTag),
                .key_sequence = "KORVA_FIN.SQ_LOCAL_ENTREGA",
                .key = "SEQUENCIAL_LOCAL_ENTREGA",
                .parent = cliente->qryCliente,
                .parent_key = "CODIGO_CLIENTE",
                .after_insert = DataSetHandler(this, &TClienteLocaisEntrega::qryLocalEntregaAfterInsert)});
  qryLocalEntrega = locais.query;
  dsLocalEntrega = locais.source;

  // The buttons, the grid and the data set are owned by the customer form, not by this component,
  // which just keeps pointers to them.
  auto* botoes = Painel(cliente, grupo, "pnLocalEntrega", alTop, 28);
  SpeedButton2 = NovoControle<TSpeedButton>(cliente, botoes, "SpeedButton2", "&Adiciona");
  SpeedButton4 = NovoControle<TSpeedButton>(cliente, botoes, "SpeedButton4", "&Modifica");
  SpeedButton5 = NovoControle<TSpeedButton>(cliente, botoes, "SpeedButton5", "&Exclui");
  view_LocalEntrega = NewChild<TDBGrid>(cliente, grupo, "view_LocalEntrega");
  view_LocalEntrega->SetAlign(alClient);
  // The grid is for browsing; a place is changed through the dialog that Opera creates.
  view_LocalEntrega->SetReadOnly(true);
  view_LocalEntrega->SetDataSource(dsLocalEntrega);
  NovaColuna(view_LocalEntrega, "CODIGO_LOCAL", "Local", 6);  // characters
  NovaColuna(view_LocalEntrega, "UF", "UF", 4);
  NovaColuna(view_LocalEntrega, "ENDERECO", "Endereço", 200);
  NovaColuna(view_LocalEntrega, "NUMERO", "Número", 70);
  NovaColuna(view_LocalEntrega, "BAIRRO", "Bairro", 120);
  NovaColuna(view_LocalEntrega, "CIDADE", "Cidade", 120);
  NovaColuna(view_LocalEntrega, "CEP", "CEP", 80);
  NovaColuna(view_LocalEntrega, "TELEFONE", "Telefone", 110);
  NovaColuna(view_LocalEntrega, "CNPJ_COBRANCA", "CNPJ Cobrança", 130);
  NovaColuna(view_LocalEntrega, "LATITUDE", "Latitude", 80);
  NovaColuna(view_LocalEntrega, "LONGITUDE", "Longitude", 80);
  // The column is remembered because the click handler recognises the map cell by comparing column
  // pointers.
  view_LocalEntregaLocalizacao = NovaColuna(view_LocalEntrega, "LOCALIZACAO", "Visualizar Localização", 130);
  view_LocalEntrega->OnCellClick = [this](TColumn* coluna) {
    if (coluna == view_LocalEntregaLocalizacao) view_LocalEntregaLocalizacaoPropertiesButtonClick(coluna);
  };
  SpeedButton2->OnClick = std::bind_front(&TClienteLocaisEntrega::sbInsLocalEntregaClick, this);
  SpeedButton4->OnClick = std::bind_front(&TClienteLocaisEntrega::sbEditLocalEntregaClick, this);
  SpeedButton5->OnClick = std::bind_front(&TClienteLocaisEntrega::sbDelLocalEntregaClick, this);
  // The double click goes through the modify button, so disabling that button disables this
  // shortcut as well.
  view_LocalEntrega->OnDblClick = [this](TComponent*) {
    if (SpeedButton4->Enabled()) SpeedButton4->Click();
  };
  // The first load uses the customer already current in the form. With no place named, the cursor
  // goes to the last row.
  AtualizaGridLocalEntrega(cliente->qryCliente->FieldByName("CODIGO_CLIENTE")->Value(), "");
}

void TClienteLocaisEntrega::view_LocalEntregaLocalizacaoPropertiesButtonClick(TColumn*) {
  // A click can arrive with no row behind it, and then there are no coordinates to read.
  if (!qryLocalEntrega->Active() || qryLocalEntrega->IsEmpty()) return;
  AbreMapa(qryLocalEntrega->FieldByName("LATITUDE")->AsString(),
           qryLocalEntrega->FieldByName("LONGITUDE")->AsString());
}

// Relies on the key having been drawn before this handler runs. A row that drew 4821 gets
// CODIGO_LOCAL "4821", the value Opera later uses to find it again.
void TClienteLocaisEntrega::qryLocalEntregaAfterInsert() {
  // The place's number is the number drawn for the row.
  qryLocalEntrega->FieldByName("CODIGO_LOCAL")
      ->SetAsString(qryLocalEntrega->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->AsString());
}

// Reads the customer's places again and puts the cursor on `CLocal`, so the list shows what was
// stored and the user keeps his position.
void TClienteLocaisEntrega::AtualizaGridLocalEntrega(const Variant& CCliente, const std::string& CLocal) {
  qryLocalEntrega->Close();
  qryLocalEntrega->ParamByName("CODIGO_CLIENTE")->SetValue(CCliente);
  qryLocalEntrega->Open();
  // The mask allows two letters and turns them into capitals.
  qryLocalEntrega->FieldByName("UF")->SetEditMask(">ll");
  // Five digits, a fixed hyphen and three digits. The 1 keeps the hyphen in the value, so typing
  // 12345678 gives "12345-678".
  qryLocalEntrega->FieldByName("CEP")->SetEditMask("00000\\-000;1;_");
  // Locate is tried just for a named place. If none was named, or its row no longer exists, the
  // cursor goes to the last row, the highest number in the query's order.
  if (CLocal.empty() || !qryLocalEntrega->Locate("CODIGO_LOCAL", Variant(CLocal))) qryLocalEntrega->Last();
}

// Runs one operation of the dialog, given as a pointer to a base-class method, so that insert,
// change and delete share the same creation, error handling and refresh. The dialog lives for this
// one call.
void TClienteLocaisEntrega::Opera(void (TF_DetailGrid2::*operacao)(TQuery*&)) {
  FreedForm<TF_Entidade2_Cliente_Local_Entrega> dialogo(
      NewForm<TF_Entidade2_Cliente_Local_Entrega>(nullptr, cliente_, dsLocalEntrega));
  // The operation takes the query pointer by reference, so it gets a local copy and the member
  // cannot be redirected.
  TQuery* q = qryLocalEntrega;
  try {
    ((*dialogo).*operacao)(q);
  } catch (const EAbort&) {
    // refused with its own message
  } catch (Exception& e) {
    // The dialog's failure is the user's to read, through the error form.
    Application()->HandleException(cliente_, e);
  }
  // The current place is noted before the refresh closes the query. After a failed or refused
  // operation this still runs, because both handlers above end the exception; an empty list gives
  // an empty name.
  const std::string local = qryLocalEntrega->IsEmpty() ? std::string()
                                                       : qryLocalEntrega->FieldByName("CODIGO_LOCAL")->AsString();
  AtualizaGridLocalEntrega(cliente_->qryCliente->FieldByName("CODIGO_CLIENTE")->Value(), local);
}

void TClienteLocaisEntrega::sbInsLocalEntregaClick(TComponent*) {
  if (!SpeedButton2->Enabled()) return;
  // A place refers to a customer that is written.
  if (EmEdicao(cliente_->qryCliente) && !cliente_->GravaCliente()) return;
  // Reached when the customer is not in edit or was just stored. If GravaCliente returns false, no
  // dialog is opened.
  Opera(&TF_DetailGrid2::NovoRegistro);
}

void TClienteLocaisEntrega::sbEditLocalEntregaClick(TComponent*) {
  // An empty list has no row to change, so the request ends quietly, which also covers a double
  // click on an empty grid.
  if (!SpeedButton4->Enabled() || qryLocalEntrega->IsEmpty()) return;
  // Pending changes of the customer are stored before the dialog works on a place that refers to
  // it. A failed save stops the change.
  if (EmEdicao(cliente_->qryCliente) && !cliente_->GravaCliente()) return;
  Opera(&TF_DetailGrid2::AlteraRegistro);
}

void TClienteLocaisEntrega::sbDelLocalEntregaClick(TComponent*) {
  if (!SpeedButton5->Enabled()) return;
  // Here an empty list gets a warning, and the dialog is not created.
  if (qryLocalEntrega->IsEmpty()) {
    Application()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                              MB_ICONWARNING | MB_OK);
    return;
  }
  Opera(&TF_DetailGrid2::ExcluiRegistro);
}

TClienteLocaisEntrega* CriaLocaisEntrega(TF_Entidade2_Cliente* cliente) {
  // The new object passes the customer form to TComponent as its owner, so the form frees it and
  // the caller must not. The address tab and its group box must exist before this call.
  return new TClienteLocaisEntrega(cliente, cliente->abaEnderecos->gbLocalEntrega);
}
