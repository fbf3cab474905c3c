// The customer form's addresses page.
#include "registry/customers/cliente_enderecos.h"

#include <cstdlib>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/library/installation_settings.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/net/http_client.h"
#include "platform/forms/keys.h"
#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_campos.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/consultas_externas.h"
#include "registry/entities/f_cep.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

namespace {

// The map search page when the installation names none.
const char* const kHostMapaPadrao = "https://www.google.com/maps";

// A decimal number as the coordinate edits take it, within ±`limite`.
std::optional<std::string> Coordenada(const std::string& texto, double limite) {
  // Returns the trimmed text and not the parsed number, so the map gets the digits exactly as
  // typed.
  const std::string t = Trim(texto);
  // A minus sign is skipped only in first place; anywhere else the loop below rejects it. "-23.55"
  // passes, while "12,5", "1e5" and "1.2.3" do not.
  size_t i = t.starts_with('-') ? 1 : 0;
  bool digito = false, ponto = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digito = true;
    else if (t[i] == '.' && !ponto) ponto = true;
    else return std::nullopt;
  }
  // Stops "", "-" and ".", which pass the loop without holding a number.
  if (!digito) return std::nullopt;
  const double valor = std::strtod(t.c_str(), nullptr);
  // Both limits are included: with 90, "90" and "-90" pass and "90.1" does not.
  if (valor < -limite || valor > limite) return std::nullopt;
  return t;
}

}  // namespace

// Works on one key at a time and knows nothing of pasted text, which is why EnderecoMapa checks
// the whole value again.
void FiltraTeclaCoordenada(const std::string& Texto, char32_t& Key) {
  if (Key == 3 || Key == 22 || Key == 24) return;  // Ctrl+C, Ctrl+V, Ctrl+X
  const bool aceita = Key == 8 || Key == 13 || Key == 15 || Key == U'-' || Key == U'.' || (Key >= U'0' && Key <= U'9');
  // The tests look at the text and not at the caret: "-" is dropped as soon as anything has been
  // typed, and "." once the text holds one.
  if (!aceita || (Key == U'-' && !Texto.empty()) || (Key == U'.' && Texto.find('.') != std::string::npos)) Key = 0;
}

// Each value is checked against its own limit, so "100" is refused as a latitude and taken as a
// longitude. "-23.5" and "-46.6" are joined as "-23.5,-46.6", latitude first, before the encoding.
std::optional<std::string> EnderecoMapa(const std::string& latitude, const std::string& longitude) {
  const auto lat = Coordenada(latitude, 90);
  const auto lon = Coordenada(longitude, 180);
  if (!lat || !lon) return std::nullopt;
  // The installation's address wins over the default. Its trailing slashes are cut, because the
  // path added below starts with one.
  std::string host = Trim(ConfiguracaoInstalacao("mapas_endereco"));
  if (host.empty()) host = kHostMapaPadrao;
  while (host.ends_with('/')) host.pop_back();
  return host + "/search/?api=1&query=" + URLEncode(*lat + "," + *lon);
}

void AbreMapa(const std::string& latitude, const std::string& longitude) {
  // Tested apart from the format so that a missing value gets its own message; EnderecoMapa would
  // return nothing in both cases.
  if (Trim(latitude).empty() || Trim(longitude).empty()) {
    MessageDlg("Atenção! Os campos Latitude e Longitude precisam estar informados para que seja possível "
               "Visualizar a Localização no Mapa.",
               mtWarning, {mbOK});
    return;
  }
  const auto endereco = EnderecoMapa(latitude, longitude);
  if (!endereco) {
    MessageDlg("Atenção! Latitude (de -90 a 90) e Longitude (de -180 a 180) precisam ser números, com ponto "
               "decimal, para que seja possível Visualizar a Localização no Mapa.",
               mtWarning, {mbOK});
    return;
  }
  AbreEnderecoWebNoDesktop(*endereco);
}

