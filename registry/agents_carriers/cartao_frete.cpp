// The freight card's query and registration: set-up check, request pairs,
// the call, and the integration log row of every call.
#include "registry/agents_carriers/cartao_frete.h"

#include <exception>
#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/sysutils.h"

namespace {

// The code asks the freight-card service about a card or registers one with its holder's data.
// Both public actions go the same way: VerificaServico finds the resource id in the set-up tables,
// a Pares method builds the field pairs, and Chama makes the call, logs it and shows the outcome.
// A missing set-up row, card number or RNTRC ends the action before the call, so no log row is
// written. GravaLog tries the log's own connection first and then the session, where a row may
// have to wait in LogsPendentes until the open transaction ends.
const char* const kApi = "PAMCARD";

// Compares with the plain range '0' to '9', so punctuation, spaces and the bytes of accented
// letters all drop out. Text without digits gives an empty string.
std::string SoDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Personal data of the holder never goes to the log in clear: CPF, RG,
// birth date and address keep only their last two characters.
bool Pessoal(TFields campo) {
  // A field missing from this list is logged as it is, so a new personal field in ParesInclusao
  // needs a case here too.
  switch (campo) {
    case fCartaoPortadorDocNum:
    case fCartaoPortadorRg:
    case fCartaoPortadorDataNasc:
    case fCartaoPortadorEndLogradouro:
    case fCartaoPortadorEndNum:
    case fCartaoPortadorEndCocomplemento:
    case fCartaoPortadorEndBairro:
    case fCartaoPortadorEndCep:
      return true;
    default:
      return false;
  }
}

std::string Mascara(const std::string& valor) {
  // Values of up to four characters are hidden whole, since two visible ones would give away half
  // or more. An 11-digit CPF becomes nine asterisks and its last two digits; "1234" becomes
  // "****".
  const int n = Length(valor);
  if (n == 0) return valor;
  const int visiveis = n > 4 ? 2 : 0;
  return std::string(static_cast<size_t>(n - visiveis), '*') + Copy(valor, n - visiveis + 1, visiveis);
}

// A null date becomes empty text. ParesInclusao cuts month and year out of this layout by
// position, so the format and that cut must change together.
std::string Data(const TField* f) {
  return f->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", f->AsDateTime());
}

// The key comes from the sequence inside the statement. The other nine columns are bound by name
// in EscreveLog, so a column added here needs its parameter there.
const char* const kInsereLog =
    "insert into korva_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, "
    "identificador, chave, situacao, json_retorno, mensagem_retorno, resolve_integracao, json_envio) "
    "values (korva_mat.sq_integracao_log.nextval, :p_id_integracao_recurso, :p_timestamp_log, "
    ":p_identificador, :p_chave, :p_situacao, :p_json_retorno, :p_mensagem_retorno, "
    ":p_resolve_integracao, :p_json_envio)";

// Writes the row on `conexao` (in its transaction, when one is open).
void EscreveLog(db::Connection& conexao, const TLinhaLogIntegracao& l) {
  // The statement is kept in Oracle's form and translated for the connection's own catalog and
  // dialect, because the log connection and the session need not be the same kind of database.
  // Nothing is committed here: that is left to GravaLog or to the connection.
  const auto programa = oracle::Translate(kInsereLog, conexao.GetCatalog(), conexao.Dialect());
  oracle::Run(*programa, conexao,
              {{"P_ID_INTEGRACAO_RECURSO", Variant(l.id_integracao_recurso)},
               {"P_TIMESTAMP_LOG", Variant::FromDate(l.timestamp_log)},
               {"P_IDENTIFICADOR", Variant(l.identificador)},
               {"P_CHAVE", Variant(l.chave)},
               {"P_SITUACAO", Variant(l.situacao)},
               {"P_JSON_RETORNO", Variant(l.json_retorno)},
               {"P_MENSAGEM_RETORNO", Variant(l.mensagem_retorno)},
               {"P_RESOLVE_INTEGRACAO", Variant(l.resolve_integracao)},
               {"P_JSON_ENVIO", Variant(l.json_envio)}});
}

// A row waiting for the end of the session's transaction.
struct TLogPendente {
  // Not owned. Together with the address of this struct, which serves as the key of the waiting
  // step, it lets the step be taken back.
  db::Connection* sessao;
  TLinhaLogIntegracao linha;
};

// The rows still waiting. Were this library to go before the session's
// transaction ends, its steps could not run: each row is then written into
// that transaction as it stands and its step taken back.
class TLogsPendentes {
 public:
  ~TLogsPendentes() {
    // Only rows whose step has not yet run can still be locked; the others went away with their
    // callback.
    for (const std::weak_ptr<TLogPendente>& w : linhas_)
      if (const std::shared_ptr<TLogPendente> p = w.lock()) {
        // A destructor must not let an exception out, so a row that cannot be written is given up
        // and the loop goes on to the next one.
        try {
          EscreveLog(*p->sessao, p->linha);
        } catch (const std::exception&) {
        }
        // The callback's code lives in this library, so it has to be withdrawn even when the write
        // failed. The local shared_ptr keeps the key's address valid during the call.
        p->sessao->DropAfterTransaction(p.get());
      }
  }
  void Adiciona(const std::shared_ptr<TLogPendente>& p) {
    // Entries whose step has run are swept out on each addition, which keeps the list from growing
    // over a long session.
    std::erase_if(linhas_, [](const std::weak_ptr<TLogPendente>& w) { return w.expired(); });
    linhas_.push_back(p);
  }

