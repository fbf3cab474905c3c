// The party rules of the entity master: defaults of a new party, the legal-form
// switch, the document checks (CNPJ through the database, CPF by its check
// digits, repeated digits, provisional documents), the duplicate and inactive
// checks, the checks before the row is posted, the save with the mirror of the
// party into its kind rows, and the write errors.
#include <algorithm>
#include <cctype>
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/documentos.h"
#include "registry/entities/consulta.h"
#include "registry/entities/entidade2_detalhe.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/regras_entidade.h"

namespace {

// The middle part, 1, keeps the hyphen in the stored value. The postal code is thus held like
// "00000-000", and GravaEntidade looks it up in that same form.
constexpr const char* kMascaraCEP = "00000\\-000;1;_";

}  // namespace

// Gathers the settings into one value, so the rule functions work on plain data and do not touch
// the form. A setting counts as on only when it is exactly 1; 0 or any other number is off.
TConfigRegras TF_Entidade2_Detalhe::ConfigRegras() const {
  TConfigRegras c;
  c.brasil = PaisBrasil();
  c.telemarketing = ConfigInt("UTILIZA_TELEMARKETING") == 1;
  c.telefone_obrigatorio = ConfigInt("OBRIGATORIEDADE_TELEFONE") == 1;
  c.valida_inscricao = ConfigInt("VALIDAR_INSCRICAO_ESTADUAL") == 1;
  c.aprovacao_credito = ConfigInt("APROVACAO_LIMITE_CREDITO") == 1;
  return c;
}

// Copies the current row for the rule functions. It is a snapshot: after a field is changed it has
// to be taken again, as qryEntidadeBeforePost does between its two groups of rules.
TValoresEntidade TF_Entidade2_Detalhe::ValoresEntidade() const {
  auto s = [&](const char* c) { return qryEntidade->FieldByName(c)->AsString(); };
  TValoresEntidade v;
  v.forma = Forma();
  // Whether the party is new comes from the form's own situacao and not from the data set's state.
  v.nova = situacao == "N";
  v.fone = s("FONE");
  v.fax = s("FAX");
  v.celular = s("CELULAR");
  v.cep = s("CEP");
  // Kept apart because the text of a null field is empty too, so v.cep alone could not tell null
  // from blank.
  v.cep_nulo = qryEntidade->FieldByName("CEP")->IsNull();
  v.endereco = s("ENDERECO");
  v.numero = s("NUMERO");
  v.bairro = s("BAIRRO");
  v.cidade = s("CIDADE");
  v.uf = s("UF");
  // RG_INSCRICAO goes to inscricao and NUMERO_RG to rg; the column names make them easy to swap.
  v.inscricao = s("RG_INSCRICAO");
  v.rg = s("NUMERO_RG");
  v.email = s("E_MAIL");
  return v;
}

// ---- New party --------------------------------------------------------------------------------

void TF_Entidade2_Detalhe::qryEntidadeNewRecord(TDataSet*) {
  qryEntidade->FieldByName("TIPO_ENTIDADE")->SetAsString("J");
  qryEntidade->FieldByName("APROVACAO")->SetAsString("S");
}

void TF_Entidade2_Detalhe::qryEntidadeAfterInsert(TDataSet*) {
  // Drops the time of day: a date-time counts days with the time as a fraction, so 45000.75
  // becomes 45000. The date comes from DataHoraServidor, so both registration fields below agree.
  const TDateTime hoje = static_cast<double>(static_cast<int64_t>(DataHoraServidor()));
  const std::string usuario = UsuarioAtual();
  qryEntidade->FieldByName("CADASTRO")->SetAsString(usuario + " - " + FormatDateTime("dd/mm/yyyy", hoje));
  qryEntidade->FieldByName("DATA_CADASTRO")->SetAsDateTime(hoje);
  qryEntidade->FieldByName("USUARIO")->SetAsString(usuario);
  // Written as 0 rather than left null, to match the value the check boxes store when unchecked.
  for (const char* c : {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL",
                        "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA"})
    qryEntidade->FieldByName(c)->SetAsInteger(0);
  qryEntidade->FieldByName("ATIVA")->SetAsInteger(1);
  // The party's code starts equal to its key, so ID_ENTIDADE must already have a value when this
  // runs. The same code later serves as the document of a party abroad.
  qryEntidade->FieldByName("CODIGO_ENTIDADE")->SetValue(qryEntidade->FieldByName("ID_ENTIDADE")->Value());
}

