// quillet-soapgen on small declaration files: what it refuses, with the
// place and the reason, and that it writes nothing then.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kCabecalho =
    "binding teste\n"
    "namespace contracts \"urn:c/\"\n"
    "namespace arrays \"urn:arrays\"\n";

// What one run of the generator leaves to check: its exit code and everything it wrote to standard
// error.
struct Resultado {
  int saida;
  std::string erros;
};

// Gives each test a directory of its own and runs the generator in it as a separate process
// through the shell. Gera returns the outcome for tests that go on to read the generated files;
// Recusa wraps it for declarations that must fail.
class Soapgen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two different tests do not share files.
    pasta_ = fs::temp_directory_path() /
             ("soapgen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left. A stale t.h would otherwise make
    // Recusa report output that this run did not write.
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
  }
  void TearDown() override { fs::remove_all(pasta_); }

  // Runs the generator on the header and `declaracoes`; `mais` follows the
  // file on the command line.
  Resultado Gera(const std::string& declaracoes, const std::string& mais = {}) {
    const fs::path decl = pasta_ / "teste.decl";
    // The stream is a temporary, closed at the end of this statement, so the declarations are on
    // disk before the generator starts.
    std::ofstream(decl) << kCabecalho << declaracoes;
    // The arguments are the header to write, the source to write, the name under which the source
    // includes the header, and the declaration file. `mais` is appended as it is, so it must bring
    // its own leading space and quotes.
    const std::string comando = std::string(QUILLET_BIN_DIR) + "/tools/quillet-soapgen '" +
                                (pasta_ / "t.h").string() + "' '" + (pasta_ / "t.cpp").string() +
                                "' t.h '" + decl.string() + "'" + mais + " 2>'" +
                                (pasta_ / "erros").string() + "'";
    const int status = std::system(comando.c_str());
    std::ostringstream erros;
    // A run without messages leaves an empty file. Inserting its buffer then sets the fail bit on
    // this stream, but str() still returns an empty text, which is the result wanted.
    erros << std::ifstream(pasta_ / "erros").rdbuf();
    // std::system returns a wait status and not the exit code itself, so the code has to be
    // extracted before it can be compared with 0 or 1.
    return {WEXITSTATUS(status), erros.str()};
  }

  // The generator refuses `declaracoes` naming `erro`, and writes nothing.
  void Recusa(const std::string& declaracoes, const std::string& erro) {
    // Every call in a test shares the same directory. After a run that succeeded, t.h already
    // exists and the last check here would fail, so tests that mix both outcomes call Gera
    // directly.
    const Resultado r = Gera(declaracoes);
    EXPECT_EQ(r.saida, 1) << declaracoes;
    // Looks for part of the message only, so the place that precedes the reason need not be
    // repeated in every case.
    EXPECT_NE(r.erros.find(erro), std::string::npos) << declaracoes << "\n" << r.erros;
    EXPECT_FALSE(fs::exists(pasta_ / "t.h")) << declaracoes;
  }

  fs::path pasta_;
};

}  // namespace

TEST_F(Soapgen, WritesTheBindingFromValidDeclarations) {
  // The declared totals match the body: one enumeration with two values, one contract and one
  // array. The escaped bytes after each name are the UTF-8 long dash that separates it from its
  // description; a plain hyphen is refused, as a case in the next test shows.
  const Resultado r = Gera(
      "expect enumerations 1\nexpect values 2\n"
      "group \"g\" enumerations 1 contracts 1 arrays 1\n"
      "- `Cor` \xE2\x80\x94 wire `Cor` in `A.B`: `Azul`, `Ma\xC3\xA7\xC3\xA3`.\n"
      "- `Item2` \xE2\x80\x94 wire `Item` in `A.B`: `Nome` string opt nil; `Cor` `Cor` opt; "
      "`Outros` `ArrayOfItem` [item `Item`] opt nil; `Dados` XML document ref.\n"
      "- `ArrayOfItem` \xE2\x80\x94 wire `ArrayOfItem` in `A.B`: list of `Item2`.\n");
  // Fatal and with the generator's messages, since without a successful run there is no header to
  // read.
  ASSERT_EQ(r.saida, 0) << r.erros;
  std::ostringstream cabecalho;
  cabecalho << std::ifstream(pasta_ / "t.h").rdbuf();
  // The accented value name is turned into plain letters to make a C++ identifier, giving Maca,
  // and the values keep their declared order.
  EXPECT_NE(cabecalho.str().find("enum class Cor : int32_t {\n    Azul, Maca,\n};"), std::string::npos);
  // An optional field brings a query for whether it was set, named after the field.
  EXPECT_NE(cabecalho.str().find("bool Nome_Specified() const"), std::string::npos);
  EXPECT_TRUE(fs::exists(pasta_ / "t.cpp"));
}

