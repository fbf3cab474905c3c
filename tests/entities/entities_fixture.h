// Fixture of the entity master tests: the library attached to the host's
// connection over a small registry — the nine kinds, one configuration row
// (Brazilian company, documents checked, no provisional documents, local
// postal codes), a city whose CODIGO differs from its ID_CIDADE, the register
// rights of SYSTEM on every kind, a customer party (with a mailbox password
// kept by other parts of the ERP) and a customer situation, an inactive
// supplier and a carrier.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "../core/library_fixture.h"
#include "dbside/database_side.h"
#include "registry/entities/entidade2_detalhe.h"

// The rows refer to one another by their ids. The kinds must go in before ITEM_SETUP_ENTIDADE,
// which selects its rows from them. The postal code row points at the city by ID_CIDADE (10), not
// by CODIGO (5208707). The closing updates move the sequences past the ids inserted here, for
// instance SQ_ENTIDADE to 100 when the last party is 3, so that parties added by hand, such as 4
// and 5 in the list tests, stay clear of generated ids too.
inline constexpr const char* kRegistroMinimo = R"sql(
INSERT INTO "KORVA_VEN.TIPO_ENTIDADE" ("ID_TIPO_ENTIDADE", "CODIGO_TIPO_ENTIDADE", "DESCRICAO") VALUES
  (101, 1, 'Cliente'), (102, 2, 'Representante'), (103, 3, 'Fornecedor'), (104, 4, 'Transportadora'),
  (105, 5, 'Pecuarista'), (106, 6, 'Assessor'), (107, 7, 'Funcionario'), (109, 9, 'Cooperado'),
  (110, 10, 'Terceiro');
INSERT INTO "KORVA.CONFIG_KORVA" ("ID_CONFIG_KORVA", "CODIGO_PAIS_EMPRESA", "VALIDAR_CNPJ_CPF",
  "UTILIZA_CONTROLE_CNPJ_TEMP", "UTILIZA_WEBSERVICE_CEP", "UTILIZA_TELEMARKETING", "VALIDAR_ENDERECO_CLIENTE",
  "MASCARA_CNPJ", "MASCARA_CPF") VALUES (1, 55, 1, 0, 0, 0, 0, '99.999.999/9999-99;0;_', '999.999.999-99;0;_');
INSERT INTO "KORVA_FIS.PAIS" ("ID_PAIS", "CODIGO_PAIS", "DESCRICAO") VALUES (1, 55, 'BRASIL'), (2, 5860, 'PARAGUAI');
INSERT INTO "KORVA_FIN.CIDADE" ("ID_CIDADE", "CODIGO", "DESCRICAO", "UF") VALUES (10, 5208707, 'Goiânia', 'GO');
INSERT INTO "KORVA_FIN.CEP" ("CEP", "LOGRADOURO", "CODIGO_CIDADE", "BAIRRO") VALUES ('74255-220', 'Avenida T-9', 10, 'Jardim América');
INSERT INTO "KORVA_VEN.SETUP_ENTIDADE" ("ID_SETUP_ENTIDADE", "USERNAME") VALUES (1, 'system');
INSERT INTO "KORVA_VEN.ITEM_SETUP_ENTIDADE" ("ID_SETUP_ENTIDADE", "ID_TIPO_ENTIDADE", "PERMISSAO_CADASTRO", "PERMISSAO_FULL", "ALTERA_CPF_CNPJ")
  SELECT 1, "ID_TIPO_ENTIDADE", 1, 0, 1 FROM "KORVA_VEN.TIPO_ENTIDADE";
INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
  "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "ATIVA", "DOCUMENTO_TEMPORARIO", "DATA_CADASTRO", "SENHA_EMAIL_REMETENTE") VALUES
  (1, 1, 'Frigorífico Alfa Ltda', 'J', '11.222.333/0001-81', 'ISENTO', 'Avenida T-9', '100', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000, 'segredo-da-caixa'),
  (2, 2, 'Beta Carnes Ltda', 'J', '45.781.234/0001-51', 'ISENTO', 'Avenida T-9', '200', 'Jardim América', 'Goiânia', 'GO', '74255-220', 0, 0, 45000, NULL),
  (3, 3, 'Gama Transportes Ltda', 'J', '98.321.456/0001-58', 'ISENTO', 'Avenida T-9', '300', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000, NULL);