// Masks when the party opens: the state in two capital letters; the document
// and the postal code by legal form (none for a party abroad).
void TF_Entidade2_Detalhe::qryEntidadeAfterOpen(TDataSet*) {
  qryEntidade->FieldByName("UF")->SetEditMask(">ll");
  // These masks fit the row as it was opened; when the form changes afterwards,
  // AjustaFormaJuridica has to set them again.
  const std::string forma = Forma();
  qryEntidade->FieldByName("CPF_CNPJ")->SetEditMask(MascaraDocumento(forma));
  qryEntidade->FieldByName("CEP")->SetEditMask(forma == "E" ? "" : kMascaraCEP);
}

// The document's mask by legal form and the company's country; none abroad.
std::string TF_Entidade2_Detalhe::MascaraDocumento(const std::string& forma) const {
  const bool brasil = PaisBrasil();
  // A Brazilian company uses the fixed masks, another one those in its configuration, where an
  // empty setting means free typing. A form that is neither "J" nor "F" also ends without a mask.
  if (forma == "J") return brasil ? MASK_CNPJ : Config("EXTERIOR_MASCARA_PESSOA_JURID");
  if (forma == "F") return brasil ? MASK_CPF : Config("EXTERIOR_MASCARA_PESSOA_FISICA");
  return {};
}

void TF_Entidade2_Detalhe::qryEntidadeAfterPost(TDataSet*) {
  // Once the row is posted, its code and legal form can no longer be changed on the screen. This
  // runs at Post, which in GravaEntidade comes before ApplyUpdates.
  dbeEntidade->SetEnabled(false);
  dbeEntidade->SetReadOnly(true);
  dbrgFormaJuridica->SetEnabled(false);
}

// ---- Legal form ---------------------------------------------------------------------------------

void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick(TComponent*) { AjustaFormaJuridica(false); }

// The legal-form switch; `so_controles` leaves the row's fields alone (the
// controls after an activation).
void TF_Entidade2_Detalhe::AjustaFormaJuridica(bool so_controles) {
  // The row's fields are read and masked below, which needs an open data set.
  if (!qryEntidade->Active()) return;
  // With so_controles both flags are false, so no branch below writes to the row, while captions,
  // masks, visibility and enabling still follow the legal form.
  const bool editando = EmEdicao(qryEntidade) && !so_controles;
  const bool inserindo = qryEntidade->State() == dsInsert && !so_controles;
  const std::string forma = Forma();
  const bool brasil = PaisBrasil();
  // Set back first for every form, since an earlier pass with "E" may have emptied it; the "E"
  // branch below empties it again while the row is being edited.
  qryEntidade->FieldByName("CEP")->SetEditMask(kMascaraCEP);
  // On a new row the switch discards the document and registration entered for the previous form.
  // An existing row keeps them.
  if (inserindo) {
    qryEntidade->FieldByName("CPF_CNPJ")->Clear();
    qryEntidade->FieldByName("RG_INSCRICAO")->Clear();
  }
  dbeCEP->SetEnabled(forma != "E");
  sbPesquisaCEP->SetEnabled(forma != "E");
  const bool juridica = forma == "J", fisica = forma == "F";
  PnlDadosAddJ->SetVisible(juridica);
  PnlDadosAddF->SetVisible(!juridica);
  // The difference of 22 is that between the legal person's panel, 44 high, and the natural
  // person's, 22 high.
  GrbDadosAdicionais->SetHeight(juridica ? 123 : 101);
  // The search is offered in all cases but one: form "J" in a Brazilian company.
  const bool pesquisa = !(juridica && brasil);
  sbPesquisaCPF_CNPJ->SetEnabled(pesquisa);
  sbPesquisaCPF_CNPJ->SetVisible(pesquisa);
  // An unset name in the configuration falls back to the Brazilian one, so the label is never left
  // blank.
  auto rotulo = [&](const char* coluna, const char* padrao) {
    const std::string v = Config(coluna);
    return v.empty() ? std::string(padrao) : v;
  };
  if (juridica) Label13->SetCaption(brasil ? "CNPJ" : rotulo("NOMENCLATURA_REGISTRO_EXTERIOR", "CNPJ"));
  else if (fisica) Label13->SetCaption(brasil ? "CPF" : rotulo("EXTERIOR_NOMENCLATURA_FISICA", "CPF"));
  else Label13->SetCaption("NºDocumento");
  Label2->SetCaption(juridica && brasil ? "Razão Social" : "Nome");
  // Has to come before the code is written as the document of a party abroad: for "E" the mask is
  // empty, and a short code would not fit the pattern of a CNPJ.
  qryEntidade->FieldByName("CPF_CNPJ")->SetEditMask(MascaraDocumento(forma));
  dbeCidade->SetEnabled(forma == "E");
  dbeUF->SetEnabled(forma == "E");
  // The country can be changed for a party abroad, and for any party when the company itself is
  // not Brazilian.
  const bool pais = forma == "E" || !brasil;
  DBEPais->SetEnabled(pais);
  b_pais->SetEnabled(forma == "E" || (!brasil && fisica));
  Panel4->SetVisible(fisica);
  PosicionaTelefones(forma == "E");
  // Runs after the clearing above, so on a new row the values written here are the ones that
  // remain.
  if (editando) {
    TField* ie = qryEntidade->FieldByName("RG_INSCRICAO");
    if (forma == "E") {
      // A party abroad has no CNPJ or CPF, so its own code stands in as the document.
      qryEntidade->FieldByName("CPF_CNPJ")->SetAsString(qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsString());
      ie->SetAsString("ISENTO");
      qryEntidade->FieldByName("CEP")->SetEditMask("");
      // A filler in the masked form, written after the mask has been removed; the postal code
      // lookups in GravaEntidade do not refuse "E".
      qryEntidade->FieldByName("CEP")->SetAsString("00000-000");
    } else if (!brasil || fisica) {
      // Only a blank registration is filled; one already typed stays. For a legal person of a
      // Brazilian company nothing is filled in.
      if (Trim(ie->AsString()).empty()) ie->SetAsString("ISENTO");
    }
  }
  // The country is preset only on a new row. A party abroad gets it cleared, so that the home
  // country is not carried over from the previous form.
  if (inserindo) {
    if (forma == "E") {
      qryEntidade->FieldByName("CODIGO_PAIS")->Clear();
      qryEntidade->FieldByName("DESCRICAO_PAIS")->Clear();
    } else {
      // A Brazilian company's party gets 55, any other the company's own country code.
      qryEntidade->FieldByName("CODIGO_PAIS")->SetAsInteger(brasil ? 55 : ConfigInt("CODIGO_PAIS_EMPRESA"));
      if (!brasil && fisica)
        qryEntidade->FieldByName("CPF_CNPJ")->SetAsString(qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsString());
      // Setting the field from code does not raise the edit's exit event, so the handler is called
      // by hand, after the code is in place.
      DBEPaisExit(DBEPais);
      if (brasil) DBEPais->SetEnabled(false);
    }
  } else if (forma != "E" && brasil && qryEntidade->FieldByName("CODIGO_PAIS")->IsNull()) {
    // An existing domestic party without a country would otherwise have the edit locked with
    // nothing in it; here it is opened so that the gap can be filled.
    DBEPais->SetEnabled(true);
    b_pais->SetEnabled(true);
  }
}