TEST_F(Soapgen, RefusesFaultyDeclarationsSayingWhereAndWhy) {
  // Each entry holds a small declaration and part of the message it must cause. Counts are checked
  // against what was read: a group announcing 2 enumerations but holding E alone gives "holds 1
  // enumerations, not 2". The euro sign is refused as a value name because, unlike an accented
  // letter, it yields no C++ name.
  const std::pair<const char*, const char*> kCasos[] = {
      {"- `L` \xE2\x80\x94 wire `ArrayOfNada` in `A`: list of `Nada`.\n", "unknown type Nada"},
      {"- `E` \xE2\x80\x94 wire `E` in `A`: `X`, `Y`, `X`.\n", "value X twice"},
      {"- `E` \xE2\x80\x94 wire `E` in `A`: `\xE2\x82\xAC`.\n", "has no C++ name"},
      {"- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n- `F` \xE2\x80\x94 wire `E` in `A`: `Y`.\n",
       "wire identity declared twice"},
      {"- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n- `E` \xE2\x80\x94 wire `E2` in `A`: `Y`.\n",
       "E: declared twice"},
      {"- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n"
       "- `L` \xE2\x80\x94 wire `ArrayOfF` in `A`: list of `E`.\n",
       "XML name should be ArrayOfE"},
      {"- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n"
       "- `L` \xE2\x80\x94 wire `ArrayOfE` in `B`: list of `E`.\n",
       "not in the namespace of its element type"},
      {"- `C` \xE2\x80\x94 wire `C` in `A`: `N` string [item `string`] opt.\n",
       "an item name on a field that is no list"},
      {"- `C` \xE2\x80\x94 wire `C` in `A`: `N` string opt nul.\n", "unknown flag \"nul\""},
      {"- `ArrayOfstring` \xE2\x80\x94 wire `ArrayOfstring` in the serialization-arrays namespace: "
       "list of string.\n- `C` \xE2\x80\x94 wire `C` in `A`: `N` `ArrayOfstring` [item `str`] opt.\n",
       "item name should be string"},
      {"- `C` \xE2\x80\x94 wire `C` in `A`: `N` string req opt.\n",
       "either req or has other flags"},
      {"- `C` \xE2\x80\x94 wire `C` in `A`: `N` text opt.\n", "unknown type"},
      {"- `C` \xE2\x80\x94 wire `C` in `A`: `N` `Nada` opt.\n", "unknown type Nada"},
      {"group \"g\" enumerations 2\n- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n",
       "group \"g\" holds 1 enumerations, not 2"},
      {"expect arrays 1\n", "declares 0 arrays, not 1"},
      {"expect values 3\n- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n",
       "lists 1 enumeration values, not 3"},
      {"index \"i\": `E`.\n- `F` \xE2\x80\x94 wire `F` in `A`: `X`.\n",
       "F: missing from the type index"},
      {"- `E` - wire `E` in `A`: `X`.\n", "teste.decl:4: expected"},
      {"frobnicate\n", "unknown directive"},
      {"aliases some\n", "unknown alias rule \"some\""},
      {"- `T` \xE2\x80\x94 wire `T` in `A`: text (wide string).\n"
       "- `C` \xE2\x80\x94 wire `C` in `A`: `N` `T` opt.\n",
       "a field of a text type"},
      {"aliases renamed\norder `C`, alias `C`\n- `C` \xE2\x80\x94 wire `C` in `A`: `N` string opt.\n",
       "order: C: no alias"},
  };
  for (auto [declaracoes, erro] : kCasos) Recusa(declaracoes, erro);
}

TEST_F(Soapgen, AContractFieldNeedsItsContractDeclaredWhereAnArrayMayWait) {
  // An array may name a contract of the index still to come; a field may not.
  EXPECT_EQ(Gera("index \"i\": `Depois2`.\n"
                 "- `ArrayOfDepois` \xE2\x80\x94 wire `ArrayOfDepois` in `A`: list of `Depois2`.\n")
                .saida,
            0);
  // Depois2 is listed in the index but never declared, just as in the accepted array above; here
  // it is the type of a field. Gera is used in place of Recusa because the run above has already
  // written t.h.
  const Resultado r =
      Gera("index \"i\": `Depois2`, `C`.\n- `C` \xE2\x80\x94 wire `C` in `A`: `D` `Depois2` opt.\n");
  EXPECT_EQ(r.saida, 1);
  EXPECT_NE(r.erros.find("a contract field needs its contract declared"), std::string::npos)
      << r.erros;
}

