// The postal-code dialog: lookup by code, search by address, and the local
// tables. A failed lookup leaves nothing of it in the caller's open work.
#include "registry/entities/f_cep.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/global_form5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/ws_cep.h"

namespace {

// Looks up addresses by postal code or by address through the web service and keeps the city and
// postal-code tables in step with what it finds. Pesquisa shows the dialog, B_LocalizarClick fills
// the CDS dataset from an address search, and the row chosen there goes back through Consulta.
// Consulta fills Dados and calls SincronizaTabelas, so a code picked from the grid and one given
// directly end in the same result.
struct TColunaCDS {
  const char* campo;
  int tamanho;
  const char* titulo;
};
// Used twice, for the dataset's fields and for the grid's columns. The order is also that of the
// values B_LocalizarClick appends, so a column moved or added here must be moved or added there.
const TColunaCDS kColunas[] = {{"Cep", 20, "CEP"},
                               {"Endereco", 100, "Endereco"},
                               {"Bairro", 100, "Bairro"},
                               {"Municipio", 100, "Municipio"},
                               {"Uf", 20, "UF"}};

}  // namespace

TF_CEP::TF_CEP(TComponent* owner) : TForm(owner) {
  SetName("F_CEP");
  SetCaption("Pesquisa CEP");
  SetPosition(poScreenCenter);
  SetBorderStyle(bsDialog);

  ToolBar1 = NewChild<TToolBar>(this, this, "ToolBar1");
  ToolBar1->SetShowCaptions(true);
  B_OK = NewChild<TSpeedButton>(this, ToolBar1, "B_OK");
  B_OK->SetCaption("&OK");
  B_Cancela = NewChild<TSpeedButton>(this, ToolBar1, "B_Cancela");
  B_Cancela->SetCaption("&Cancela");
  B_Localizar = NewChild<TSpeedButton>(this, ToolBar1, "B_Localizar");
  B_Localizar->SetCaption("&Localizar");

  Panel1 = NewChild<TPanel>(this, this, "Panel1");
  auto campo = [this](const char* nome, const char* rotulo) {
    // Skips the three-letter prefix to name the label after its box: edtUf gives lblUf. A name
    // passed here must therefore have at least three characters before the part to keep.
    NewChild<TLabel>(this, Panel1, std::string("lbl") + (nome + 3))->SetCaption(rotulo);
    TEdit* e = NewChild<TEdit>(this, Panel1, nome);
    e->SetCharCase(ecUpperCase);
    e->SetTabStop(true);
    return e;
  };
  edtUf = campo("edtUf", "UF");
  edtMunic = campo("edtMunic", "Município");
  edtEnd = campo("edtEnd", "Endereço");
  edtBairro = campo("edtBairro", "Bairro");
  NewChild<TLabel>(this, Panel1, "lblLimite")->SetCaption("Limitar ao máximo");
  spnLimite = NewChild<TNumEdit>(this, Panel1, "spnLimite");
  spnLimite->SetValue(30);
  spnLimite->SetTabStop(true);
  NewChild<TLabel>(this, Panel1, "lblResultados")->SetCaption("Resultados");

  CDS = new TDataSet(this);
  CDS->SetName("CDS");
  // The fields must exist before Open, as this dataset has no query to take them from.
  for (const TColunaCDS& c : kColunas) CDS->AddField(c.campo, ftString, c.tamanho);
  CDS->Open();
  DS = new TDataSource(this);
  DS->SetName("DS");
  DS->SetDataSet(CDS);
  DBGrid1 = NewChild<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetTabStop(true);
  DBGrid1->SetDataSource(DS);
  DBGrid1->Columns().Clear();
  for (const TColunaCDS& c : kColunas) {
    TColumn* coluna = DBGrid1->Columns().Add();
    coluna->SetFieldName(c.campo);
    coluna->Title().SetCaption(c.titulo);
  }

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  // The shortcuts repeat the toolbar: F3 searches, Enter accepts and Escape cancels, each through
  // the same handler as its button.
  Localizar1 = NewMenuItem(this, PopupMenu1->Items(), "Localizar1", "&Localizar", ShortCut(VK_F3, {}));
  OK1 = NewMenuItem(this, PopupMenu1->Items(), "OK1", "OK", ShortCut(VK_RETURN, {}));
  Cancela1 = NewMenuItem(this, PopupMenu1->Items(), "Cancela1", "Cancela", ShortCut(VK_ESCAPE, {}));
  DBGrid1->SetPopupMenu(PopupMenu1);

  B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
  B_Localizar->OnClick = [this](TComponent* s) { B_LocalizarClick(s); };
  OK1->OnClick = [this](TComponent* s) { B_OKClick(s); };
  Cancela1->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
  Localizar1->OnClick = [this](TComponent* s) { B_LocalizarClick(s); };
  DBGrid1->OnDblClick = [this](TComponent* s) { B_OKClick(s); };
}