void TF_Entidade2_Detalhe::dbrgFormaJuridicaExit(TComponent*) {
  // For a new party this replaces whatever the registration holds, unlike the switch above, which
  // for a company outside Brazil fills only a blank one.
  if ((Forma() == "E" || !PaisBrasil()) && qryEntidade->State() == dsInsert)
    qryEntidade->FieldByName("RG_INSCRICAO")->SetAsString("ISENTO");
}

// ---- Field exits ------------------------------------------------------------------------------

void TF_Entidade2_Detalhe::dbeRG_IEKeyPress(TComponent*, char32_t& Key) {
  // A key set to 0 is discarded, so the separators never reach the edit.
  if (Key == U',' || Key == U'-' || Key == U'.') Key = 0;
}

void TF_Entidade2_Detalhe::dbeRazaoSocialExit(TComponent*) {
  // Checked only while the row is being edited, so walking through the fields of a party being
  // viewed raises no complaint.
  if (EmEdicao(qryEntidade)) Exige(RegraNome(qryEntidade->FieldByName("NOME")->AsString()));
}

void TF_Entidade2_Detalhe::dbeRG_IEExit(TComponent*) {
  Exige(RegraInscricaoEstadual(ValoresEntidade(), ConfigRegras()));
}

// The kind of document the text is, and whether it may be saved.
bool TF_Entidade2_Detalhe::ValidaDocumento() {
  // With the setting off, any document is accepted, nothing is shown and the provisional mark is
  // not touched.
  if (ConfigInt("VALIDAR_CNPJ_CPF") != 1) return true;
  TField* temporario = qryEntidade->FieldByName("DOCUMENTO_TEMPORARIO");
  TDocumentoRegra d;
  d.forma = Forma();
  d.documento = qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  d.brasil = PaisBrasil();
  d.provisorio_permitido = ConfigInt("UTILIZA_CONTROLE_CNPJ_TEMP") == 1;
  d.provisorio = temporario->AsInteger() != 0;
  // The database check is passed as a function, so the query runs only if AvaliaDocumento calls
  // it. It captures d by reference, which is fine because d outlives the call.
  const TDocumentoAvaliado avaliado = AvaliaDocumento(d, [&] {
    auto q = ConsultaCadastro("select /*PRG#4370*/ korva_mat.cnpj(:cnpj) \"valido\" from dual");
    q->ParamByName("cnpj")->SetAsString(d.documento);
    q->Open();
    // Only an explicit "N" refuses; a null or any other answer counts as valid.
    return q->Fields(0)->AsString() != "N";
  });
  // The notice is separate from the verdict, so an accepted document can carry one as well.
  if (avaliado.aviso) Mostra(*avaliado.aviso);
  // Writes to the row, so callers must have it in insert or edit; both do, one by its own test and
  // the other by running before a post.
  if (avaliado.marca_provisorio) temporario->SetAsInteger(1);
  return avaliado.aceito;
}