TEST_F(Soapgen, AliasesByTheBindingsRuleAndTextTypesRegisteredAsInfo) {
  // C2 differs from its wire name C, while D equals its own. That difference decides which of the
  // two contracts gets an alias under the "renamed" rule.
  const std::string tipos =
      "array names free\n"
      "- `C2` \xE2\x80\x94 wire `C` in \"urn:x\": `N` string opt.\n"
      "- `D` \xE2\x80\x94 wire `D` in \"urn:x\": `N` int req.\n"
      "- `Lista` \xE2\x80\x94 wire `Lista` in \"urn:x\": list of `D`.\n"
      "- `T` \xE2\x80\x94 wire `T` in \"urn:y\": text (wide string).\n";
  // The expected step list is cut in two because the alias step, when there is one, belongs
  // between the contracts and the remaining types.
  const std::string contratos =
      "{TPassoRegistro::Contrato, &::teste::types::C2},\n"
      "      {TPassoRegistro::Contrato, &::teste::types::D},\n";
  // Ending with the closing brace fixes the end of the list as well, so no step may follow the
  // text type.
  const std::string resto =
      "      {TPassoRegistro::Tipo, &::teste::types::Lista},\n"
      "      {TPassoRegistro::Tipo, &::teste::types::T},\n  };";
  const std::pair<std::string, std::string> kCasos[] = {
      {"aliases renamed\n",
       contratos + "      {TPassoRegistro::Alias, &::teste::types::C},\n" + resto},
      {"aliases none\n", contratos + resto},
  };
  for (const auto& [regra, passos] : kCasos) {
    // The alias rule is put before the declarations. With "renamed" one step for C appears, and
    // with "none" the two halves join without a gap.
    const Resultado r = Gera(regra + tipos);
    ASSERT_EQ(r.saida, 0) << regra << r.erros;
    std::ostringstream cabecalho, fonte;
    cabecalho << std::ifstream(pasta_ / "t.h").rdbuf();
    fonte << std::ifstream(pasta_ / "t.cpp").rdbuf();
    EXPECT_NE(fonte.str().find(passos), std::string::npos) << regra << fonte.str();
    // A text type becomes a struct derived from std::string, so it is a type of its own and still
    // usable as text.
    EXPECT_NE(cabecalho.str().find("struct T : std::string {"), std::string::npos);
  }
}

TEST_F(Soapgen, UsesAnotherBindingsTypesWithoutDeclaringThemAgain) {
  // A second declaration file, complete with its own header lines. The stream is again a
  // temporary, so the file is closed before Gera runs.
  std::ofstream(pasta_ / "base.decl")
      << "binding base\nnamespace contracts \"urn:c/\"\nnamespace arrays \"urn:arrays\"\n"
         "- `Item2` \xE2\x80\x94 wire `Item` in `A`: `Nome` string opt nil.\n"
         "- `Cor` \xE2\x80\x94 wire `Cor` in `A`: `Azul`.\n";
  // Names the other binding, the header to include for it and its declarations. It starts with a
  // space because Gera appends it directly after the quoted file name.
  const std::string base = " --binding base b.h '" + (pasta_ / "base.decl").string() + "'";
  const Resultado r = Gera(
      "uses base\n"
      "- `ArrayOfItem` \xE2\x80\x94 wire `ArrayOfItem` in `A`: list of `Item2`.\n"
      "- `Caixa2` \xE2\x80\x94 wire `Caixa` in `B`: `Itens` `ArrayOfItem` [item `Item`] opt; "
      "`Cor` `Cor` opt.\n"
      "order `Caixa2`, `ArrayOfItem`, `Cor`, `Item2`.\n",
      base);
  ASSERT_EQ(r.saida, 0) << r.erros;
  std::ostringstream cabecalho, fonte;
  cabecalho << std::ifstream(pasta_ / "t.h").rdbuf();
  fonte << std::ifstream(pasta_ / "t.cpp").rdbuf();
  EXPECT_NE(cabecalho.str().find("#include \"b.h\""), std::string::npos);
  EXPECT_NE(cabecalho.str().find("TListaContratos<::base::Item2>"), std::string::npos);
  // Here the name must not be found: the list refers to ::base::Item2, and a second class in this
  // header would be a different type.
  EXPECT_EQ(cabecalho.str().find("class Item2"), std::string::npos);
  // The used binding's contract registers with its own alias, in the order given.
  EXPECT_NE(fonte.str().find("{TPassoRegistro::Contrato, &::teste::types::Caixa2},\n"
                             "      {TPassoRegistro::Itens, &::teste::types::Caixa2},\n"
                             "      {TPassoRegistro::Alias, &::teste::types::Caixa},\n"
                             "      {TPassoRegistro::Tipo, &::teste::types::ArrayOfItem},\n"
                             "      {TPassoRegistro::Tipo, &::base::types::Cor},\n"
                             "      {TPassoRegistro::Contrato, &::base::types::Item2},\n"
                             "      {TPassoRegistro::Alias, &::base::types::Item},\n"),
            std::string::npos)
      << fonte.str();

  // In the last case the base declarations are given on the command line but there is no "uses
  // base", so Cor stays unknown: the option alone does not bring the names in.
  const std::pair<const char*, const char*> kCasos[] = {
      {"uses base\n- `Item2` \xE2\x80\x94 wire `Outro` in `A`: `X`.\n",
       "Item2: declared twice (by binding base)"},
      {"uses base\n- `Item3` \xE2\x80\x94 wire `Item` in `A`: `N` int opt.\n",
       "wire identity declared twice (by binding base)"},
      {"uses outra\n", "uses outra, whose declarations are not given"},
      {"- `Item2` \xE2\x80\x94 wire `Item` in `A`: `N` `Cor` opt.\n", "unknown type Cor"},
  };
  for (auto [declaracoes, erro] : kCasos) {
    // Calls Gera and not Recusa, which cannot pass the extra arguments and would also find the t.h
    // written by the valid run above.
    const Resultado falha = Gera(declaracoes, base);
    EXPECT_EQ(falha.saida, 1) << declaracoes;
    EXPECT_NE(falha.erros.find(erro), std::string::npos) << declaracoes << "\n" << falha.erros;
  }
}

