// The tax-registry dialog: the silent lookup of a CNPJ (one registration or
// several), the interactive one with its postal-code check and choice of
// address. An inactive registration stays reported as inactive whatever its
// postal code gives.
#include "registry/entities/f_sefaz.h"

#include "core/forms/global_form5.h"
#include "core/printtext/print_text.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/sefaz_resposta.h"

namespace {

// Looks up a CNPJ in one state's tax registry and turns the answer into a result code plus the
// record XMLCadastro. ConsultaCNPJ does the lookup and works without the form being shown;
// ConsultaNovoCNPJ stores the document and company, runs the form modally and returns the
// _Resultado its handlers left. In the dialog, the first button runs ConsultaCNPJ, checks the
// postal code through _F_CEP and opens the lower panel; the second copies the chosen address into
// XMLCadastro.
const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The customer's state registration (digits) for a CNPJ; empty when none.
std::string InscricaoDoCliente(const std::string& cnpj) {
  // Both sides of the comparison go through SO_NUMERO, so punctuation in either CNPJ does not
  // matter. LeCadastros takes an empty result as "no registration to prefer".
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(
      "SELECT KORVA.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM KORVA_FIN.CLIENTE "
      "WHERE KORVA.SO_NUMERO(CGC) = KORVA.SO_NUMERO(:CNPJ)");
  q.ParamByName("CNPJ")->SetAsString(cnpj);
  q.Open();
  return q.IsEmpty() ? std::string() : q.FieldByName("IE")->AsString();
}

}  // namespace

TF_SEFAZ::TF_SEFAZ(TComponent* owner) : TForm(owner) {
  SetName("F_SEFAZ");
  SetCaption("Consulta Cadastro");
  SetPosition(poScreenCenter);
  SetBorderStyle(bsDialog);
  SetHeight(330);

  lblUF = NewChild<TLabel>(this, this, "lblUF");
  lblUF->SetCaption("UF");
  cmbUF = NewChild<TComboBox>(this, this, "cmbUF");
  cmbUF->SetStyle(csDropDownList);
  cmbUF->SetTabStop(true);
  for (const char* uf : kUFs) cmbUF->Items().Add(uf);
  LTipoDocumento = NewChild<TLabel>(this, this, "LTipoDocumento");
  edDocumento = NewChild<TEdit>(this, this, "edDocumento");
  edDocumento->SetReadOnly(true);
  cxButton1 = NewChild<TButton>(this, this, "cxButton1");
  cxButton1->SetCaption("&Prosseguir");
  cxButton1->SetTabStop(true);
  lblProgresso = NewChild<TLabel>(this, this, "lblProgresso");
  lblProgresso->SetCaption("Progresso da Consulta:");
  LProgresso = NewChild<TLabel>(this, this, "LProgresso");

  Panel1 = NewChild<TPanel>(this, this, "Panel1");
  Panel1->SetHeight(150);
  lblNome = NewChild<TLabel>(this, Panel1, "lblNome");
  lblNome->SetCaption("Nome:");
  L_nome = NewChild<TLabel>(this, Panel1, "L_nome");
  lblEndereco = NewChild<TLabel>(this, Panel1, "lblEndereco");
  lblEndereco->SetCaption("Endereço:");
  R_endereco1 = NewChild<TRadioButton>(this, Panel1, "R_endereco1");
  R_endereco1->SetTabStop(true);
  lblEnderecoCep = NewChild<TLabel>(this, Panel1, "lblEnderecoCep");
  lblEnderecoCep->SetCaption("Endereço referente ao CEP:");
  L_cep = NewChild<TLabel>(this, Panel1, "L_cep");
  R_endereco2 = NewChild<TRadioButton>(this, Panel1, "R_endereco2");
  R_endereco2->SetTabStop(true);
  b_confirmar = NewChild<TButton>(this, Panel1, "b_confirmar");
  b_confirmar->SetCaption("C&onfirmar");
  b_confirmar->SetTabStop(true);

  // FormCreate: the full height and the dialog's own postal-code lookup.
  v_Height = Height();
  // The dialog owns this instance. Its Dados must survive from the lookup in cxButton1Click until
  // b_confirmarClick reads them, which the shared F_CEP could not promise.
  _F_CEP = new TF_CEP(this);

  OnShow = [this](TComponent* s) { FormShow(s); };
  cmbUF->OnKeyPress = [this](TComponent* s, char32_t& key) { cmbUFKeyPress(s, key); };
  cxButton1->OnClick = [this](TComponent* s) { cxButton1Click(s); };
  b_confirmar->OnClick = [this](TComponent* s) { b_confirmarClick(s); };
}