void TF_Entidade2_Detalhe::dbeCPF_CNPJExit(TComponent*) {
  // Leaving the edit on an untouched row checks nothing. Modified speaks for the whole row, so a
  // change in another field is enough to run the checks.
  if (!EmEdicao(qryEntidade) || !qryEntidade->Modified()) return;
  const std::string texto = qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  const bool tem_digito = std::any_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
  // What an empty field may still hold, blanks or the mask's punctuation, has no digit and is not
  // treated as a document.
  if (texto != std::string(14, ' ') && tem_digito) {
    if (!ValidaDocumento()) {
      // The focus goes back before the exception. EAbort ends the event silently, leaving any
      // message to ValidaDocumento.
      Foca(dbeCPF_CNPJ);
      throw EAbort();
    }
    ultimo_documento_ = texto;
    if (PaisBrasil()) {
      // Compared by the document's characters: the same CNPJ typed bare or
      // with its punctuation is the same document.
      auto q = ConsultaCadastro(" Select /*PRG#4370*/ * from korva_ven.entidade   where " +
                                DocumentoNormalizadoSql("cpf_cnpj") +
                                " = :CPF_CNPJ   and id_entidade <> :old_id_entidade ");
      // The column and the parameter have to be normalised alike, one in SQL and the other here; a
      // change to one of the two functions alone would make duplicates go unnoticed.
      q->ParamByName("CPF_CNPJ")->SetAsString(DocumentoNormalizado(texto));
      // Leaves out the party's own row, which would otherwise match itself. A new party has its
      // key already, since qryEntidadeAfterInsert copies from it.
      q->ParamByName("old_id_entidade")->SetValue(qryEntidade->FieldByName("ID_ENTIDADE")->Value());
      q->Open();
      if (!q->IsEmpty()) {
        // Tested first so that an inactive party is named as such instead of getting the general
        // message about an existing document.
        if (q->FieldByName("ATIVA")->AsInteger() == 0)
          Exige(Recusa("Este CNPJ/CPF já está cadastrado e a Entidade encontra-se Inativa, por favor verifique! ",
                        "CPF_CNPJ"));
        Exige(Recusa("Este Documento já existe! ", "CPF_CNPJ"));
      }
    }
  }
  // The answer holds the CNPJ without its mask: the same document typed with
  // it is not consulted again.
  auto so_caracteres = [](const std::string& t) {
    std::string r;
    for (char c : t)
      if (std::isalnum(static_cast<unsigned char>(c))) r += c;
    return r;
  };
  // Consults only for a new legal person, and only when the document differs from the one in the
  // last answer.
  if (qryEntidade->State() == dsInsert && Forma() == "J" &&
      so_caracteres(texto) != so_caracteres(F_SEFAZ->XMLCadastro.CNPJ)) {
    // Stays 0 when there is no customer row; the customer data set may be closed or empty, and is
    // read only after both have been ruled out.
    double codigo_cliente = 0;
    TQuery* cliente = qryTipos[static_cast<int>(TTipo::Cliente)];
    if (cliente->Active() && !cliente->IsEmpty()) codigo_cliente = cliente->FieldByName("CODIGO_CLIENTE")->AsFloat();
    ConsultarDadosSefaz(texto, "", codigo_cliente, 0, TTipoConsulta::Cadastro);
  }
}

