// The party rules of the entity master (regras_entidade.h).
#include "registry/entities/regras_entidade.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/dbhelpers/inscricao_estadual.h"
#include "core/dbhelpers/text_routines.h"
#include "registry/entities/documentos.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

// The registration is checked for a Brazilian company's party of a legal
// form in `formas`, when the configuration asks for it.
TRegra Inscricao(const TValoresEntidade& v, const TConfigRegras& c, bool tambem_fisica) {
  // Form "E" never reaches the check, and `tambem_fisica` decides whether "F" does. The form and
  // configuration tests come first, so the validator is called only when its result matters.
  const bool forma = v.forma == "J" || (tambem_fisica && v.forma == "F");
  if (!forma || !c.brasil || !c.valida_inscricao) return std::nullopt;
  // Only a result of 1 refuses; every other result passes.
  if (ValidaInscricaoEstadual(v.inscricao, v.uf) != 1) return std::nullopt;
  return Recusa("A Inscrição Estadual não é válida !", "RG_INSCRICAO");
}

}  // namespace

// Length is counted in code points of the text as typed, so mask characters count towards the 8 as
// well. In list mode the message says "Telefone" for every `tipo`, while the column still follows
// `tipo`.
TRegra RegraTelefone(const std::string& texto, char tipo, bool modo_lista, bool telemarketing) {
  const std::string nome =
      modo_lista ? "Telefone" : tipo == 'F' ? "FAX" : tipo == 'C' ? "Celular" : "Telefone";
  const std::string campo = tipo == 'F' ? "FAX" : tipo == 'C' ? "CELULAR" : (telemarketing ? "" : "FONE");
  const std::vector<char32_t> cps = StringToCodePoints(texto);
  if (cps.size() < 8)
    return Recusa("Campo " + nome + ", obrigatório ter no mínimo 8 dígitos!", campo, mtWarning);
  // In the list without telemarketing the length is the only test, so a repeated digit is not
  // looked at.
  if (modo_lista && !telemarketing) return std::nullopt;
  // `cps[0]` exists because the length test above has already returned for short texts. The count
  // runs over the whole text, not over a consecutive run: "8888-8888" holds eight 8s and is
  // refused, "88888887" holds seven and passes.
  if (std::count(cps.begin(), cps.end(), cps[0]) > 7)
    return Recusa("Número de " + nome + " Inválido!", campo, mtWarning);
  return std::nullopt;
}

TRegra RegraNome(const std::string& nome) {
  if (!Trim(nome).empty()) return std::nullopt;
  return Recusa("O campo Nome deve ser preenchido! ", "NOME", mtInformation);
}

// Only a blank registration is refused here; whether a filled one is valid is the matter of
// `RegraInscricaoEstadual`. The caption opens the message, so the caller's wording reaches the
// user.
TRegra RegraInscricaoDoTipo(bool tipo_exige, const std::string& inscricao, bool brasil,
                            const std::string& rotulo) {
  if (!tipo_exige || !brasil || !Trim(inscricao).empty()) return std::nullopt;
  TRecusa recusa = Recusa(rotulo + " não informado!");
  recusa.caixa = true;
  recusa.titulo_caixa = "Atenção";
  return recusa;
}

// Kinds other than these two pass at once. For an employee the message names "Terceiro", for a
// third party "Funcionário", since it reports the kind already held.
TRegra RegraFuncionarioOuTerceiro(TTipo tipo, const std::string& codigo, bool possui_outro,
                                  const std::string& situacao_outro) {
  if (tipo != TTipo::Funcionario && tipo != TTipo::Terceiro) return std::nullopt;
  if (!possui_outro || situacao_outro == "D") return std::nullopt;
  const char* outro = tipo == TTipo::Funcionario ? "Terceiro" : "Funcionário";
  return Recusa("A Entidade " + codigo + " já está cadastrada como \"" + outro + "\"!", {}, mtInformation);
}

TRegra RegraInscricaoEstadual(const TValoresEntidade& v, const TConfigRegras& c) {
  return Inscricao(v, c, true);
}

// The first failing check returns, so the user gets one refusal at a time and the order below is
// the order in which they are met.
TRegra RegrasAntesDoDocumento(const TValoresEntidade& v, const TConfigRegras& c) {
  if (c.telefone_obrigatorio && !c.telemarketing && v.fone.empty())
    return Recusa("É necessário informar o Telefone, por favor verifique! ", "FONE");
  // Empty numbers are skipped because `RegraTelefone` would refuse them as too short, which would
  // make fax and mobile compulsory. The pairs hold pointers, so the texts are not copied.
  if (!c.telemarketing)
    for (auto [texto, tipo] : {std::pair{&v.fone, 'T'}, {&v.fax, 'F'}, {&v.celular, 'C'}})
      if (!texto->empty())
        if (TRegra r = RegraTelefone(*texto, tipo, false, false)) return r;
  // A new party needs a postal code. An existing one passes while its column is null, but a value
  // that is present and blank is refused.
  if ((v.nova && Trim(v.cep).empty()) || (!v.cep_nulo && Trim(v.cep).empty()))
    return Recusa("O Campo CEP não pode ser nulo! ", "CEP");
  std::string endereco = v.endereco;
  // Works on a copy, so the party's address keeps its dots and spaces. Removing single bytes
  // cannot split a UTF-8 character, since "." and " " never occur inside a multibyte one. "R. A 1"
  // becomes "RA1", 3 characters, and is refused; "Rua 1" becomes "Rua1", 4, and passes.
  endereco.erase(std::remove_if(endereco.begin(), endereco.end(), [](char ch) { return ch == '.' || ch == ' '; }),
                 endereco.end());
  if (utf8::Count(endereco) <= 3)
    return Recusa("O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ",
                  "ENDERECO");
  if (v.numero.empty()) return Recusa("O Campo Número não pode ser nulo! ", "NUMERO");
  if (v.bairro.empty()) return Recusa("O Campo Bairro não pode ser nulo! ", "BAIRRO");
  if (v.cidade.empty()) return Recusa("O Campo Cidade não pode ser nulo! ", "CIDADE");
  if (v.inscricao.empty()) return TRecusa{"O campo \"RG/Inscr. Est.\" não pode ser nulo.", "", mtWarning, true};
  return std::nullopt;
}

