// Address, country and tax-registry consults of the entity master: the
// postal-code exit and search (local tables or the postal-code service), the
// country lookup and exit, and ConsultarDadosSefaz with the tax-registry
// button. The services answer through F_CEP and F_SEFAZ; an unconfigured one
// is said so to the user and changes nothing.
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/library/library_globals.h"
#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/entidade2_detalhe.h"

namespace {

// What the user is told of a postal-code consult that found nothing.
std::string FalhaConsultaCEP(int resultado) {
  // Both callers have already taken 0 out, and the search also -2. So -1 is told as a code not
  // found, and whatever else arrives, say -5, as a communication failure.
  return resultado == -1 ? "CEP não encontrado!" : "Falha na Comunicação!";
}

}  // namespace

// Looks the code up exactly as given, with no trimming, so the caller tests for blank first. The
// message is part of the check: a caller that gets false has nothing more to say about the missing
// row.
bool TF_Entidade2_Detalhe::CEPCadastrado(const std::string& cep) {
  auto q = ConsultaCadastro("SELECT /*PRG#4370*/ CEP.* FROM KORVA_FIN.CEP CEP WHERE CEP.CEP = :CEP");
  q->ParamByName("CEP")->SetAsString(cep);
  q->Open();
  if (!q->IsEmpty()) return true;
  Application()->MessageBox("O CEP " + dbeCEP->Text() + " não está cadastrado.", "Mensagem", MB_ICONWARNING);
  // Only a party being inserted is sent back to the postal code. On a stored one the message is
  // shown and the focus goes on.
  if (qryEntidade->State() == dsInsert) Foca(dbeCEP);
  return false;
}