 private:
  // Weak pointers, because the callback given to AfterTransaction is the owner: a row expires by
  // itself once that callback is destroyed.
  std::vector<std::weak_ptr<TLogPendente>> linhas_;
};

TLogsPendentes& LogsPendentes() {
  // Built with the first waiting row and destroyed with the library's other statics, which is when
  // the destructor above does its work.
  static TLogsPendentes pendentes;
  return pendentes;
}

}  // namespace

// For example "0055 11 3333-4444" gives the digits 00551133334444, then 551133334444 without
// zeros, then 1133334444 without the country code, and so {"011", "33334444"}. With eight digits
// left the area code stays empty.
TTelefone DivideTelefone(const std::string& fone) {
  std::string d = SoDigitos(fone);
  size_t zeros = 0;
  while (zeros < d.size() && d[zeros] == '0') ++zeros;
  d = d.substr(zeros);
  // The length test protects area code 55: an 11-digit number that starts with 55 is already area
  // code plus number and keeps those digits.
  if (d.size() > 11 && d.compare(0, 2, "55") == 0) d = d.substr(2);  // the country's code
  if (d.size() >= 10) return {"0" + d.substr(0, 2), d.substr(2)};
  return {"", d};
}

// `recurso` must be given in capitals, because it is compared with upper(nome_recurso). When
// several rows match, the order by makes the lowest id win, for the API as for the resource.
std::optional<int64_t> TCartaoFrete::VerificaServico(const std::string& recurso) {
  TQuery api;
  api.SetDatabaseName("Data_Base");
  api.SQL().SetText(
      "select id_integracao_api from korva_mat.integracao_api where upper(nome) = :Api "
      "order by id_integracao_api");
  api.ParamByName("Api")->SetAsString(kApi);
  api.Open();
  if (api.IsEmpty()) {
    ShowMessage("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.");
    return std::nullopt;
  }
  // The resource is the API's row of that name; its own key goes to the log.
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(
      "select id_integracao_recurso from korva_mat.integracao_recurso where upper(nome_recurso) = :recurso "
      "and id_integracao_api = :id_integracao_api order by id_integracao_recurso");
  q.ParamByName("recurso")->SetAsString(recurso);
  q.ParamByName("id_integracao_api")->SetAsInteger(api.FieldByName("ID_INTEGRACAO_API")->AsInteger());
  q.Open();
  if (q.IsEmpty()) {
    ShowMessage(recurso == "FINDCARD"
                    ? "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard."
                    : "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a inclusão de cartão da PamCard.");
    return std::nullopt;
  }
  return q.FieldByName("ID_INTEGRACAO_RECURSO")->AsInteger();
}

ARFields TCartaoFrete::ParesConsulta(const std::string& numero_cartao) const {
  return {{fContratanteDocNum, cnpj_empresa_}, {fCartaoNum, numero_cartao}};
}