// Builds the page from top to bottom and connects the events last. Edits made by LinhaCliente are
// fetched afterwards by control name, so a name changed in a row must also change in its
// EditCliente call.
TAbaEnderecos::TAbaEnderecos(TF_Entidade2_Cliente* f) : f_(f) {
  TTabSheet* aba = f->tsEnderecoCobranca;
  TDataSource* ds = f->dsCliente;
  auto* topo = Painel(f, aba, "pnlEnderecos", alTop, 300);

  // Takes a fixed 470 on the left; the billing box, aligned to the client area, fills what remains
  // of the top panel.
  gbPrincipal = NovoControle<TGroupBox>(f, topo, "gbPrincipal", "Principal");
  gbPrincipal->SetAlign(alLeft);
  gbPrincipal->SetWidth(470);
  TWinControl* p = gbPrincipal;
  // Each entry gives the caption, the control name, the customer field and the width. The empty
  // caption lets the number share the "Endereço/Número" label.
  LinhaCliente(f, p, "R_Principal1", {{"Endereço/Número", "dbeEnderecoPrincipal", "ENDERECO", 250},
                                      {"", "dbeNumeroPrincipal", "NUMERO", 60}});
  LinhaCliente(f, p, "R_Principal2", {{"Bairro", "dbeBairroPrincipal", "BAIRRO", 160},
                                      {"CEP", "dbeCEPPrincipal", "CEP", 90}});
  LinhaCliente(f, p, "R_Principal3", {{"Cidade", "dbeCidadePrincipal", "CIDADE", 200},
                                      {"UF", "dbeUFPrincipal", "UF", 40}});
  LinhaCliente(f, p, "R_Principal4", {{"Telefone", "dbeFonePrincipal", "FONE", 120},
                                      {"Fax", "dbeFaxPrincipal", "FAX", 120}});
  LinhaCliente(f, p, "R_Principal5", {{"E-mail", "dbeEmailPrincipal", "E_MAIL", 230},
                                      {"Caixa Postal", "dbeCaixaPostalPrincipal", "CAIXA_POSTAL", 70}});
  // The party's address, kept by the entity master: shown, not edited here.
  for (const char* e : {"dbeEnderecoPrincipal", "dbeNumeroPrincipal", "dbeBairroPrincipal", "dbeCEPPrincipal",
                        "dbeCidadePrincipal", "dbeUFPrincipal", "dbeFonePrincipal", "dbeFaxPrincipal",
                        "dbeEmailPrincipal", "dbeCaixaPostalPrincipal"})
    EditCliente(f, e)->SetEnabled(false);
  // The reference point and the coordinates are not in the list disabled above, so they stay open
  // for editing in this box.
  LinhaCliente(f, p, "R_Principal6", {{"Ponto de Referência", "dbePontoReferencia", "PONTO_REFERENCIA", 300}});
  TRowPanel* r = LinhaCliente(f, p, "R_Principal7", {{"Latitude", "dbeLatitude", "LATITUDE", 100},
                                                     {"Longitude", "dbeLongitude", "LONGITUDE", 100}});
  dbeLatitude = EditCliente(f, "dbeLatitude");
  dbeLongitude = EditCliente(f, "dbeLongitude");
  btnMapsPrincipal = NovoControle<TSpeedButton>(f, r, "btnMapsPrincipal", "Visualizar Localização");

  gbCobranca = NovoControle<TGroupBox>(f, topo, "gbCobranca", "Cobrança");
  gbCobranca->SetAlign(alClient);
  TWinControl* c = gbCobranca;
  r = LinhaCliente(f, c, "R_Cobranca1", {{"CEP", "dbeCEP", "CEP_COBRANCA", 90}});
  sbPesquisaCEP = NovoControle<TSpeedButton>(f, r, "sbPesquisaCEP", "...");
  btnPesquisaCEPCobranca = NovoControle<TSpeedButton>(f, r, "btnPesquisaCEPCobranca", "Pesquisar CEP");
  btnPesquisaCEPCobranca->SetEnabled(false);  // the show step enables it
  NovoControle<TLabel>(f, r, "L_DBEdit18", "CNPJ");
  NovoControleDados<TDBEdit>(f, r, "DBEdit18", ds, "CNPJ_COBRANCA")->SetBounds(0, 0, 150, 21);
  LinhaCliente(f, c, "R_Cobranca2", {{"Endereço/Número", "dbeEndereco", "ENDERECO_COBRANCA", 250},
                                     {"", "DBENUMERO", "NUMERO_COBRANCA", 60}});
  LinhaCliente(f, c, "R_Cobranca3", {{"Bairro", "dbeBairro", "BAIRRO_COBRANCA", 160},
                                     {"Caixa Postal", "dbeCaixaPostal", "CAIXA_POSTAL_COBRANCA", 70}});
  LinhaCliente(f, c, "R_Cobranca4", {{"Cidade", "dbeCidade", "CIDADE_COBRANCA", 200},
                                     {"UF", "dbeUF", "UF_COBRANCA", 40}});
  LinhaCliente(f, c, "R_Cobranca5", {{"Telefone", "dbeTelefone", "FONE_COBRANCA", 120},
                                     {"Fax", "dbeFAX", "FAX_COBRANCA", 120}});
  LinhaCliente(f, c, "R_Cobranca6", {{"E-mail", "dbeEmail", "E_MAIL_COBRANCA", 250}});
  LinhaCliente(f, c, "R_Cobranca7", {{"Ponto de Referência", "DBEdit1", "PONTO_REFERENCIA_COBRANCA", 300}});
  r = LinhaCliente(f, c, "R_Cobranca8", {{"Latitude", "dbeLatitudeCobranca", "LATITUDE_COBRANCA", 100},
                                         {"Longitude", "dbeLongitudeCobranca", "LONGITUDE_COBRANCA", 100}});
  btnMapsCobranca = NovoControle<TSpeedButton>(f, r, "btnMapsCobranca", "Visualizar Localização");
  // This edit is kept on the form, not on the page, and the handlers below reach it through f_.
  f->dbeCEP = EditCliente(f, "dbeCEP");
  dbeEndereco = EditCliente(f, "dbeEndereco");
  DBENUMERO = EditCliente(f, "DBENUMERO");
  dbeBairro = EditCliente(f, "dbeBairro");
  dbeCidade = EditCliente(f, "dbeCidade");
  dbeUF = EditCliente(f, "dbeUF");
  dbeLatitudeCobranca = EditCliente(f, "dbeLatitudeCobranca");
  dbeLongitudeCobranca = EditCliente(f, "dbeLongitudeCobranca");
  for (const char* e : {"dbeCEP", "DBEdit18", "dbeBairro", "dbeFAX"}) EditCliente(f, e)->SetCharCase(ecUpperCase);
  EditCliente(f, "dbeEmail")->SetCharCase(ecLowerCase);
  // City and state are filled by writing their dataset fields when a postal code is looked up,
  // never by typing here.
  for (TDBEdit* e : {dbeCidade, dbeUF}) {
    e->SetEnabled(false);
    e->SetReadOnly(true);
  }

  auto* horario = NovoControle<TGroupBox>(f, aba, "gbHorarioEntrega", "Horário de Entrega");
  horario->SetAlign(alTop);
  horario->SetHeight(50);
  NovoControleDados<TDBEdit>(f, horario, "DBEdit24", ds, "HORARIO_ENTREGA")->SetWidth(300);
  gbLocalEntrega = NovoControle<TGroupBox>(f, aba, "gbLocalEntrega", "Local de Entrega");
  gbLocalEntrega->SetAlign(alClient);

  f->dbeCEP->OnExit = [this](TComponent*) { dbeCEPExit(); };
  // F3 does the same as the search button, and does nothing while that button is disabled.
  f->dbeCEP->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && btnPesquisaCEPCobranca->Enabled()) btnPesquisaCEPCobranca->Click();
  };
  sbPesquisaCEP->OnClick = [this](TComponent*) { sbPesquisaCEPClick(); };
  btnPesquisaCEPCobranca->OnClick = [this](TComponent*) { btnPesquisaCEPCobrancaClick(); };
  // The edit pointer is captured by value: the loop variable is gone by the time a key is pressed.
  for (TDBEdit* e : {dbeLatitude, dbeLongitude, dbeLatitudeCobranca, dbeLongitudeCobranca})
    e->OnKeyPress = [e](TComponent*, char32_t& key) { FiltraTeclaCoordenada(e->Text(), key); };
  btnMapsPrincipal->OnClick = [this](TComponent*) { AbreMapa(dbeLatitude->Text(), dbeLongitude->Text()); };
  btnMapsCobranca->OnClick = [this](TComponent*) {
    AbreMapa(dbeLatitudeCobranca->Text(), dbeLongitudeCobranca->Text());
  };
}