INSERT INTO "KORVA_FIN.CLIENTE" ("CODIGO_CLIENTE", "ID_ENTIDADE", "RAZAO_SOCIAL", "CGC", "ORIGEM") VALUES (1, 1, 'Frigorífico Alfa Ltda', '11.222.333/0001-81', 'C');
INSERT INTO "KORVA_FIN.SITUACAO_CLIENTE" ("SEQUENCIAL_SITUACAO_CLIENTE", "CODIGO_SITUACAO", "DESCRICAO") VALUES (31, 1, 'Normal');
INSERT INTO "KORVA_MAT.FORNECEDOR" ("CODIGO_FORNECEDOR", "ID_ENTIDADE", "RAZAO_SOCIAL") VALUES (1, 2, 'Beta Carnes Ltda');
INSERT INTO "KORVA_VEN.TRANSPORTADORA" ("SEQUENCIAL_TRANSPORTADORA", "ID_ENTIDADE", "RAZAO_SOCIAL") VALUES (1, 3, 'Gama Transportes Ltda');
INSERT INTO "KORVA_VEN.RELACIONAMENTO_ENTIDADE" VALUES (1, 1, 101), (2, 2, 103), (3, 3, 104);
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 100 WHERE "NAME" = 'KORVA_VEN.SQ_ENTIDADE';
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 10 WHERE "NAME" = 'KORVA_VEN.SQ_RELACIONAMENTO_ENTIDADE';
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 10 WHERE "NAME" = 'KORVA_VEN.SQ_TRANSPORTADORA';
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 10 WHERE "NAME" = 'KORVA_MAT.SQ_CODIGO_FORNECEDOR';
)sql";

// A test calls Master to build the form, then reads or changes the row through `form`; the other
// helpers work on the host's connection, beside the form.
class EntityMasterTest : public PluginLibraryTest {
 protected:
  // The base goes first, because the script needs `host`. The rows are in place before DBSync
  // passes the connection on, and the scope opens last, over a library already attached.
  void SetUp() override {
    PluginLibraryTest::SetUp();
    dbside::RunScript(*host, kRegistroMinimo, "registro mínimo");
    HandOver("*BDE*SERVER NAME", Variant(DatabasePath()), 1);
    DBSync(nullptr, host.get(), nullptr);
    scope_.emplace();
  }

  // Undoes SetUp in reverse: the form is freed while the library scope is still open, and the
  // scope closes before the base takes the connection down. A test that frees the form itself must
  // set `form` to nullptr, or it would be freed twice here.
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    scope_.reset();
    PluginLibraryTest::TearDown();
  }

  // Takes the engine's own spelling, with schema and table inside one pair of quotes
  // ("KORVA.CONFIG_KORVA"), and several statements parted by semicolons. Text takes the Oracle
  // spelling instead.
  void Sql(const std::string& engine_sql) { dbside::RunScript(*host, engine_sql, "caso"); }

  // The master on a party, as its openers prepare it (0: a new party).
  TF_Entidade2_Detalhe* Master(int64_t id) {
    // Overwrites `form` without freeing the previous one, so a test that opens several masters
    // frees each before the next call. The form is not shown; tests that type into its controls
    // call Show first.
    form = NewForm<TF_Entidade2_Detalhe>(LibraryApplication());
    F_Entidade2_Detalhe = form;
    form->PreparaDetalhe(id, id == 0);
    form->situacao = id == 0 ? "N" : "A";
    return form;
  }

  // Writes to the field, not through an edit control. Master must have run, since `form` is null
  // until then.
  void Set(const std::string& field, const std::string& value) {
    form->qryEntidade->FieldByName(field)->SetAsString(value);
  }

  // A new party that passes every check, of legal form `forma`.
  void FillNew(const std::string& forma, const std::string& documento) {
    form->qryEntidade->FieldByName("TIPO_ENTIDADE")->SetAsString(forma);
    Set("NOME", "Parte Nova Ltda");
    Set("CPF_CNPJ", documento);
    Set("RG_INSCRICAO", "ISENTO");
    Set("NUMERO_RG", forma == "F" ? "1234567" : "");
    // The postal code, street, district and city repeat the seeded row of KORVA_FIN.CEP, so the
    // address agrees with the registry.
    Set("CEP", "74255-220");
    Set("ENDERECO", "Avenida T-9");
    Set("NUMERO", "10");
    Set("BAIRRO", "Jardim América");
    Set("CIDADE", "Goiânia");
    Set("UF", "GO");
  }

  // Gives the first column of the first row. No row and a null value both come back as "<null>",
  // so a test that must tell them apart needs a count as well.
  std::string Text(const std::string& oracle_sql) {
    auto rows = Run(oracle_sql).rows.rows;
    return rows.empty() || rows[0][0].IsNull() ? std::string("<null>") : rows[0][0].AsString();
  }

  bool InTransaction() { return host->InTransaction(); }

  TF_Entidade2_Detalhe* form = nullptr;

 private:
  // Optional so that the scope can open after the attachment and close before the base's TearDown,
  // instead of living as long as the fixture object.
  std::optional<TLibraryScope> scope_;
};