void TF_Entidade2_Detalhe::sbPesquisaCPF_CNPJClick(TComponent*) {
  if (!sbPesquisaCEP->Enabled()) return;
  Foca(dbeCPF_CNPJ);
  std::string titulo = "CPF/CNPJ";
  if (!PaisBrasil()) {
    const std::string rotulo = Config(Forma() == "J" ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
    // The name becomes a quoted column alias in the SQL below, where a double quote inside it
    // would end the alias early. Such a name, or an empty one, gives way to "CPF/CNPJ".
    if (!rotulo.empty() && rotulo.find('"') == std::string::npos) titulo = rotulo;
  }
  const Variant documento = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#4370*/ NOME \"Razão Social\", CPF_CNPJ \"" + titulo + "\", CODIGO_ENTIDADE \"Código\" FROM KORVA_VEN.ENTIDADE",
      2, 1, 1, pgWordSearch);
  // Without a chosen document the row is left alone and is not even put into edit.
  if (documento.IsNull() || documento.AsString().empty()) return;
  if (!EmEdicao(qryEntidade)) qryEntidade->Edit();
  qryEntidade->FieldByName("CPF_CNPJ")->SetValue(documento);
  // The chosen document takes the same road as a typed one, through the checks of the edit's exit.
  dbeCPF_CNPJExit(dbeCPF_CNPJ);
}

// A whole CNPJ or CPF of a Brazilian company's party is kept in one form,
// with its punctuation, whatever the mask left in the field.
void TF_Entidade2_Detalhe::PadronizaDocumento() {
  const std::string forma = Forma();
  // Parties abroad and companies outside Brazil keep their document as typed.
  if (!PaisBrasil() || (forma != "J" && forma != "F")) return;
  TField* campo = qryEntidade->FieldByName("CPF_CNPJ");
  // Only the mask's own punctuation is taken out; other text stays for the check.
  const std::string texto = campo->AsString();
  // A blank, for instance from a half-filled mask, stops here, so an incomplete document is not
  // turned into something that looks whole. An empty text passes this test but falls out below by
  // its length.
  if (!std::all_of(texto.begin(), texto.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '/' || c == '-';
      }))
    return;
  std::string documento = DocumentoNormalizado(texto);
  auto digito = [](char c) { return c >= '0' && c <= '9'; };
  const bool so_digitos = std::all_of(documento.begin(), documento.end(), digito);
  // The first twelve characters of a CNPJ may be letters, only the two check digits must be
  // digits; a CPF needs eleven digits. So "12345678000195" becomes "12.345.678/0001-95", while
  // thirteen characters are left as they are.
  if (forma == "J" && documento.size() == 14 && digito(documento[12]) && digito(documento[13]))
    FormataCNPJ(documento);
  else if (forma == "F" && documento.size() == 11 && so_digitos) FormataCPF(documento);
  else return;
  // Written only when the text differs, so a document already in form does not count as a change.
  if (documento != texto) campo->SetAsString(documento);
}

// Returns true or throws EAbort after its message; it never returns false. Rows not being edited,
// parties abroad and companies outside Brazil pass without a query.
bool TF_Entidade2_Detalhe::VerificaDocumentoDuplicado() {
  if (!EmEdicao(qryEntidade) || Forma() == "E" || !PaisBrasil()) return true;
  const std::string texto = qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  // An empty document has to be refused before the query, where it could not identify a party.
  if (Trim(texto).empty()) {
    Application()->MessageBox("O campo CPF/CNPJ não pode ser nulo.", "Mensagem", MB_ICONWARNING);
    Foca(dbeCPF_CNPJ);
    throw EAbort();
  }
  // Ordered by code, so that with several matches the message names the first in that order and
  // does so consistently.
  auto q = ConsultaCadastro("SELECT /*PRG#4370*/ ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ FROM KORVA_VEN.ENTIDADE "
                            "WHERE " + DocumentoNormalizadoSql("CPF_CNPJ") +
                            " = :CPF_CNPJ AND ID_ENTIDADE <> :OLD_ID_ENTIDADE ORDER BY CODIGO_ENTIDADE");
  q->ParamByName("CPF_CNPJ")->SetAsString(DocumentoNormalizado(texto));
  q->ParamByName("OLD_ID_ENTIDADE")->SetValue(qryEntidade->FieldByName("ID_ENTIDADE")->Value());
  q->Open();
  if (!q->IsEmpty()) {
    const std::string outra = "\"" + q->FieldByName("NOME")->AsString() + "\" (código " +
                              q->FieldByName("CODIGO_ENTIDADE")->AsString() + ")";
    Application()->MessageBox("A entidade " + outra + " já possui o CPF/CNPJ \"" + texto + "\".", "Mensagem",
                              MB_ICONWARNING);
    Foca(dbeCPF_CNPJ);
    throw EAbort();
  }
  return true;
}

// ---- Before post --------------------------------------------------------------------------------