TEST_F(Soapgen, APrescribedOrderNamesEveryTypeOnceAndAnAliasAfterItsContract) {
  // One type without an alias and one with: E is an enumeration, C2 a contract whose wire name is
  // C. The orders below are built from these two names.
  const std::string tipos =
      "- `E` \xE2\x80\x94 wire `E` in `A`: `X`.\n"
      "- `C2` \xE2\x80\x94 wire `C` in `A`: `N` string opt.\n";
  // An order is complete or refused: "order `C2`." alone fails because E is not in it. An alias
  // entry is named by its contract, C2, and must come after it, at most once.
  const std::pair<const char*, const char*> kCasos[] = {
      {"order `E`, `C2`, `E`.\n", "order: E: listed twice"},
      {"order `E`, alias `C2`, `C2`.\n", "order: C2: alias before its contract"},
      {"order `C2`, alias `C2`, alias `C2`, `E`.\n", "order: C2: alias listed twice"},
      {"order `C2`, alias `E`, `E`.\n", "order: E: an alias of no contract"},
      {"order `C2`, `F`, `E`.\n", "order: F: unknown type"},
      {"order `C2`.\n", "E: missing from the registration order"},
  };
  for (auto [ordem, erro] : kCasos) {
    const Resultado r = Gera(tipos + ordem);
    EXPECT_EQ(r.saida, 1) << ordem;
    EXPECT_NE(r.erros.find(erro), std::string::npos) << ordem << "\n" << r.erros;
  }
  // The accepted form, which also shows that an order may continue on a second directive after a
  // trailing comma, with the alias placed directly by its contract.
  EXPECT_EQ(Gera(tipos + "order `C2`,\norder alias `C2`, `E`\n").saida, 0);
}