// Any kind other than "F" is treated as a company: the holder's name then comes from the carrier
// row, and the company's name, CNPJ and RNTRC are added at the end.
ARFields TCartaoFrete::ParesInclusao(const TDadosPortador& p) const {
  const bool fisica = p.tipo_entidade == "F";
  const TTelefone fone = DivideTelefone(p.fone);
  // Without a mobile number the telephone stands in for it, so both pairs of fields carry the same
  // number.
  const TTelefone celular = p.celular.empty() ? fone : DivideTelefone(p.celular);
  // The house number goes out as digits only, while the complement repeats it as typed: "123-A" is
  // sent as "123" and again in full. The residence date keeps month and year, characters 4 to 10,
  // so "15/03/2010" gives "03/2010".
  ARFields pares = {
      {fContratanteDocNum, cnpj_empresa_},
      {fCartaoNum, p.numero_cartao},
      {fCartaoPortadorDocTipo, "2"},
      {fCartaoPortadorDocNum, p.cpf},
      {fCartaoPortadorRg, p.rg},
      {fCartaoPortadorUfrg, p.uf_emissao_rg},
      {fCartaoPortadorRgEmissorId, "1"},
      {fCartaoPortadorRgEmissaoData, p.data_emissao_rg},
      {fCartaoPortadorRntrc, p.rntrc},
      {fCartaoPortadorNome, fisica ? p.nome : p.portador_nome},
      {fCartaoPortadorDataNasc, p.data_nascimento},
      {fCartaoPortadorNacionalidadeId, "1"},
      {fCartaoPortadorSexo, p.sexo},
      {fCartaoPortadorEndLogradouro, p.endereco},
      {fCartaoPortadorEndNum, SoDigitos(p.numero)},
      {fCartaoPortadorEndCocomplemento, p.complemento_endereco + ", número " + p.numero},
      {fCartaoPortadorEndBairro, p.bairro},
      {fCartaoPortadorEndCidade, p.cidade},
      {fCartaoPortadorEndUf, p.uf},
      {fCartaoPortadorEndPais, p.pais},
      {fCartaoPortadorEndCep, ReplaceStr(p.cep, "-", "")},
      {fCartaoPortadorEndPropTipoId, p.tipo_propriedade},
      {fCartaoPortadorEndResideDesde, Copy(p.reside_desde, 4, 7)},
      {fCartaoPortadorTelFoneDdd, fone.ddd},
      {fCartaoPortadorTelFoneNum, fone.numero},
      {fCartaoPortadorCelOperadoraId, p.operadora_celular},
      {fCartaoPortadorCelDdd, celular.ddd},
      {fCartaoPortadorCelNumero, celular.numero},
  };
  if (!fisica) {
    pares.push_back({fCartaoEmpresaNome, p.nome});
    pares.push_back({fCartaoEmpresaCnpj, p.cpf_cnpj});
    pares.push_back({fCartaoEmpresaRntrc, p.rntrc});
  }
  return pares;
}

std::string TCartaoFrete::TextoEnvio(const ARFields& pares) {
  std::string texto;
  // Masking is decided by field, not by content, and changes the logged text only; the pairs sent
  // to the service keep their values.
  for (const RFields& par : pares)
    texto += TTComunicacaoPamCard::fieldsTitle(par.field) + " = " +
             (Pessoal(par.field) ? Mascara(par.value) : par.value) + "\r";
  return texto;
}