void TF_Entidade2_Detalhe::qryEntidadeBeforePost(TDataSet*) {
  // Reads the field at each call, which matters here: CPF_CNPJ may change twice below, and later
  // steps must see the new text.
  auto s = [&](const char* c) { return qryEntidade->FieldByName(c)->AsString(); };
  const std::string forma = Forma();
  // The first of two groups of rules around the document. A refusal here comes before the document
  // is reformatted or checked.
  Exige(RegrasAntesDoDocumento(ValoresEntidade(), ConfigRegras()));
  // A party abroad whose document was emptied after the legal-form switch gets its code again.
  if (forma == "E" && s("CPF_CNPJ").empty())
    qryEntidade->FieldByName("CPF_CNPJ")->SetAsString(s("CODIGO_ENTIDADE"));
  // Comes before the check and before the comparison with the earlier document further down, so
  // all of them work on the text that will be stored.
  PadronizaDocumento();
  // An exception in this event cancels the post; GravaEntidade then puts the row back into edit
  // where needed and passes the exception on.
  if (!ValidaDocumento()) throw EAbort();
  // The values are read again, since the steps above may have written to the row.
  Exige(RegrasAposDocumento(ValoresEntidade(), ConfigRegras()));
  TField* id_pais = qryEntidade->FieldByName("ID_PAIS");
  if (forma == "E") {
    // For a party abroad the internal key is looked up from the country code in the row.
    id_pais->SetValue(PegaValorCampo("korva_fis.pais", "Id_Pais", "codigo_pais", "",
                                     qryEntidade->FieldByName("CODIGO_PAIS")->Value()));
  } else {
    // Cleared first, so for a domestic party the key stays null unless the company's country is
    // one of the two codes looked up here; with 55 it is found from that code.
    id_pais->Clear();
    const int pais = ConfigInt("CODIGO_PAIS_EMPRESA");
    if (pais == 55 || pais == 5860)
      id_pais->SetValue(PegaValorCampo("korva_fis.pais", "Id_Pais", "codigo_pais", "", Variant(pais)));
  }
  // Closed and reopened because the parameter changes with the document; the query must see the
  // text after its formatting.
  Q_Proprietario->Close();
  Q_Proprietario->ParamByName("CPF_CNPJ")->SetAsString(s("CPF_CNPJ"));
  Q_Proprietario->Open();
  TTipo selecionado = TTipo::Cliente;
  // True when the party already has the kind Terceiro or when it is the kind now chosen. The
  // starting value of selecionado does not count: it is compared only after TipoSelecionado has
  // returned true.
  const bool terceiro = PossuiTipo(TTipo::Terceiro) || (TipoSelecionado(selecionado) && selecionado == TTipo::Terceiro);
  // The birth date is demanded only when the owner query finds a row, the date is null and the
  // kind applies.
  if (!Q_Proprietario->IsEmpty() && qryEntidade->FieldByName("DATA_NASCIMENTO")->IsNull() && terceiro)
    Exige(Recusa("É Necessário Informar a Data de Nascimento! ", "DATA_NASCIMENTO"));
  // A kind row that keeps the party's document (the rancher's) gets the new
  // one from its form, unshown, with the form's own checks; a refusal there
  // refuses this save.
  if (qryEntidade->State() == dsEdit && !documento_original_.empty() && documento_original_ != s("CPF_CNPJ"))
    for (int i = 0; i < kTiposEntidade; ++i) {
      // Reached only for an existing row whose earlier document is known and differs; a new party,
      // or one that had none, has nothing to carry over.
      const TTipo tipo = TipoEntidade(i).tipo;
      if (PossuiTipo(tipo) && !CarryDocumentToKind(LibraryApplication(), this, tipo, s("CPF_CNPJ"))) throw EAbort();
    }
  // Reached only when no check above has refused the row.
  PostaEmailPendente(false);
  RegraEmailFaturamento();
}

// ---- Save -------------------------------------------------------------------------------------