TEST_F(Soapgen, RefusesFaultyInterfacesAndOperations) {
  // These declarations are valid and precede every case, so each refusal comes from the lines
  // added after them. The element type of ArrayOfC has the wire name C, which is the item name an
  // option must give.
  const std::string kTipos =
      "- `C2` \xE2\x80\x94 wire `C` in `A`: `N` string opt.\n"
      "- `ArrayOfC` \xE2\x80\x94 wire `ArrayOfC` in `A`: list of `C2`.\n";
  // The identity has five groups; the case expected as malformed uses the same one without its
  // last group.
  const std::string kInterface = "interface `I` {84AE44A1-D31A-3469-0250-07F89224BC94} in \"urn:i\"\n";
  // Operations are numbered from 1 without gaps within their interface: a first operation marked 2
  // gives "numbered 2, not 1", and a second one marked 1 gives "numbered 1, not 2". Parameter
  // registration needs "methods registered" first, and a single parameter may not be listed again
  // when its whole kind is registered already.
  const std::pair<std::string, const char*> kCasos[] = {
      {"1. `Op`() -> string\n", "no interface above this line"},
      {kInterface + "2. `Op`() -> string\n", "numbered 2, not 1"},
      {kInterface + "1. `Op`() -> string\n1. `Outra`() -> string\n", "numbered 1, not 2"},
      {kInterface + "1. `Op`() -> string\n2. `Op`() -> string\n", "Op: declared twice"},
      {kInterface + "1. `Op`(`p` string, `p` int) -> string\n", "p: declared twice"},
      {kInterface + "1. `Op`(`new` string) -> string\n", "new: not a C++ name"},
      {kInterface + "1. `Op`(`p` `Nada`) -> string\n", "unknown type Nada"},
      {kInterface + "1. `Op`() -> `Nada`\n", "unknown type Nada"},
      {kInterface + "1. `Op`(`p` `C2` [ns `B`]) -> string\n",
       "option namespace is not the one C2 is registered under"},
      {kInterface + "1. `Op`() -> `C2` [ns `B`]\n", "result: option namespace is not the one"},
      {kInterface + "1. `Op`(`p` `ArrayOfC` [ns `A`, item `D`]) -> string\n",
       "item name should be C"},
      {kInterface + "1. `Op`(`p` `ArrayOfC` [ns `A`]) -> string\n",
       "a list's option names its item"},
      {kInterface + "1. `Op`(`p` string [ns `A`]) -> string\n", "a namespace option on a string"},
      {kInterface + "1. `Op`(`p` string inout) -> string\n", "expected \")\""},
      {kInterface + "methods registered\n1. `Op`() -> `C2` [ns `A`]\n",
       "no return element is named"},
      {kInterface + "parameters contracts 4\n", "parameters registered, but no methods"},
      {kInterface + "methods registered\nparameters contracts 4\n",
       "unknown parameter kind \"contracts\""},
      {kInterface + "methods registered\nparameters string 3\n", "XMLOptions are 0, 1, 4 or 5"},
      {kInterface + "methods registered\nparameter `Op` `q` 4\n"
                    "1. `Op`(`p` boolean) -> `C2` (return element `R`) [ns `A`]\n",
       "Op.q: no such parameter"},
      {kInterface + "methods registered\nparameters boolean 4\nparameter `Op` `p` 4\n"
                    "1. `Op`(`p` boolean) -> `C2` (return element `R`) [ns `A`]\n",
       "its kind is registered already"},
      {kInterface + "expect operations 2\n1. `Op`() -> nothing\n", "declares 1 operations, not 2"},
      {"interface `I` {84AE44A1-D31A-3469-0250} in \"urn:i\"\n", "malformed"},
      {"interface `C2` {84AE44A1-D31A-3469-0250-07F89224BC94} in \"urn:i\"\n",
       "also the name of a type"},
      {kInterface + "action \"a\"\naction \"b\"\n", "a second action"},
  };
  for (const auto& [declaracoes, erro] : kCasos) Recusa(kTipos + declaracoes, erro);
}

TEST_F(Soapgen, ABindingWithOperationsRegistersTheTypesTheyReachAndNoOther) {
  // The only operation takes Caixa2. Item2 is reached through a field of Caixa2 and so must be
  // registered too, while Solto2 is named by no operation or reached type.
  const Resultado r = Gera(
      "- `Item2` \xE2\x80\x94 wire `Item` in `A`: `N` string opt.\n"
      "- `Caixa2` \xE2\x80\x94 wire `Caixa` in `A`: `Item` `Item2` opt.\n"
      "- `Solto2` \xE2\x80\x94 wire `Solto` in `A`: `N` string opt.\n"
      "interface `I` {84AE44A1-D31A-3469-0250-07F89224BC94} in \"urn:i\"\n"
      "1. `Guarda`(`caixa` `Caixa2`) -> nothing\n");
  ASSERT_EQ(r.saida, 0) << r.erros;
  std::ostringstream fonte;
  fonte << std::ifstream(pasta_ / "t.cpp").rdbuf();
  const std::string texto = fonte.str();
  // Starts at the body of the registration function, so that an earlier mention of the same names
  // in the source cannot satisfy the search.
  const std::string passos = texto.substr(texto.find("Registro() {"));
  // Item2 precedes Caixa2, which has a field of that type, and the aliases follow after both
  // contracts. The closing brace in the pattern means that no step, such as one for Solto2, may
  // come after them.
  EXPECT_NE(passos.find("{TPassoRegistro::Contrato, &::teste::types::Item2},\n"
                        "      {TPassoRegistro::Contrato, &::teste::types::Caixa2},\n"
                        "      {TPassoRegistro::Alias, &::teste::types::Item},\n"
                        "      {TPassoRegistro::Alias, &::teste::types::Caixa},\n  };"),
            std::string::npos)
      << passos;
}