// Asked of the form at each use, so the page holds no copy of the setting.
bool TAbaEnderecos::ServicoCEP() const { return f_->UsaServicoCEP(); }

// `habilita` governs only the street and the district; the city and state are disabled whichever
// value is passed.
void HabilitaCamposEndereco(TDBEdit* endereco, TDBEdit* bairro, TDBEdit* cidade, TDBEdit* uf, bool habilita) {
  for (TDBEdit* e : {endereco, bairro}) {
    e->SetEnabled(habilita);
    e->SetColor(habilita ? clWindow : clMenu);
  }
  cidade->SetEnabled(false);
  uf->SetEnabled(false);
}

void TAbaEnderecos::HabilitaEnderecoCobranca(bool Habilita) {
  HabilitaCamposEndereco(dbeEndereco, dbeBairro, dbeCidade, dbeUF, Habilita);
}

// Has two separate paths. With the local tables an unknown code only warns and the user may go on;
// with the service a failed lookup raises EAbort, except when no address is found for a
// TIPO_PESSOA of "E".
void TAbaEnderecos::dbeCEPExit() {
  // Outside editing the fields must not be written, and leaving the edit should cost no lookup.
  if (!f_->Editando()) return;
  TDataSet* q = f_->qryCliente;
  auto campo = [q](const char* c) { return q->FieldByName(c); };
  const std::string cep = Trim(campo("CEP_COBRANCA")->AsString());
  if (!ServicoCEP()) {
    // Opened before the code is looked up, so street and district can be typed even when the
    // tables do not know it.
    HabilitaEnderecoCobranca(true);
    // The street is taken from the table only when the field is empty, so one already typed
    // survives leaving the postal code again.
    if (!cep.empty() && f_->CEPCadastrado(cep) && Trim(campo("ENDERECO_COBRANCA")->AsString()).empty())
      campo("ENDERECO_COBRANCA")->SetValue(
          PegaValorCampo("KORVA_FIN.CEP", "LOGRADOURO", "CEP", "", Variant(cep)));
    // The city of the postal code (CEP.CODIGO_CIDADE holds the city's ID_CIDADE).
    auto cidade = ConsultaCadastro("SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM KORVA_FIN.CIDADE C, KORVA_FIN.CEP CEP "
                                   "WHERE CEP.CEP = :CEP AND CEP.CODIGO_CIDADE = C.ID_CIDADE");
    cidade->ParamByName("CEP")->SetAsString(cep);
    cidade->Open();
    // A city found is always written. When none is found, the old city and state are cleared only
    // if APROVACAO_LIMITE_CREDITO is 1; with another value they stay as they were.
    if (!cidade->IsEmpty() || ValorConfigInt(f_->Mestre()->ConfigKorva(), "APROVACAO_LIMITE_CREDITO") == 1) {
      campo("CIDADE_COBRANCA")->SetValue(cidade->IsEmpty() ? Variant() : cidade->Fields(0)->Value());
      campo("UF_COBRANCA")->SetValue(cidade->IsEmpty() ? Variant() : cidade->Fields(1)->Value());
    }
    // An empty postal code finds no city either, but is not reported as invalid.
    if (!cep.empty() && cidade->IsEmpty()) MessageDlg("CEP Inválido!!", mtWarning, {mbOK});
    return;
  }
  // The result is 0 for an address found, -1 for none found, and anything else is reported as a
  // communication failure.
  const int r = F_CEP->Consulta(cep);
  const bool exterior = campo("TIPO_PESSOA")->AsString() == "E";
  // This customer may keep a postal code the service does not know: no message, no abort, and the
  // address fields stay untouched.
  if (r == -1 && exterior) return;
  if (r == -1) {
    MessageDlg("CEP não encontrado!", mtWarning, {mbOK});
    throw EAbort();
  }
  if (r != 0) {
    MessageDlg("Falha na Comunicação!", mtError, {mbOK});
    throw EAbort();
  }
  PreencheDoServico(F_CEP->Dados);
}