TF_SEFAZ::~TF_SEFAZ() = default;

std::string TF_SEFAZ::NomeDocumento() const {
  switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdIE: return "IE";
    case TTipoDocumentoConsulta::tdCPF: return "CPF";
    default: return "CNPJ";
  }
}

// Clears the whole record, so no field of an earlier document can pass for part of the new answer.
// The company code is not used.
void TF_SEFAZ::Inicializa(double) {
  XMLCadastro = TXMLCadastro{};
  _Resultado = -1;
}

void TF_SEFAZ::Progresso(const std::string& texto) { LProgresso->SetCaption(texto); }

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
  Progresso("Incializando variáveis de ambiente");
  Inicializa(CodigoEmpresa);
  _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
  _Documento = CNPJ;
  Progresso("Manager eDoc Consultando Sefaz");
  TXMLCadastro resposta;
  try {
    // The answer goes into a local first: XMLCadastro gets just the XML, status and reason until
    // the status shows that there is a registration to take over.
    resposta = ConsultaGatewaySefaz(CNPJ, UF, TempoLimiteMs);
    XMLCadastro.XML = resposta.XML;
    XMLCadastro.SituacaoRetorno = resposta.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = resposta.MotivoRetorno;
    Progresso("Analisando retorno");
    Progresso("Retorno: " + resposta.SituacaoRetorno + " - " + resposta.MotivoRetorno);
  } catch (const Exception& e) {
    // An empty status with the exception text as reason tells a failed call apart from a refusal
    // by the registry, which has a status of its own.
    XMLCadastro.SituacaoRetorno.clear();
    XMLCadastro.MotivoRetorno = e.Message;
    Progresso("Conexão com eDoc falhou");
    return -1;
  }
  // "111" is handled as a single registration, already read into `resposta`; "112" as several,
  // which LeCadastros reads again from the XML. Any other status gives -1 with the postal code
  // still empty.
  if (XMLCadastro.SituacaoRetorno == "111") {
    const TXMLCadastro cabecalho = XMLCadastro;
    XMLCadastro = resposta;
    XMLCadastro.XML = cabecalho.XML;
    XMLCadastro.CEP = CEPComTraco(XMLCadastro.CEP);
    L_nome->SetCaption(XMLCadastro.Nome);
    R_endereco1->SetCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " +
                            XMLCadastro.Bairro + " " + XMLCadastro.Cidade + "-" + XMLCadastro.UF);
    L_cep->SetCaption(XMLCadastro.CEP);
    // Any value other than "1", an empty one included, counts as not active.
    return XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
  }
  if (XMLCadastro.SituacaoRetorno == "112") return LeCadastros(resposta);
  return -1;
}

// Several registrations: the block of the customer's own state registration,
// or the first active one, or the last.
int TF_SEFAZ::LeCadastros(const TXMLCadastro& resposta) {
  std::vector<TXMLNo> blocos;
  TXMLDocumento doc;
  try {
    doc = TXMLDocumento::Le(resposta.XML);
    blocos = doc.Raiz().Descendentes("infCad");
  } catch (const EXMLError& e) {
    XMLCadastro.MotivoRetorno = e.Message;
    return -1;
  }
  // _Documento must already hold the CNPJ; ConsultaCNPJ sets it before calling here.
  const std::string ie_cliente = InscricaoDoCliente(_Documento);
  // Stays -1 when the answer has no infCad block.
  int resultado = -1;
  // Each pass reads its block into the same XMLCadastro, so the record kept is that of the block
  // where the loop stops.
  for (const TXMLNo& bloco : blocos) {
    LeBlocoCadastro(bloco, false, XMLCadastro);
    // A block without an address leaves the labels as they were.
    if (bloco.Descendente("ender")) {
      XMLCadastro.CEP = CEPComTraco(XMLCadastro.CEP);
      L_nome->SetCaption(XMLCadastro.Nome);
      R_endereco1->SetCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " +
                              XMLCadastro.Bairro + " " + XMLCadastro.Cidade + "-" + XMLCadastro.UF);
      L_cep->SetCaption(XMLCadastro.CEP);
    }
    resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
    // Stops at the first block that is active or carries the customer's registration. With blocks
    // A (inactive), B (inactive, the customer's) and C (active), it stops at B and returns 1; C is
    // not read.
    if (resultado == 0 || (!ie_cliente.empty() && SomenteNumeros(XMLCadastro.IE) == ie_cliente)) break;
  }
  return resultado;
}

