// The party rules as plain functions: values in, a refusal (message, kind,
// the column to focus) or nothing out; no form and no database.
#include <gtest/gtest.h>

#include <string>

#include "registry/entities/regras_entidade.h"

namespace {

// A Brazilian legal person that passes every check.
TValoresEntidade Valida() {
  // The tests take a fresh copy and spoil a field or two, so a refusal can be put down to that
  // change. A default TConfigRegras accepts these values. The RG stays unset because the party is
  // a legal person.
  TValoresEntidade v;
  v.forma = "J";
  v.fone = "3333-4444";
  v.cep = "01001-000";
  // Null is kept apart from the text: a cleared postal code passes for a stored party when this
  // flag is true.
  v.cep_nulo = false;
  v.endereco = "Rua Um";
  v.numero = "10";
  v.bairro = "Centro";
  v.cidade = "Lins";
  v.uf = "SP";
  v.inscricao = "ISENTO";
  v.email = "compras@exemplo.com.br";
  return v;
}

std::string Campo(const TRegra& r) { return r ? r->campo : "<none>"; }

TEST(EntityRulesTest, ChecksBeforeTheDocumentRefuseTheFirstFaultWithItsColumn) {
  struct Caso {
    const char* nome;
    // A plain function pointer is enough because the lambdas capture nothing; it receives the
    // configuration too, since some faults exist only under a setting.
    void (*muda)(TValoresEntidade&, TConfigRegras&);
    const char* campo;  // "<none>" when the values pass
    const char* mensagem;
  };
  // In the address cases dots and blanks do not count: "R. . Á" leaves R and Á, two letters, and
  // is refused, while "R. Áé i" leaves R, Á, é and i, four, and passes. The last case empties both
  // number and city and expects NUMERO, which fixes the order of the checks.
  const Caso casos[] = {
      {"valid", [](TValoresEntidade&, TConfigRegras&) {}, "<none>", ""},
      {"required telephone",
       [](TValoresEntidade& v, TConfigRegras& c) { v.fone.clear(), c.telefone_obrigatorio = true; }, "FONE",
       "É necessário informar o Telefone, por favor verifique! "},
      {"required telephone lives in the list with telemarketing",
       [](TValoresEntidade& v, TConfigRegras& c) {
         // With telemarketing on, the empty FONE of the row is no fault here;
         // RegraTelefoneObrigatorio refuses under the same two settings, as a later test shows.
         v.fone.clear(), c.telefone_obrigatorio = true, c.telemarketing = true;
       },
       "<none>", ""},
      {"short fax", [](TValoresEntidade& v, TConfigRegras&) { v.fax = "1234567"; }, "FAX",
       "Campo FAX, obrigatório ter no mínimo 8 dígitos!"},
      {"repeated mobile", [](TValoresEntidade& v, TConfigRegras&) { v.celular = "99999999"; }, "CELULAR",
       "Número de Celular Inválido!"},
      {"postal code of a new party", [](TValoresEntidade& v, TConfigRegras&) { v.cep = "  ", v.nova = true; },
       "CEP", "O Campo CEP não pode ser nulo! "},
      {"null postal code of a stored party",
       [](TValoresEntidade& v, TConfigRegras&) { v.cep.clear(), v.cep_nulo = true; }, "<none>", ""},
      {"address of dots and blanks", [](TValoresEntidade& v, TConfigRegras&) { v.endereco = "R. . Á"; },
       "ENDERECO", "O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! "},
      {"four letters of address", [](TValoresEntidade& v, TConfigRegras&) { v.endereco = "R. Áé i"; }, "<none>",
       ""},
      {"number", [](TValoresEntidade& v, TConfigRegras&) { v.numero.clear(); }, "NUMERO",
       "O Campo Número não pode ser nulo! "},
      {"district", [](TValoresEntidade& v, TConfigRegras&) { v.bairro.clear(); }, "BAIRRO",
       "O Campo Bairro não pode ser nulo! "},
      {"city", [](TValoresEntidade& v, TConfigRegras&) { v.cidade.clear(); }, "CIDADE",
       "O Campo Cidade não pode ser nulo! "},
      {"registration", [](TValoresEntidade& v, TConfigRegras&) { v.inscricao.clear(); }, "",
       "O campo \"RG/Inscr. Est.\" não pode ser nulo."},
      {"the first fault wins", [](TValoresEntidade& v, TConfigRegras&) { v.numero.clear(), v.cidade.clear(); },
       "NUMERO", "O Campo Número não pode ser nulo! "},
  };
  for (const Caso& caso : casos) {
    TValoresEntidade v = Valida();
    TConfigRegras c;
    caso.muda(v, c);
    const TRegra r = RegrasAntesDoDocumento(v, c);
    EXPECT_EQ(caso.campo, Campo(r)) << caso.nome;
    if (r) {
      EXPECT_EQ(caso.mensagem, r->mensagem) << caso.nome;
    }
  }
  // The registration fault once more, for the `caixa` flag, which the table does not compare.
  TValoresEntidade v = Valida();
  v.inscricao.clear();
  const TRegra caixa = RegrasAntesDoDocumento(v, {});
  ASSERT_TRUE(caixa);
  EXPECT_TRUE(caixa->caixa);  // shown in the "Mensagem" box, not a dialog
}

TEST(EntityRulesTest, ChecksAfterTheDocument) {
  TConfigRegras c;
  // The values and the configuration carry over from step to step until both are reset further
  // down, so the order of the steps matters.
  c.valida_inscricao = true;
  TValoresEntidade v = Valida();
  EXPECT_FALSE(RegrasAposDocumento(v, c));
  v.inscricao = "123";  // not a registration of SP
  EXPECT_EQ("RG_INSCRICAO", Campo(RegrasAposDocumento(v, c)));
  c.brasil = false;  // abroad nothing is checked
  EXPECT_FALSE(RegrasAposDocumento(v, c));
  c.brasil = true;
  v.forma = "F";  // before the save only a legal person's; at its exit a natural person's too
  // A natural person with a blank RG is refused on NUMERO_RG, as the end of this test shows;
  // filling it leaves the registration "123" as the sole fault.
  v.rg = "12.345.678";
  EXPECT_FALSE(RegrasAposDocumento(v, c));
  EXPECT_EQ("RG_INSCRICAO", Campo(RegraInscricaoEstadual(v, c)));
  v.forma = "E";
  EXPECT_FALSE(RegraInscricaoEstadual(v, c));

  v = Valida();
  c = {};
  c.aprovacao_credito = true;
  // The state is what goes missing, and the city stays "Lins", yet the message asks for the city
  // and no column is named.
  v.uf.clear();
  const TRegra cidade = RegrasAposDocumento(v, c);
  ASSERT_TRUE(cidade);
  EXPECT_EQ("É necessário informar a Cidade !", cidade->mensagem);
  EXPECT_EQ("", cidade->campo);

  v = Valida();
  v.forma = "F";
  v.rg = " ";
  EXPECT_EQ("NUMERO_RG", Campo(RegrasAposDocumento(v, {})));
  v.rg = "1";
  v.email = "sem-arroba";
  EXPECT_EQ("E_MAIL", Campo(RegrasAposDocumento(v, {})));
}

TEST(EntityRulesTest, TelephonesNameAndLists) {
  // In the list the repeated digits count only with telemarketing; the focus
  // goes to the party's telephone edit only when it is shown.
  EXPECT_FALSE(RegraTelefone("22222222", 'T', true, false));
  // The same eight equal digits as above; just the last argument, telemarketing, changes the
  // result. The next number has seven digits and is refused for its length without it.
  EXPECT_EQ("", Campo(RegraTelefone("22222222", 'T', true, true)));
  EXPECT_EQ("FONE", Campo(RegraTelefone("2222222", 'T', true, false)));
  EXPECT_EQ("Campo Telefone, obrigatório ter no mínimo 8 dígitos!", RegraTelefone("123", 'F', true, false)->mensagem);
  EXPECT_FALSE(RegraTelefone("22222223", 'T', true, true));
  // The first character is "(", which occurs once, so the eight 2s that follow are not taken as a
  // repeated number.
  EXPECT_FALSE(RegraTelefone("(11) 2222-2222", 'T', false, false));  // 8 of the first character only

  EXPECT_FALSE(RegraNome("Frigorífico"));
  const TRegra nome = RegraNome("   ");
  ASSERT_TRUE(nome);
  EXPECT_EQ(mtInformation, nome->tipo);
  EXPECT_EQ("NOME", nome->campo);

  EXPECT_EQ("O campo E-Mail está vazio! Não é possível Gravar!", RegraEmailLista("", "FA")->mensagem);
  // Under "FA" one address passes and two joined by a semicolon are refused; under "CO" an address
  // without the at sign is refused.
  EXPECT_TRUE(RegraEmailLista("a@b.com; c@d.com", "FA"));
  EXPECT_FALSE(RegraEmailLista("a@b.com", "FA"));
  EXPECT_TRUE(RegraEmailLista("sem-arroba", "CO"));

  // A customer, supplier or carrier in Brazil needs the state registration;
  // abroad, or with the registration, or without those kinds, it passes.
  const TRegra inscricao = RegraInscricaoDoTipo(true, "  ", true, "Inscrição Estadual");
  // Blanks count as a missing registration, and the label passed in becomes the start of the
  // message.
  ASSERT_TRUE(inscricao);
  EXPECT_EQ("Inscrição Estadual não informado!", inscricao->mensagem);
  EXPECT_TRUE(inscricao->caixa);
  EXPECT_EQ("Atenção", inscricao->titulo_caixa);
  EXPECT_FALSE(RegraInscricaoDoTipo(true, "  ", false, "Inscrição Estadual"));
  EXPECT_FALSE(RegraInscricaoDoTipo(true, "ISENTO", true, "Inscrição Estadual"));
  EXPECT_FALSE(RegraInscricaoDoTipo(false, "", true, "Inscrição Estadual"));

  // An employee or a third party, not both, unless the other is dismissed.
  EXPECT_EQ("A Entidade 77 já está cadastrada como \"Terceiro\"!",
            RegraFuncionarioOuTerceiro(TTipo::Funcionario, "77", true, "A")->mensagem);
  EXPECT_EQ("A Entidade 77 já está cadastrada como \"Funcionário\"!",
            RegraFuncionarioOuTerceiro(TTipo::Terceiro, "77", true, "")->mensagem);
  // The last argument is the state of the other record: "A" and empty both refuse, "D" lets the
  // party through.
  EXPECT_FALSE(RegraFuncionarioOuTerceiro(TTipo::Terceiro, "77", true, "D"));
  EXPECT_FALSE(RegraFuncionarioOuTerceiro(TTipo::Funcionario, "77", false, ""));
  EXPECT_FALSE(RegraFuncionarioOuTerceiro(TTipo::Cliente, "77", true, "A"));

  EXPECT_EQ("RC", CodigoTipoTelefone("Recado"));
  // The match is case-sensitive, and a name that is not found gives an empty code instead of an
  // error.
  EXPECT_EQ("", CodigoTipoTelefone("recado"));

  TConfigRegras c;
  c.telefone_obrigatorio = true;
  EXPECT_FALSE(RegraTelefoneObrigatorio(c, true));  // the telephones are in the party row
  c.telemarketing = true;
  EXPECT_TRUE(RegraTelefoneObrigatorio(c, true));
  EXPECT_FALSE(RegraTelefoneObrigatorio(c, false));
}

TEST(EntityRulesTest, DocumentCheck) {
  struct Caso {
    const char* nome;
    // In order: legal form, document, Brazilian company, provisional documents in use, and the
    // party's provisional mark.
    TDocumentoRegra d;
    // What the stand-alone callback answers in place of the database; it has no bearing on a CPF.
    bool cnpj_valido;
    const char* aviso;  // "" when nothing is said
    const char* foco;
    bool aceito, marca;
  };
  // 529.982.247-25 is a valid CPF because its first nine digits yield the check digits 2 and 5;
  // ending in 24 it fails on the last one. 111.111.111-11 satisfies that arithmetic and is refused
  // for its repeated digits. The all-nines CNPJ is refused although the callback answers true.
  // Acceptance and mark are separate results: the repeated CPF with provisional documents in use
  // is marked but not accepted.
  const Caso casos[] = {
      {"valid CNPJ", {"J", "11.222.333/0001-81", true, false, false}, true, "", "", true, false},
      {"invalid CNPJ", {"J", "11.222.333/0001-00", true, false, false}, false, "CNPJ inválido! ", "", false, false},
      {"invalid CNPJ, provisional in use", {"J", "11.222.333/0001-00", true, true, false}, false, "CNPJ inválido! ",
       "CPF_CNPJ", true, true},
      {"the all-nines CNPJ", {"J", "99.999.999/9999-99", true, false, false}, true, "CNPJ inválido! ", "", false,
       false},
      {"valid CPF", {"F", "529.982.247-25", true, false, false}, false, "", "", true, false},
      {"invalid CPF", {"F", "529.982.247-24", true, false, false}, false, "CPF inválido !", "", false, false},
      {"invalid CPF, provisional in use", {"F", "529.982.247-24", true, true, false}, false, "CPF inválido !",
       "CPF_CNPJ", true, true},
      {"repeated CPF is refused now even with provisional in use", {"F", "111.111.111-11", true, true, false}, false,
       "CPF inválido !", "CPF_CNPJ", false, true},
      {"provisional mark in use", {"F", "1", true, true, true}, false, "", "", true, false},
      {"provisional mark not in use", {"F", "111.111.111-11", true, false, true}, false, "CPF inválido !",
       "CPF_CNPJ", false, false},
      {"company abroad", {"J", "x", false, false, false}, false, "", "", true, false},
      {"party abroad", {"E", "", true, false, false}, false, "", "", true, false},
  };
  for (const Caso& c : casos) {
    int consultas = 0;
    // The callback counts its calls before answering, so the last check can tell whether the CNPJ
    // query was made, even for the all-nines number.
    const TDocumentoAvaliado a = AvaliaDocumento(c.d, [&] { return ++consultas, c.cnpj_valido; });
    EXPECT_EQ(c.aviso, a.aviso ? a.aviso->mensagem : "") << c.nome;
    EXPECT_EQ(c.foco, a.aviso ? a.aviso->campo : "") << c.nome;
    EXPECT_EQ(c.aceito, a.aceito) << c.nome;
    EXPECT_EQ(c.marca, a.marca_provisorio) << c.nome;
    EXPECT_EQ(c.d.forma == "J" && c.d.brasil ? 1 : 0, consultas) << c.nome;  // the database only for a CNPJ
  }
}

TEST(EntityRulesTest, KindsAndActivation) {
  EXPECT_FALSE(RegraTipoObrigatorio(true));
  EXPECT_EQ("É necessario relacionar o novo registro a um Tipo de Entidade!", RegraTipoObrigatorio(false)->mensagem);

  // The starting point can be removed: the party has the kind, is active, and the three obstacles
  // are off. The flags set below stay set while the kind changes, which shows that an obstacle of
  // one kind does not hold back another.
  TTipoExclusao t{TTipo::Cliente, true, true, false, false, false};
  EXPECT_TRUE(PodeExcluirTipo(t));
  t.cliente_de_outra_origem = true;
  EXPECT_FALSE(PodeExcluirTipo(t));
  t.tipo = TTipo::Fornecedor;  // the origin matters for a customer only
  EXPECT_TRUE(PodeExcluirTipo(t));
  t.funcionario_demitido = true;
  EXPECT_TRUE(PodeExcluirTipo(t));
  // A dismissal blocks the removal for an employee, though the same flag let the supplier above
  // pass.
  t.tipo = TTipo::Funcionario;
  EXPECT_FALSE(PodeExcluirTipo(t));
  // The unary plus turns each lambda into a function pointer; without it the three would have
  // different types and the braced list could not be deduced.
  for (auto muda : {+[](TTipoExclusao& x) { x.possui = false; }, +[](TTipoExclusao& x) { x.ativa = false; },
                    +[](TTipoExclusao& x) { x.sem_direito = true; }}) {
    TTipoExclusao x{TTipo::Pecuarista, true, true, false, false, false};
    muda(x);
    EXPECT_FALSE(PodeExcluirTipo(x));
  }

  // The first argument is the new state, the second the right to activate, the third the right to
  // inactivate. Each direction looks at its own right: activating passes with (true, false),
  // inactivating with (false, true), and the swapped rights are refused.
  EXPECT_FALSE(RegraPermissaoAtivacao(true, true, false));
  EXPECT_FALSE(RegraPermissaoAtivacao(false, false, true));
  EXPECT_EQ("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ",
            RegraPermissaoAtivacao(true, false, true)->mensagem);
  EXPECT_EQ("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! ",
            RegraPermissaoAtivacao(false, true, false)->mensagem);
}

}  // namespace