void TCartaoFrete::GravaLog(const TLinhaLogIntegracao& linha) {
  if (conexao_log_) {
    // Its own connection: written and committed there at once, whatever the
    // form's transaction does later.
    try {
      // A failure in any of these three steps leads to the rollback and then to the session path
      // below, so the row gets a second chance. A failing rollback is ignored for the same reason.
      conexao_log_->Begin();
      EscreveLog(*conexao_log_, linha);
      conexao_log_->Commit();
      return;
    } catch (const Exception&) {
      try {
        conexao_log_->Rollback();
      } catch (const Exception&) {
      }
      // Not writable there: the session takes it, as below.
    }
  }
  // On the session: outside a transaction the row commits on its own; inside
  // one (an embedded database lets one writer at a time, so no second
  // connection can write meanwhile) it is written as soon as the transaction
  // ends, committed or rolled back, or the connection closes.
  TDatabase* banco = Session().FindDatabase("Data_Base");
  if (!banco) throw EDatabaseError("Banco de dados 'Data_Base' não encontrado");
  db::Connection& sessao = banco->Connection();
  if (!sessao.InTransaction()) {
    EscreveLog(sessao, linha);
    return;
  }
  // The row is copied because the caller's TLinhaLogIntegracao is a local of Chama and is gone by
  // the time the transaction ends.
  auto pendente = std::make_shared<TLogPendente>(TLogPendente{&sessao, linha});
  LogsPendentes().Adiciona(pendente);
  // The lambda holds the shared_ptr and so keeps the row alive until it has run. The raw pointer
  // is only the key that DropAfterTransaction looks for.
  sessao.AfterTransaction(pendente.get(), [pendente](db::Connection& c) { EscreveLog(c, pendente->linha); });
}

TResultadoCartao TCartaoFrete::Chama(TContext contexto, int64_t recurso, const ARFields& pares,
                                     bool consulta) {
  TResultadoCartao r;
  TLinhaLogIntegracao log;
  log.id_integracao_recurso = recurso;
  // A query is stamped with the date alone, a registration with date and time.
  log.timestamp_log = consulta ? Date() : Now();
  log.identificador = TTComunicacaoPamCard::contextTitle(contexto);
  log.chave = SoDigitos(cnpj_empresa_);
  log.json_envio = TextoEnvio(pares);
  // Set before the call, so a call that fails with EPamCard also counts as made.
  r.chamou = true;
  try {
    const TReturnPamCard resposta = TTComunicacaoPamCard().getPamCard(contexto, pares);
    // Stored before any value is read, so a reply that turns out too short is still logged in
    // full.
    log.json_retorno = resposta.toString();
    const bool erro = resposta.FCodigoResultado != 0;
    log.resolve_integracao = erro ? 1 : 0;
    if (!resposta.FArrayReturn.empty() && resposta.FArrayReturn.size() > 1)
      log.mensagem_retorno = resposta.FArrayReturn[1].valor;
    if (consulta) {
      log.situacao = resposta.Valor(6);  // EPamCard when the reply is short
      r.mensagem = resposta.Valor(1);
      r.status = resposta.Valor(6) + " - " + DateTimeToStr(Now());
    } else {
      log.situacao = erro ? "Erro de Inclusão" : "Inclusão OK";
      // Read only for its check: a reply without this value raises EPamCard and the registration
      // counts as a failed call.
      resposta.Valor(1);
      r.mensagem = resposta.toString();
    }
    // Reached when the reply could be read, whatever its result code says. A refused registration
    // therefore has `sucesso` true, with the refusal in the log's situacao and in the message.
    r.sucesso = true;
  } catch (const EPamCard& e) {
    log.situacao = "Falha na chamada";
    log.mensagem_retorno = e.Message;
    log.resolve_integracao = 1;
    r.mensagem = e.Message;
  }
  // The row is handed over before the dialog opens, so logging does not wait for the user to close
  // it.
  GravaLog(log);
  if (r.sucesso) ShowMessage(r.mensagem);
  else MessageDlg(r.mensagem, mtError, {mbOK}, 0);
  return r;
}

TResultadoCartao TCartaoFrete::Consultar(const std::string& numero_cartao) {
  if (Trim(numero_cartao).empty()) {
    MessageDlg("Não existe cartão cadastrado. Verifique.", mtWarning, {mbOK}, 0);
    return {};
  }
  const std::optional<int64_t> recurso = VerificaServico("FINDCARD");
  if (!recurso) return {};
  return Chama(cFinCard, *recurso, ParesConsulta(numero_cartao), true);
}

// An empty result means the party has no carrier row with an RNTRC, which is why the message
// points to that field.
TResultadoCartao TCartaoFrete::IncluirCartao(int64_t id_entidade) {
  const std::optional<TDadosPortador> portador = LeDadosPortador(id_entidade);
  if (!portador) {
    MessageDlg("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte.", mtWarning, {mbOK}, 0);
    return {};
  }
  return IncluirCartao(*portador);
}