// Overwrites all four billing fields, also with empty values, so nothing remains from the address
// of an earlier postal code. The caller must already have the dataset in edit or insert.
void TAbaEnderecos::PreencheDoServico(const TDadosCEP& d) {
  TDataSet* q = f_->qryCliente;
  q->FieldByName("ENDERECO_COBRANCA")->SetAsString(d.Endereco);
  q->FieldByName("BAIRRO_COBRANCA")->SetAsString(d.Bairro);
  q->FieldByName("CIDADE_COBRANCA")->SetAsString(d.Municipio);
  q->FieldByName("UF_COBRANCA")->SetAsString(d.UF);
  // What the service gave is kept locked; what it left empty is typed.
  for (auto [e, valor] : {std::pair{dbeEndereco, &d.Endereco}, {dbeBairro, &d.Bairro}}) {
    // Decided for each field alone: if only the district comes back, it is locked and the street
    // is left open for typing.
    const bool veio = !Trim(*valor).empty();
    e->SetEnabled(!veio);
    e->SetColor(veio ? clMenu : clWindow);
  }
  // The number is not among the values filled in above, so the user is taken there to complete the
  // address.
  if (DBENUMERO->CanFocus()) DBENUMERO->SetFocus();
}

// Starts the edit when needed. Without it the field could not be written, and dbeCEPExit would
// return at its first test.
void TAbaEnderecos::EscreveCEP(const std::string& cep) {
  if (!f_->Editando()) f_->qryCliente->Edit();
  f_->qryCliente->FieldByName("CEP_COBRANCA")->SetAsString(cep);
}