bool TF_Entidade2_Detalhe::GravaEntidade() {
  // With no row there is nothing to save, and the caller learns it from the result.
  if (!TemLinha()) return false;
  // The user's insert and update rights hold for every road to the save.
  if (qryEntidade->State() == dsInsert && NO_Insert) {
    MessageDlg("Usuário sem permissão para incluir entidades!", mtError, {mbOK});
    return false;
  }
  if (qryEntidade->State() == dsEdit && NO_Update) {
    MessageDlg("Usuário sem permissão para alterar entidades!", mtError, {mbOK});
    return false;
  }
  // The postal code is checked in one of two ways, by the local tables or by the F_CEP form,
  // according to the configuration. Parties abroad, with their filler code, are not refused by
  // either.
  if (ConfigInt("UTILIZA_WEBSERVICE_CEP") != 1) {
    if (Forma() != "E") {
      // The city of a postal code is the one whose ID_CIDADE it names.
      auto q = ConsultaCadastro("SELECT /*PRG#4370*/ C.DESCRICAO  FROM KORVA_FIN.CIDADE C, KORVA_FIN.CEP CEP "
                        " WHERE C.ID_CIDADE = CEP.CODIGO_CIDADE    AND CEP.CEP = :CEP ");
      // Compared exactly as the field holds it, hyphen included.
      q->ParamByName("CEP")->SetAsString(qryEntidade->FieldByName("CEP")->AsString());
      q->Open();
      // The query joins both tables, so a postal code whose city is missing counts as not found
      // too.
      if (q->IsEmpty()) {
        MessageDlg("CEP não encontrado!", mtWarning, {mbOK});
        return false;
      }
    }
  } else {
    // 0 means found. The lookup runs for a party abroad as well, but its result is then ignored.
    const int r = F_CEP->Consulta(qryEntidade->FieldByName("CEP")->AsString());
    if (r != 0 && Forma() != "E") {
      MessageDlg("CEP não encontrado!", mtError, {mbOK});
      return false;
    }
  }
  // Comes before Post, because the steps fired by Post and ApplyUpdates write to other tables and
  // must share one transaction with the party. This method does not end that transaction itself.
  GaranteTransacao();
  try {
    // Post runs the checks of qryEntidadeBeforePost and keeps the change in the data set;
    // ApplyUpdates then writes it through qryEntidadeUpdateRecord, and CommitUpdates settles the
    // cached change.
    if (EmEdicao(qryEntidade)) qryEntidade->Post();
    qryEntidade->ApplyUpdates();
    qryEntidade->CommitUpdates();
    // Set only after all three steps worked, so the next save compares with what was really
    // written. After a failure the old document stays as the reference.
    documento_original_ = qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  } catch (...) {
    try {
      // A failure in ApplyUpdates comes after Post has left edit mode, so the row is reopened for
      // the user to correct and save again.
      if (!EmEdicao(qryEntidade)) qryEntidade->Edit();
    } catch (...) {
      // the save's own failure is the one to report
    }
    // The inner handler has ended by now, so this passes on the first exception, EAbort included,
    // and not one raised by Edit.
    throw;
  }
  return true;
}

void TF_Entidade2_Detalhe::qryEntidadeUpdateRecord(TDataSet*, TUpdateKind kind, TUpdateAction& action) {
  // The party's row goes first, then its kinds. Only a modification is mirrored; an insert or a
  // delete touches just the party.
  usqlEntidade->Apply(kind);
  if (kind == ukModify) EspelhaNosTipos();
  // Tells the data set that the row has been written here, so it does not try to write it on its
  // own.
  action = uaApplied;
}