TResultadoCartao TCartaoFrete::IncluirCartao(const TDadosPortador& portador) {
  const std::optional<int64_t> recurso = VerificaServico("INSERTCARDFREIGHT");
  if (!recurso) return {};
  return Chama(cInsertCardFreight, *recurso, ParesInclusao(portador), false);
}

// The inner join leaves out parties without a carrier row that has an RNTRC. Several carrier or
// employee rows can match one party; the ordering fixes which one is read, as only the first is
// used. The RNTRC is padded to nine places, "12345" becoming "000012345", and blanks are taken out
// of the card number.
std::optional<TDadosPortador> TCartaoFrete::LeDadosPortador(int64_t id_entidade) {
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(
      "select e.tipo_entidade, nvl(e.numero_rg, t.portador_rg) rg, f.uf_emissao_rg, f.data_emissao_rg, "
      "f.sexo, e.nome, e.endereco, e.bairro, e.cidade, e.uf, e.cpf_cnpj, "
      "nvl(e.data_nascimento, t.portador_data_nascimento) data_nascimento, e.numero, "
      "e.complemento_endereco, p.descricao, e.cep, t.reside_desde, t.portador_nome, t.tipo_propriedade, "
      "t.numero_controle, t.operadora_celular, "
      "case when e.tipo_entidade = 'F' then e.cpf_cnpj else t.portador_cpf end cpf, "
      "lpad(t.rntrc, 9, '0') rntrc, replace(t.numero_cartao, ' ', '') numero_cartao, e.fone, e.celular "
      "from korva_ven.entidade e "
      "join korva_ven.transportadora t on t.id_entidade = e.id_entidade and t.rntrc is not null "
      "left join korva_fis.pais p on p.id_pais = e.id_pais "
      "left join korva_rh.funcionario f on f.id_entidade = e.id_entidade "
      "where e.id_entidade = :ID_ENTIDADE "
      "order by t.sequencial_transportadora, f.codigo_empresa, f.codigo_funcionario");
  q.ParamByName("ID_ENTIDADE")->SetAsInteger(id_entidade);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  // Captures the query by reference, so it is valid only while `q` is open in this method.
  auto s = [&q](const char* campo) { return q.FieldByName(campo)->AsString(); };
  TDadosPortador p;
  p.tipo_entidade = s("TIPO_ENTIDADE");
  p.rg = s("RG");
  p.uf_emissao_rg = s("UF_EMISSAO_RG");
  p.data_emissao_rg = Data(q.FieldByName("DATA_EMISSAO_RG"));
  p.sexo = s("SEXO");
  p.nome = s("NOME");
  p.endereco = s("ENDERECO");
  p.numero = s("NUMERO");
  p.complemento_endereco = s("COMPLEMENTO_ENDERECO");
  p.bairro = s("BAIRRO");
  p.cidade = s("CIDADE");
  p.uf = s("UF");
  p.pais = s("DESCRICAO");
  p.cep = s("CEP");
  p.cpf_cnpj = s("CPF_CNPJ");
  p.cpf = s("CPF");
  p.data_nascimento = Data(q.FieldByName("DATA_NASCIMENTO"));
  p.reside_desde = Data(q.FieldByName("RESIDE_DESDE"));
  p.portador_nome = s("PORTADOR_NOME");
  p.tipo_propriedade = s("TIPO_PROPRIEDADE");
  p.numero_controle = s("NUMERO_CONTROLE");
  p.operadora_celular = s("OPERADORA_CELULAR");
  p.rntrc = s("RNTRC");
  p.numero_cartao = s("NUMERO_CARTAO");
  p.fone = s("FONE");
  p.celular = s("CELULAR");
  return p;
}

bool TipoSubcontratacaoPermitido(const std::string& tipo_entidade, int indice) {
  if (indice == kCiotAutomatico) return true;
  // Any kind other than "J", an empty one included, gets the natural person's choices, whereas
  // ParesInclusao treats everything other than "F" as a company.
  return tipo_entidade == "J" ? indice == 1 : (indice == 0 || indice == 2);
}