void TAbaEnderecos::sbPesquisaCEPClick() {
  if (f_->dbeCEP->CanFocus()) f_->dbeCEP->SetFocus();
  const Variant cep = F_PesquisaGlobal5->Open(
      "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
      "FROM KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
      1, 3, 1, pgWordSearch, "");
  // With no choice made, the record is left as it was and is not put into edit.
  if (cep.IsNull()) return;
  EscreveCEP(cep.AsString());
  // Writing the field is not leaving the edit, so the exit step is called directly to fill in the
  // address.
  dbeCEPExit();
}

void TAbaEnderecos::btnPesquisaCEPCobrancaClick() {
  if (!btnPesquisaCEPCobranca->Enabled()) return;
  // Without the service this button falls back to the search in the local tables.
  if (!ServicoCEP()) {
    sbPesquisaCEPClick();
    return;
  }
  const int r = F_CEP->Pesquisa();
  // Returns before the record is put into edit and without a message, unlike the other failures
  // below.
  if (r == -2) return;
  if (!f_->Editando()) f_->qryCliente->Edit();
  auto foca_cep = [this] {
    if (f_->dbeCEP->CanFocus()) f_->dbeCEP->SetFocus();
  };
  if (r == -1 && f_->qryCliente->FieldByName("TIPO_PESSOA")->AsString() != "E") {
    MessageDlg("CEP não encontrado!", mtWarning, {mbOK});
    foca_cep();
    return;
  }
  if (r != 0 && r != -1) {
    MessageDlg("Falha na Comunicação!", mtError, {mbOK});
    foca_cep();
    return;
  }
  // What reaches this point with a result other than 0 is -1 for a TIPO_PESSOA of "E", which
  // passes without a message and without data.
  if (r != 0) return;
  // The address is already in F_CEP->Dados, so it is filled in directly; going through dbeCEPExit
  // would query the service a second time.
  EscreveCEP(F_CEP->Dados.CEP);
  PreencheDoServico(F_CEP->Dados);
}