void TF_Entidade2_Detalhe::dbeCEPExit(TComponent*) {
  // Legal form "E" skips the consult. Outside an edit the exit also does nothing, so tabbing
  // through a party that is only being viewed neither consults nor changes it.
  if (Forma() == "E" || !EmEdicao(qryEntidade)) return;
  const std::string cep = qryEntidade->FieldByName("CEP")->AsString();
  if (ConfigInt("UTILIZA_WEBSERVICE_CEP") != 1) {
    // The order matters: a blank code is never looked up, and CEPCadastrado gives its message even
    // when the street is already filled. The street is then fetched only for a blank ENDERECO, so
    // one typed by the user is kept.
    if (!Trim(cep).empty() && CEPCadastrado(cep) && Trim(qryEntidade->FieldByName("ENDERECO")->AsString()).empty()) {
      const Variant logradouro = PegaValorCampo("KORVA_FIN.CEP", "Logradouro", "CEP", "", Variant(cep));
      if (!logradouro.IsNull()) qryEntidade->FieldByName("ENDERECO")->SetValue(logradouro);
    }
    // One key for the city of a postal code: its ID_CIDADE.
    auto cidade = ConsultaCadastro("SELECT /*PRG#4370*/ C.DESCRICAO, C.UF, C.ID_CIDADE FROM KORVA_FIN.CEP CEP, "
                           "KORVA_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
    cidade->ParamByName("CEP")->SetAsString(cep);
    cidade->Open();
    // City and state follow the postal code and are replaced even when filled, unlike the street
    // above.
    if (!cidade->IsEmpty()) {
      qryEntidade->FieldByName("CIDADE")->SetValue(cidade->FieldByName("DESCRICAO")->Value());
      qryEntidade->FieldByName("UF")->SetValue(cidade->FieldByName("UF")->Value());
    } else if (ConfigInt("APROVACAO_LIMITE_CREDITO") == 1) {
      // Without a city for the code, which includes a blank code, the old city and state are
      // cleared only under this setting. Otherwise they stay as they were.
      qryEntidade->FieldByName("CIDADE")->Clear();
      qryEntidade->FieldByName("UF")->Clear();
    }
    if (!Trim(cep).empty() && cidade->IsEmpty()) MessageDlg("CEP Inválido!!", mtWarning, {mbOK});
    return;
  }
  // From here on the answer comes from the service. Its result is a code, and the data is read
  // from F_CEP->Dados only after a 0.
  const int r = F_CEP->Consulta(cep);
  if (r != 0) {
    MessageDlg(FalhaConsultaCEP(r), mtError, {mbOK});
    Foca(dbeCEP);
    // EAbort ends the exit without a second message, and nothing has been written to the party
    // yet.
    throw EAbort();
  }
  const TDadosCEP& d = F_CEP->Dados;
  // The question comes only when there is a street to lose: with ENDERECO blank the four columns
  // are filled without asking. A "no" keeps all four, never just some of them.
  if (!Trim(qryEntidade->FieldByName("ENDERECO")->AsString()).empty() &&
      MessageDlg("Atualizar o campos?\rEndereço: " + d.Endereco + "\rBairro: " + d.Bairro + "\rCidade: " +
                     d.Municipio + "-" + d.UF,
                 mtConfirmation, {mbYes, mbNo}) != mrYes)
    return;
  qryEntidade->FieldByName("ENDERECO")->SetAsString(d.Endereco);
  qryEntidade->FieldByName("BAIRRO")->SetAsString(d.Bairro);
  qryEntidade->FieldByName("CIDADE")->SetAsString(d.Municipio);
  qryEntidade->FieldByName("UF")->SetAsString(d.UF);
}

void TF_Entidade2_Detalhe::sbPesquisaCEPClick(TComponent*) {
  if (!sbPesquisaCEP->Enabled()) return;
  if (ConfigInt("UTILIZA_WEBSERVICE_CEP") != 1) {
    // The join leaves out codes whose city is not in CIDADE, so the city query of dbeCEPExit finds
    // a row for any code picked here.
    const Variant cep = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#4370*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF "
        "\"Estado\"  FROM KORVA_FIN.CEP, KORVA_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1, pgWordSearch);
    // Leaving without a choice returns before Edit, so the party is not put into edit for nothing.
    if (cep.IsNull() || cep.AsString().empty()) return;
    if (!EmEdicao(qryEntidade)) qryEntidade->Edit();
    qryEntidade->FieldByName("CEP")->SetValue(cep);
    // Setting the field by code does not pass through the edit's exit, so it is called here to
    // fill street, city and state. The setting is the same one tested above, so it takes its
    // local-table branch.
    dbeCEPExit(dbeCEP);
    return;
  }
  const int r = F_CEP->Pesquisa();
  // -2 ends the search with no message and before Edit, leaving the party's state alone.
  if (r == -2) return;
  if (!EmEdicao(qryEntidade)) qryEntidade->Edit();
  if (r != 0) {
    MessageDlg(FalhaConsultaCEP(r), mtError, {mbOK});
    return;
  }
  const TDadosCEP& d = F_CEP->Dados;
  // Here the user picked the address in the search, so the columns are replaced without the
  // question dbeCEPExit asks, and the postal code is taken from the answer too.
  qryEntidade->FieldByName("CEP")->SetAsString(d.CEP);
  qryEntidade->FieldByName("ENDERECO")->SetAsString(d.Endereco);
  qryEntidade->FieldByName("BAIRRO")->SetAsString(d.Bairro);
  qryEntidade->FieldByName("CIDADE")->SetAsString(d.Municipio);
  qryEntidade->FieldByName("UF")->SetAsString(d.UF);
}

void TF_Entidade2_Detalhe::b_paisClick(TComponent*) {
  const Variant codigo = F_PesquisaGlobal2->Open(
      " SELECT /*PRG#4370*/                   p.codigo_pais \"Código\"        ,p.descricao   \"País\"      "
      "FROM korva_fis.pais p       ",
      1, 2, 1, pgWordSearch);
  if (codigo.IsNull() || codigo.AsString().empty()) return;
  if (!EmEdicao(qryEntidade)) qryEntidade->Edit();
  qryEntidade->FieldByName("CODIGO_PAIS")->SetValue(codigo);
  // Fills DESCRICAO_PAIS from the new code, as the user's own exit from the edit would.
  DBEPaisExit(DBEPais);
}

void TF_Entidade2_Detalhe::DBEPaisExit(TComponent*) {
  if (!EmEdicao(qryEntidade)) return;
  const Variant descricao = PegaValorCampo("korva_fis.pais", "descricao", "codigo_pais", "",
                                           qryEntidade->FieldByName("CODIGO_PAIS")->Value());
  // An unknown or blank code clears the name, so the previous country's name never stays beside a
  // new code.
  if (descricao.IsNull()) qryEntidade->FieldByName("DESCRICAO_PAIS")->Clear();
  else qryEntidade->FieldByName("DESCRICAO_PAIS")->SetValue(descricao);
}

void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF,
                                               double codigoEmpresa, double codigoCliente, TTipoConsulta tipo) {
  // A reference, not a copy: it shows whatever the consult below leaves in F_SEFAZ, so it must be
  // read only after that call. The same holds for `simples`, which runs when called.
  const TXMLCadastro& x = F_SEFAZ->XMLCadastro;
  auto simples = [&]() {
    std::string regime = x.RegimeApuracao;
    // The cast is needed because toupper is undefined for negative values, which the bytes of
    // accented UTF-8 letters can be where char is signed.
    for (char& c : regime) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The whole condition picks the 1 or 0: "Simples Nacional" with situation "1" gives 1, the
    // same regime with situation "0" gives 0.
    return regime.find("SIMPLES") != std::string::npos && x.SituacaoCadastro != "0" ? 1 : 0;
  };
  switch (tipo) {
    case TTipoConsulta::Pesquisa: return;
    case TTipoConsulta::Cadastro: {
      const int r = F_SEFAZ->ConsultaNovoCNPJ(CNPJ, codigoEmpresa);
      // 0, 1 and 3 carry data. For the rest the document and the legal form are unlocked, so that
      // the user can correct them or go on by hand.
      if (r != 0 && r != 1 && r != 3) {
        dbeCPF_CNPJ->SetReadOnly(false);
        dbrgFormaJuridica->SetEnabled(true);
        return;
      }
      // Each column is replaced, with an empty value too, and no question is asked. The caller
      // must already have the party in edit or insert, since nothing here calls Edit.
      const std::pair<const char*, const std::string*> campos[] = {
          {"NOME", &x.Nome}, {"FANTASIA", &x.Fantasia}, {"RG_INSCRICAO", &x.IE}, {"ENDERECO", &x.Endereco},
          {"NUMERO", &x.Numero}, {"BAIRRO", &x.Bairro}, {"CIDADE", &x.Cidade}, {"CEP", &x.CEP},
          {"UF", &x.UF}, {"CODIGO_CNAE", &x.CNAE}};
      for (const auto& [coluna, valor] : campos) qryEntidade->FieldByName(coluna)->SetAsString(*valor);
      qryEntidade->FieldByName("SIMPLES_NACIONAL")->SetAsInteger(simples());
      // The data now belongs to this document, so neither it nor the legal form may be changed
      // under it.
      dbeCPF_CNPJ->SetReadOnly(true);
      dbrgFormaJuridica->SetEnabled(false);
      if (r == 3) {
        MessageDlg("A consulta de dados no WebService retornou um CEP inválido! Será necessário corrigir essa informação.",
                   mtWarning, {mbOK});
        if (dbeCEP->Enabled()) Foca(dbeCEP);
      }
      return;
    }
    case TTipoConsulta::Consulta:
      ConsultaSefazCliente(*F_SEFAZ, CNPJ, UF, codigoEmpresa, codigoCliente);
      return;
    case TTipoConsulta::ConsultaParcial: {
      const int r = F_SEFAZ->ConsultaCNPJ(codigoEmpresa, CNPJ, UF);
      // Narrower than the new-party consult: 3 is not accepted here, and a refusal leaves the
      // party untouched.
      if (r != 0 && r != 1) return;
      // Written before the question below, so a "no" still keeps the new CNAE and the Simples
      // flag.
      qryEntidade->FieldByName("CODIGO_CNAE")->SetAsString(x.CNAE);
      qryEntidade->FieldByName("SIMPLES_NACIONAL")->SetAsInteger(simples());
      // One table feeds both the question and the write, so what the user confirms is exactly what
      // is stored.
      const std::tuple<const char*, const char*, const std::string*> campos[] = {
          {"Nome: ", "NOME", &x.Nome},         {"Fantasia: ", "FANTASIA", &x.Fantasia},
          {"I.E.: ", "RG_INSCRICAO", &x.IE},   {"Endereço: ", "ENDERECO", &x.Endereco},
          {"Número: ", "NUMERO", &x.Numero},   {"Bairro: ", "BAIRRO", &x.Bairro},
          {"Cidade: ", "CIDADE", &x.Cidade},   {"UF: ", "UF", &x.UF},
          {"CEP: ", "CEP", &x.CEP}};
      std::string texto;
      for (const auto& [rotulo, coluna, valor] : campos)
        if (!valor->empty()) texto += "\r" + std::string(rotulo) + *valor;
      // Empty answers are left out of the text and of the write. With only city and state
      // returned, the question lists those two and the other seven columns keep their values; with
      // none returned, nothing is asked.
      if (texto.empty() || MessageDlg("Atualizar Dados?" + texto, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
      for (const auto& [rotulo, coluna, valor] : campos)
        if (!valor->empty()) qryEntidade->FieldByName(coluna)->SetAsString(*valor);
      return;
    }
  }
}

void TF_Entidade2_Detalhe::SpeedButton1Click(TComponent*) {
  // Posting first runs the party's own checks, and a refusal stops here before the panel shows.
  // Edit then reopens the row, because the consult writes to its fields without doing so itself.
  if (EmEdicao(qryEntidade)) qryEntidade->Post();
  qryEntidade->Edit();
  PnlSefaz->SetLeft(0);
  PnlSefaz->SetTop(276);
  PnlSefaz->SetVisible(true);
  // A destructor hides the panel on every way out, including an exception from the consult.
  struct Fim {
    TF_Entidade2_Detalhe* f;
    ~Fim() {
      f->PnlSefaz->SetVisible(false);
      // Nothing may leave this block: an exception escaping a destructor ends the program.
      try {
        if (f->qryEntidade->FieldByName("CODIGO_CNAE")->AsString().empty())
          MessageDlg("A consulta não retonou os dados, favor inserir manualmente!", mtInformation, {mbOK});
      } catch (...) {
        // the consult's own failure is the one to report
      }
    }
  } fim{this};
  // The partial consult does not use the customer code, hence the 0.
  ConsultarDadosSefaz(qryEntidade->FieldByName("CPF_CNPJ")->AsString(), qryEntidade->FieldByName("UF")->AsString(),
                      1, 0, TTipoConsulta::ConsultaParcial);
}