// Puts the dash after the fifth character: 12345678 becomes 12345-678. Five characters or fewer
// come back unchanged. The input must not have a dash yet, or it would get a second one.
std::string CEPComTraco(const std::string& cep) {
  return cep.size() > 5 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep;
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

// Returns 0 when found, -1 when the code is malformed or the service knows no such code, and 9
// when anything throws. Dados is cleared first and again on failure, so it holds an address only
// after a 0.
int TF_CEP::Consulta(const std::string& pCEP) {
  Inicializa();
  // Asks for nine characters with the dash at index 5, as in 12345-678. The length is tested
  // first, which keeps the index within the string.
  if (pCEP.size() != 9 || pCEP[5] != '-') return -1;
  try {
    // The service is asked without the dash: 12345-678 is sent as 12345678.
    const std::string digitos = pCEP.substr(0, 5) + pCEP.substr(6);
    IVKTCep servico = GetIVKTCep(false, {}, TempoLimiteMs);
    const std::vector<TSoapRegistro> resposta =
        servico.ConsultaCep(HashAutenticacaoCep(), digitos, PegaIdentificacaoSessao());
    if (resposta.empty()) return -1;
    const TSoapRegistro& r = resposta.front();
    Dados.CodigoMunicipio = r.at("cod_munic");
    Dados.CEP = CEPComTraco(r.at("cep"));
    Dados.Endereco = r.at("endereco");
    Dados.UF = r.at("uf");
    Dados.Municipio = r.at("nome_munic");
    Dados.Bairro = r.at("bairro");
    // Part of the same try, so a failure to write the local tables also counts as a failed lookup
    // and gives 9, even though the service answered.
    SincronizaTabelas();
    return 0;
  } catch (...) {
    // Some fields may be filled by now; clearing them keeps the caller from reading half an
    // address.
    Inicializa();
    return 9;
  }
}

void TF_CEP::SincronizaTabelas() {
  // If an exception leaves this method before Commit, the unit is dropped and the inserts made so
  // far go with it, a new city included.
  TUnitOfWork sincronizacao(*Session().DatabaseByName("Data_Base"));
  // The city by its IBGE code first: the service writes names in capitals
  // ("SÃO PAULO") where the register may hold "São Paulo".
  std::unique_ptr<TQuery> cidade;
  int64_t codigo_ibge = 0;
  // An empty, non-numeric or zero code does not throw here; it leaves cidade null and sends the
  // search on to the name.
  if (TryStrToInt(Trim(Dados.CodigoMunicipio), codigo_ibge) && codigo_ibge > 0) {
    cidade = ConsultaCadastro(
        "SELECT ID_CIDADE FROM KORVA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE "
        "ORDER BY ID_CIDADE");
    cidade->ParamByName("CODIGO_MUNICIPIO_IBGE")->SetAsFloat(static_cast<double>(codigo_ibge));
    cidade->Open();
  }
  // Reached with a null query when there was no usable code, or with an empty one when no city has
  // that code. The null test must come first.
  if (!cidade || cidade->IsEmpty()) {
    cidade = ConsultaCadastro(
        "SELECT ID_CIDADE FROM KORVA_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :DESCRICAO ORDER BY ID_CIDADE");
    cidade->ParamByName("UF")->SetAsString(Dados.UF);
    cidade->ParamByName("DESCRICAO")->SetAsString(Dados.Municipio);
    cidade->Open();
  }
  if (!cidade->IsEmpty()) {
    // Both queries order by ID_CIDADE, so among several matches the one with the lowest ID is
    // taken each time.
    Dados.IDCidade = cidade->FieldByName("ID_CIDADE")->AsFloat();
  } else {
    // Stricter than the test above: a city is not created without a numeric code. The conversion
    // comes before the sequence is used, so a bad code draws no number.
    const int64_t ibge = StrToInt(Trim(Dados.CodigoMunicipio));  // EConvertError when empty
    Dados.IDCidade = ProximoSequencial("KORVA_FIN.SQ_CIDADE");
    auto insere = ConsultaCadastro(
        "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (:ID_CIDADE, :CODIGO, :DESCRICAO, :UF, :CODIGO_MUNICIPIO_IBGE)");
    insere->ParamByName("ID_CIDADE")->SetAsFloat(Dados.IDCidade);
    // A new city gets the same number as its ID and as its CODIGO.
    insere->ParamByName("CODIGO")->SetAsFloat(Dados.IDCidade);
    insere->ParamByName("DESCRICAO")->SetAsString(Dados.Municipio);
    insere->ParamByName("UF")->SetAsString(Dados.UF);
    insere->ParamByName("CODIGO_MUNICIPIO_IBGE")->SetAsFloat(static_cast<double>(ibge));
    insere->ExecSQL();
  }
  auto cep = ConsultaCadastro("SELECT CEP FROM KORVA_FIN.CEP WHERE CEP = :CEP");
  cep->ParamByName("CEP")->SetAsString(Dados.CEP);
  cep->Open();
  // A postal code already registered is left as it is; Dados still carries the service's address,
  // which may differ from the stored one.
  if (cep->IsEmpty()) {
    auto insere = ConsultaCadastro(
        "INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) "
        "VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE, :BAIRRO)");
    insere->ParamByName("CEP")->SetAsString(Dados.CEP);
    insere->ParamByName("LOGRADOURO")->SetAsString(Dados.Endereco);
    insere->ParamByName("CODIGO_CIDADE")->SetAsFloat(Dados.IDCidade);
    insere->ParamByName("BAIRRO")->SetAsString(Dados.Bairro);
    insere->ExecSQL();
  }
  sincronizacao.Commit();
}

// Adds -2, for a dialog left without OK, to Consulta's results; in that case Dados is not touched.
// OK on an empty grid passes an empty code, which Consulta answers with -1.
int TF_CEP::Pesquisa() {
  if (ShowModal() != mrOk) return -2;
  return Consulta(CDS->IsEmpty() ? std::string() : CDS->FieldByName("Cep")->AsString());
}

void TF_CEP::B_OKClick(TComponent*) { SetModalResult(mrOk); }

void TF_CEP::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }

// Has no handler of its own, unlike Consulta: a failing service call throws out of here. As the
// call comes before the dataset is emptied, the earlier results then stay in the grid.
void TF_CEP::B_LocalizarClick(TComponent*) {
  IVKTCep servico = GetIVKTCep(false, {}, TempoLimiteMs);
  const std::vector<TSoapRegistro> resposta = servico.ConsultaEndereco(
      HashAutenticacaoCep(), edtEnd->Text(), edtBairro->Text(), edtMunic->Text(), edtUf->Text(),
      static_cast<int>(spnLimite->Value()), PegaIdentificacaoSessao());
  // Closing and reopening discards the previous search's rows, so the new ones are not added below
  // them.
  CDS->Close();
  CDS->Open();
  for (const TSoapRegistro& r : resposta)
    CDS->AppendRecord({Variant(CEPComTraco(r.at("cep"))), Variant(r.at("endereco")),
                       Variant(r.at("bairro")), Variant(r.at("nome_munic")), Variant(r.at("uf"))});
  // Appending leaves the cursor on the last row. Going back to the first makes it the one OK would
  // take if the user moves nowhere.
  CDS->First();
  // Focus is moved only when the grid can take it and the form is on screen, so the search can
  // also run before the dialog is shown.
  if (DBGrid1->CanFocus() && Visible()) DBGrid1->SetFocus();
}