// The fields must be set before ShowModal, because FormShow and the button handlers read them. The
// modal result is not used: the caller gets the code of the last lookup, or -1 if none ran.
int TF_SEFAZ::ConsultaNovoCNPJ(const std::string& CNPJ, double CodigoEmpresa) {
  _CodigoEmpresa = CodigoEmpresa;
  _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
  _Documento = CNPJ;
  _Resultado = -1;
  ShowModal();
  return _Resultado;
}

void TF_SEFAZ::FormShow(TComponent*) {
  LTipoDocumento->SetCaption(NomeDocumento());
  edDocumento->SetText(_Documento);
  Progresso("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".");
  Panel1->SetVisible(false);
  // Computed from the saved full height, so showing the form again does not shrink it further: 330
  // less the panel's 150 gives 180 until a lookup restores 330.
  SetHeight(v_Height - Panel1->Height());
  b_confirmar->SetEnabled(false);
}

// Swallows typed characters, so typing does not change the chosen state.
void TF_SEFAZ::cmbUFKeyPress(TComponent*, char32_t& key) { key = 0; }

void TF_SEFAZ::cxButton1Click(TComponent*) {
  _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
  // The postal-code address of an earlier lookup is never offered again.
  R_endereco1->SetChecked(true);
  R_endereco2->SetCaption("");
  R_endereco2->SetEnabled(false);
  // A result of -1 also passes the first test, but then the postal code is empty, since Inicializa
  // cleared it, and the check is skipped.
  if (_Resultado < 2 && !XMLCadastro.CEP.empty()) {
    Progresso("Validando CEP...");
    switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
      case -1:
        Progresso("CEP não encontrado!");
        R_endereco2->SetCaption("CEP não encontrado!");
        R_endereco2->SetEnabled(false);
        // Replaces 0 or 1, so the caller learns that the postal code is unknown. The panel still
        // opens, with the registry's own address as the one choice.
        _Resultado = 3;
        break;
      case 0: {
        const TDadosCEP& d = _F_CEP->Dados;
        Progresso("Escolha o endereço e clique em \"Confirmar\".");
        R_endereco2->SetCaption(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF);
        R_endereco2->SetEnabled(true);
        // An inactive registration stays inactive (1): only an active one is 0.
        break;
      }
      default:
        Progresso("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                  "Internet e tente consultar novamente.");
        _Resultado = 9;
        break;
    }
  }
  // Codes 0, 1 and 3 leave an address to confirm. The remaining ones, -1 and 9, lead to the
  // question below; answering No closes the dialog with that code still in _Resultado.
  if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
    SetHeight(v_Height);
    Panel1->SetVisible(true);
    b_confirmar->SetEnabled(true);
    return;
  }
  if (MessageDlg("Deseja efetuar nova consulta?", mtConfirmation, {mbYes, mbNo}) == mrYes) {
    if (cmbUF->CanFocus()) cmbUF->SetFocus();
    return;
  }
  SetModalResult(mrCancel);
}

void TF_SEFAZ::b_confirmarClick(TComponent*) {
  if (R_endereco2->Checked()) {
    const TDadosCEP& d = _F_CEP->Dados;
    XMLCadastro.Endereco = d.Endereco;
    XMLCadastro.Bairro = d.Bairro;
    XMLCadastro.Cidade = d.Municipio;
    XMLCadastro.UF = d.UF;
    // The postal-code data has no house number, and the registry's number belongs to the address
    // just replaced. The postal code itself is kept, being the one that was looked up.
    XMLCadastro.Numero.clear();
  }
  SetModalResult(mrOk);
}