TRegra RegrasAposDocumento(const TValoresEntidade& v, const TConfigRegras& c) {
  // With `false` only a company ("J") is checked at this point; a natural person's registration
  // goes through `RegraInscricaoEstadual`.
  if (TRegra r = Inscricao(v, c, false)) return r;
  if (c.aprovacao_credito && (v.cidade.empty() || v.uf.empty()))
    return Recusa("É necessário informar a Cidade !");
  if (v.forma == "F" && Trim(v.rg).empty())
    return Recusa("Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! ", "NUMERO_RG");
  if (!EmailValido(v.email)) return Recusa("Atenção! Este email é inválido! Por favor verifique!", "E_MAIL");
  return std::nullopt;
}

TRegra RegraEmailLista(const std::string& email, const std::string& tipo_mail) {
  if (email.empty()) return Recusa("O campo E-Mail está vazio! Não é possível Gravar!");
  // Tested before `EmailValido`, so that several billing addresses get the message about adding
  // one at a time instead of the one about an invalid address.
  if (tipo_mail == "FA" && Trim(email).find_first_of(";,") != std::string::npos)
    return Recusa("Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!");
  if (!EmailValido(email)) return Recusa("Atenção! Este email é inválido! Por favor verifique!");
  return std::nullopt;
}

// The caption must match exactly, accents and case included: "Fax" gives "FX", "FAX" gives an
// empty code.
std::string CodigoTipoTelefone(const std::string& descricao) {
  static const std::pair<const char*, const char*> kTipos[] = {
      {"Principal", "PR"}, {"Comercial", "CO"}, {"Residencial", "RS"}, {"Celular", "CE"},
      {"Outros", "OU"},    {"Recado", "RC"},    {"Fax", "FX"}};
  for (const auto& [nome, codigo] : kTipos)
    if (descricao == nome) return codigo;
  return {};
}

// Counterpart of the first check in `RegrasAntesDoDocumento`, which covers a required telephone
// without telemarketing; between them one applies in either mode.
TRegra RegraTelefoneObrigatorio(const TConfigRegras& c, bool lista_vazia) {
  if (!c.telefone_obrigatorio || !c.telemarketing || !lista_vazia) return std::nullopt;
  return Recusa("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! ");
}

TDocumentoAvaliado AvaliaDocumento(const TDocumentoRegra& d, const std::function<bool()>& cnpj_valido) {
  TDocumentoAvaliado r;
  // `r` starts as accepted with nothing to say, so these cases pass untouched. A provisional mark
  // counts only while provisional documents are permitted; otherwise the document is checked as
  // usual.
  if ((d.provisorio && d.provisorio_permitido) || d.forma == "E" || !d.brasil) return r;
  // Said, then accepted as provisional where provisional documents are in use.
  auto invalido = [&](const char* mensagem, TMsgDlgType tipo) {
    r.aviso = Recusa(mensagem, d.provisorio_permitido ? "CPF_CNPJ" : "", tipo);
    r.aceito = r.marca_provisorio = d.provisorio_permitido;
    return r;
  };
  if (d.forma == "J") {
    // The all-nines CNPJ is refused even when `cnpj_valido` returns true.
    if (cnpj_valido() && d.documento != "99.999.999/9999-99") return r;
    return invalido("CNPJ inválido! ", mtInformation);
  }
  if (d.forma == "F") {
    // Must come before `CPFValido`: the shared `invalido` path would accept the document at once
    // where provisional ones are permitted, whereas here it is refused and only marked.
    if (CPFDigitosRepetidos(SoDigitosCPF(d.documento))) {
      r.aviso = Recusa("CPF inválido !", "CPF_CNPJ");
      r.aceito = false;
      r.marca_provisorio = d.provisorio_permitido;
      return r;
    }
    if (CPFValido(d.documento)) return r;
    return invalido("CPF inválido !", mtError);
  }
  // A form other than "J", "F" or "E" is refused without a message, so the caller must look at
  // `aceito` and not only at `aviso`.
  r.aceito = false;
  return r;
}

TRegra RegraTipoObrigatorio(bool algum_tipo) {
  if (algum_tipo) return std::nullopt;
  return Recusa("É necessario relacionar o novo registro a um Tipo de Entidade!", "", mtInformation);
}

// The last two flags count only for their own kind: `funcionario_demitido` does not stop the
// removal of a customer kind.
bool PodeExcluirTipo(const TTipoExclusao& t) {
  if (!t.possui || !t.ativa || t.sem_direito) return false;
  if (t.tipo == TTipo::Cliente && t.cliente_de_outra_origem) return false;
  if (t.tipo == TTipo::Funcionario && t.funcionario_demitido) return false;
  return true;
}

// Only the right for the requested direction is looked at; lacking the other one does not matter.
TRegra RegraPermissaoAtivacao(bool ativar, bool pode_ativar, bool pode_inativar) {
  if (ativar && !pode_ativar) return Recusa("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ");
  if (!ativar && !pode_inativar) return Recusa("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! ");
  return std::nullopt;
}