// The party's shared data into the rows of its kinds, in the same
// transaction; a failing statement fails the whole save.
void TF_Entidade2_Detalhe::EspelhaNosTipos() {
  // Every statement below takes its values from this one copy, so all the kinds receive the same
  // data.
  TEntidade e;
  PegaDadosEntidade(e);
  struct Espelho {
    TTipo tipo;
    const char* sql;
  };
  // Each kind has its own table and column names: the customer's trade name is NOME_FANTAZIA, with
  // a Z, while the supplier and the representative have NOME_FANTASIA. The customer's city key
  // becomes 0 when the postal code is not found. Kinds missing from this table are not updated
  // here.
  static const Espelho kEspelhos[] = {
      {TTipo::Cliente,
       "UPDATE /*PRG#4370*/ KORVA_FIN.CLIENTE SET TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC, "
       "INSCRICAO_ESTADUAL = :IE, RAZAO_SOCIAL = :NOME, NOME_FANTAZIA = :FANTASIA, CEP = :CEP, "
       "ENDERECO = :ENDERECO, NUMERO = :NUMERO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, "
       "CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :EMAIL, FONE = :FONE, FAX = :FAX, CODIGO_CIDADE = "
       "NVL((Select /*PRG#4370*/ C.ID_Cidade from korva_fin.cep, korva_fin.cidade c "
       "where cep.codigo_cidade = c.id_cidade and cep.cep = :CEP), 0) WHERE ID_ENTIDADE = :ID_ENTIDADE"},
      {TTipo::Fornecedor,
       "UPDATE /*PRG#4370*/ KORVA_MAT.FORNECEDOR SET TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC, "
       "INSCRICAO_ESTADUAL = :IE, RAZAO_SOCIAL = :NOME, NOME_FANTASIA = :FANTASIA, CEP = :CEP, "
       "ENDERECO = :ENDERECO, NUMERO = :NUMERO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, "
       "CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :EMAIL, FONE = :FONE, FAX = :FAX WHERE ID_ENTIDADE = :ID_ENTIDADE"},
      {TTipo::Funcionario,
       "UPDATE /*PRG#4370*/ KORVA_RH.FUNCIONARIO SET NOME = :NOME, DATA_NASCIMENTO = :NASCIMENTO "
       "WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR'"},
      {TTipo::Representante,
       "UPDATE /*PRG#4370*/ KORVA_FIN.REPRESENTANTE SET TIPO_PESSOA = :TIPO_PESSOA, CGC_CPF = :CGC, "
       "INSCRICAO_ESTADUAL_RG = :IE, RAZAO_SOCIAL = :NOME, NOME_FANTASIA = :FANTASIA, CEP = :CEP, "
       "ENDERECO = :ENDERECO, NUMERO = :NUMERO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, "
       "CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :EMAIL, FONE = :FONE, FAX = :FAX, FONE_CELULAR = :CELULAR "
       "WHERE ID_ENTIDADE = :ID_ENTIDADE"},
      {TTipo::Transportadora,
       "UPDATE /*PRG#4370*/ KORVA_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = :NOME, ENDERECO = :ENDERECO, "
       "NUMERO = :NUMERO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, CEP = :CEP, UF = :UF, CGC = :CGC, "
       "INSCRICAO_ESTADUAL = :IE, TELEFONE = :FONE, FAX = :FAX "
       "WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA AND ID_ENTIDADE = :ID_ENTIDADE"},
  };
  for (const Espelho& espelho : kEspelhos) {
    // Kinds the party does not have are skipped without running a statement.
    if (!PossuiTipo(espelho.tipo)) continue;
    auto q = ConsultaCadastro(espelho.sql);
    // One list for all statements. A birth date of 0 means none and is sent as null, since as a
    // date it would be stored as a real day.
    const std::pair<const char*, Variant> valores[] = {
        {"ID_ENTIDADE", Variant(static_cast<double>(e.ID))}, {"TIPO_PESSOA", Variant(e.TipoPessoa)},
        {"CGC", Variant(e.CGC)}, {"IE", Variant(e.IE)}, {"NOME", Variant(e.Nome)},
        {"FANTASIA", Variant(e.Fantasia)}, {"CEP", Variant(e.CEP)}, {"ENDERECO", Variant(e.Endereco)},
        {"NUMERO", Variant(e.Numero)}, {"BAIRRO", Variant(e.Bairro)}, {"CIDADE", Variant(e.Cidade)},
        {"UF", Variant(e.UF)}, {"CAIXA_POSTAL", Variant(e.CaixaPostal)}, {"EMAIL", Variant(e.EMail)},
        {"FONE", Variant(e.Fone)}, {"FAX", Variant(e.FAX)}, {"CELULAR", Variant(e.Celular)},
        {"NASCIMENTO", e.DataNascimento == 0 ? Variant::Null() : Variant::FromDate(e.DataNascimento)}};
    // Each value is offered by name and dropped when the statement has no such parameter: the
    // employee's takes only ID_ENTIDADE, NOME and NASCIMENTO. A new parameter in a statement needs
    // an entry in the list above, or it gets no value.
    for (const auto& [nome, valor] : valores)
      if (TParam* p = q->Params().FindParam(nome)) p->SetValue(valor);
    // The carrier row by its own key: the carrier data set's current row.
    if (TParam* p = q->Params().FindParam("SEQUENCIAL_TRANSPORTADORA"))
      p->SetValue(qryTipos[static_cast<int>(TTipo::Transportadora)]->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value());
    // An exception here leaves through ApplyUpdates to the handler in GravaEntidade, and the
    // remaining kinds are not tried.
    q->ExecSQL();
  }
}

void TF_Entidade2_Detalhe::qryEntidadeUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind,
                                                  TUpdateAction& action) {
  // Set before anything else so that both ways out of the handler stop the update. The messages
  // are shown here, because an abort brings none of its own.
  action = uaAbort;
  // Recognised by the name in the error text, so renaming it in the database means changing it
  // here. The user gets the same words as from VerificaDocumentoDuplicado and lands in the
  // document's edit.
  if (e.Message.find("KORVA_VEN.VEN0580_0009") != std::string::npos) {
    Application()->MessageBox("O campo CPF/CNPJ não pode ser nulo.", "Mensagem", MB_ICONWARNING);
    Foca(dbeCPF_CNPJ);
    return;
  }
  // Any other error is shown with the database's own text.
  MessageDlg("Erro durante a gravação dos dados.\r" + e.Message, mtError, {mbOK});
}
