// The supplier form's occurrences and bank accounts: their data sets (the
// defaults of a new row, the checks of a bank account before post) and the
// buttons that open their dialogs. A dialog's save or delete is the base
// edit form's unit of work: inside the master's transaction it waits for the
// master, and its failure undoes its own work only.
#include <cmath>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "registry/suppliers_staff/fornecedor_partes.h"
#include "registry/suppliers_staff/fornecedor_satelites.h"

namespace {

// Goes right after SELECT in the three queries and to TableWriteStatements with each table. To the
// database it is a plain SQL comment, so it does not change a result.
const char kTag[] = "/*PRG # 4371*/";
// Each of these lists holds the columns handed to TableWriteStatements for one table. A column
// that a select brings in from a join stays out of them, as F.RAZAO_SOCIAL does for the
// warehouses, because it does not belong to the table being written.
const char* const kColunasOcorrencia[] = {"ID_OCORRENCIA_FORNECEDOR", "CODIGO_FORNECEDOR", "USUARIO", "DATA_CRIACAO",
                                          "USUARIO_LEITURA", "DATA_LEITURA", "HISTORICO"};
const char* const kColunasArmazem[] = {"ID_ARMAZEM", "CODIGO_FORNECEDOR", "NOME", "ENDERECO", "BAIRRO", "CEP",
                                       "CIDADE", "ESTADO", "FONE", "OBSERVACAO", "CAPACIDADE_ARMAZENAMENTO",
                                       "UNIDADE_MEDIDA"};
// NOME_BANCO, the two DESCRICAO_ texts, CODIGO_FORNECEDOR and RAZAO_FAVORECIDO are in the select
// but not here: they come from joins or DECODE. Code may set them on the row for display without
// their reaching the table.
const char* const kColunasConta[] = {"ID_CONTA_CORRENTE_ENTIDADE", "ID_ENTIDADE", "CODIGO_BANCO", "AGENCIA",
                                     "DIGITO_AGENCIA", "CONTA", "DIGITO_CONTA", "NOME", "ATIVA", "TIPO_CONTA",
                                     "CNPJ_CPF_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "ID_ENTIDADE_FAVORECIDO",
                                     "BENEFICIARIO_TERCEIRO"};

}  // namespace

// Declares the three data sets and keeps their query and source pointers in the form's fields. It
// has to run before CriaControlesSatelites, which hands those sources to the grids at once, while
// the button handlers read the fields only when clicked.
void TF_Entidade2_Fornecedor::CriaSatelites() {
  // Newest first. DATA_CRIACAO is filled without a time of day, so all occurrences of one day tie
  // on it and the descending id decides: of ids 10 and 11 created on the same day, 11 is listed
  // first.
  const TDeclaredDataSet ocorrencia = DeclareDataSet(
      this, {.query_name = "Q_Ocorrencia",
             .update_name = "pd_Ocorrencia",
             .source_name = "dsOcorrencia",
             .select = std::string("SELECT ") + kTag +
                       " O.ID_OCORRENCIA_FORNECEDOR, O.CODIGO_FORNECEDOR, O.USUARIO, O.DATA_CRIACAO, "
                       "O.USUARIO_LEITURA, O.DATA_LEITURA, O.HISTORICO FROM KORVA_MAT.OCORRENCIA_FORNECEDOR O "
                       "WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
                       "ORDER BY O.DATA_CRIACAO DESC, O.ID_OCORRENCIA_FORNECEDOR DESC",
             .write = TableWriteStatements("KORVA_MAT.OCORRENCIA_FORNECEDOR", kColunasOcorrencia,
                                           "ID_OCORRENCIA_FORNECEDOR", kTag),
             .key_sequence = "KORVA_MAT.SQ_OCORRENCIA_FORNECEDOR",
             .key = "ID_OCORRENCIA_FORNECEDOR",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Fornecedor::Q_OcorrenciaAfterInsert)});
  Q_Ocorrencia = ocorrencia.query;
  dsOcorrencia = ocorrencia.source;
  // With AutoEdit off, typing in a bound control does not put the row into edit. The row changes
  // only after an explicit Insert or Edit, and the same holds for the other two sources.
  dsOcorrencia->SetAutoEdit(false);

  // The supplier is joined only to supply RAZAO_SOCIAL. ID_ARMAZEM closes the ORDER BY so that
  // warehouses with equal names keep a fixed order.
  const TDeclaredDataSet armazem = DeclareDataSet(
      this, {.query_name = "qryArmazem",
             .update_name = "updtArmazem",
             .source_name = "dsArmazem",
             .select = std::string("SELECT ") + kTag +
                       " A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP, A.CIDADE, "
                       "A.ESTADO, A.FONE, A.OBSERVACAO, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA, F.RAZAO_SOCIAL "
                       "FROM KORVA_MAT.ARMAZEM A, KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
                       "A.CODIGO_FORNECEDOR AND A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY A.NOME, A.ID_ARMAZEM",
             .write = TableWriteStatements("KORVA_MAT.ARMAZEM", kColunasArmazem, "ID_ARMAZEM", kTag),
             .key_sequence = "KORVA_MAT.SQ_ID_ARMAZEM",
             .key = "ID_ARMAZEM",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Fornecedor::qryArmazemAfterInsert)});
  qryArmazem = armazem.query;
  dsArmazem = armazem.source;
  dsArmazem->SetAutoEdit(false);

  // The outer join (+) keeps accounts without a favoured entity; their CODIGO_FORNECEDOR and
  // RAZAO_FAVORECIDO come back null. The bank join is an inner one, so an account whose bank is
  // not in BANCO is not listed. Both DECODEs treat whatever is not 1, null included, as 'Não' or
  // 'Poupança'. With ATIVA DESC, accounts holding 1 come before those holding 0.
  const TDeclaredDataSet contas = DeclareDataSet(
      this, {.query_name = "Q_ContaCorrenteEntidade",
             .update_name = "UPD_ContaCorrenteEntidade",
             .source_name = "DsContaCorrenteEntidade",
             .select = std::string("SELECT ") + kTag +
                       " C.ID_CONTA_CORRENTE_ENTIDADE, C.ID_ENTIDADE, C.CODIGO_BANCO, B.NOME NOME_BANCO, C.AGENCIA, "
                       "C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA, C.NOME, C.ATIVA, C.TIPO_CONTA, "
                       "C.CNPJ_CPF_FAVORECIDO, C.TIPO_PESSOA_FAVORECIDO, C.ID_ENTIDADE_FAVORECIDO, "
                       "C.BENEFICIARIO_TERCEIRO, DECODE(C.ATIVA, 1, 'Sim', 'Não') DESCRICAO_ATIVA, "
                       "DECODE(C.TIPO_CONTA, 1, 'Corrente', 'Poupança') DESCRICAO_TIPO_CONTA, "
                       "F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_FAVORECIDO "
                       "FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C, KORVA_FIN.BANCO B, KORVA_MAT.FORNECEDOR F "
                       "WHERE B.CODIGO_BANCO = C.CODIGO_BANCO AND F.ID_ENTIDADE(+) = C.ID_ENTIDADE_FAVORECIDO "
                       "AND C.ID_ENTIDADE = :ID_ENTIDADE ORDER BY C.ATIVA DESC, C.ID_CONTA_CORRENTE_ENTIDADE DESC",
             .write = TableWriteStatements("KORVA_FIN.CONTA_CORRENTE_ENTIDADE", kColunasConta,
                                           "ID_CONTA_CORRENTE_ENTIDADE", kTag),
             .key_sequence = "KORVA_FIN.SQ_CONTA_CORRENTE_ENTIDADE",
             .key = "ID_CONTA_CORRENTE_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeBeforePost)});
  Q_ContaCorrenteEntidade = contas.query;
  DsContaCorrenteEntidade = contas.source;
  DsContaCorrenteEntidade->SetAutoEdit(false);
}

// Builds the three pages on one pattern: a button panel on top, a read-only grid in the rest, and
// click handlers that all go through Satelite. The grids never edit a row themselves, so the
// permission and save steps in Satelite cannot be bypassed from them.
void TF_Entidade2_Fornecedor::CriaControlesSatelites() {
  auto* ocorrencias = Painel(this, tsOcorrencia, "pnlOcorrencia", alTop, 33);
  sbAdicionaOcorrencia = BotaoLista(this, ocorrencias, "sbAdicionaOcorrencia", "Adiciona", 8);
  sbModificaOcorrencia = BotaoLista(this, ocorrencias, "sbModificaOcorrencia", "Modifica", 122);
  sbExcluiOcorrencia = BotaoLista(this, ocorrencias, "sbExcluiOcorrencia", "Exclui", 236);
  DBGrid1 = NewChild<TDBGrid>(this, tsOcorrencia, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(dsOcorrencia);
  NovaColuna(DBGrid1, "ID_OCORRENCIA_FORNECEDOR", "Número", 70);
  NovaColuna(DBGrid1, "USUARIO", "Criação", 120);
  NovaColuna(DBGrid1, "DATA_CRIACAO", "Data", 90);
  NovaColuna(DBGrid1, "USUARIO_LEITURA", "Baixado", 120);
  NovaColuna(DBGrid1, "DATA_LEITURA", "Data", 90);
  using Ocorrencia = TF_Entidade2_Fornecedor_Ocorrencia;
  // The lambda picks the dialog's operation. Its TQuery*& binds to Satelite's own copy of the
  // pointer, so a dialog that reassigned it would leave the form's Q_Ocorrencia as it was.
  sbAdicionaOcorrencia->OnClick = [this](TComponent*) {
    Satelite<Ocorrencia>(dsOcorrencia, Q_Ocorrencia, [](Ocorrencia& d, TQuery*& q) { d.NovoRegistro(q); });
  };
  sbModificaOcorrencia->OnClick = [this](TComponent*) {
    // With no current row there is nothing to modify. Leaving here also keeps an empty list from
    // triggering GravaAntes inside Satelite.
    if (Q_Ocorrencia->IsEmpty()) return;
    Satelite<Ocorrencia>(dsOcorrencia, Q_Ocorrencia, [](Ocorrencia& d, TQuery*& q) { d.AlteraRegistro(q); });
  };
  sbExcluiOcorrencia->OnClick = [this](TComponent*) {
    if (Q_Ocorrencia->IsEmpty()) return;
    Satelite<Ocorrencia>(dsOcorrencia, Q_Ocorrencia, [](Ocorrencia& d, TQuery*& q) { d.ExcluiRegistro(q); });
  };
  // Forwards to the button's handler, so a double click on an empty grid ends at the same IsEmpty
  // test.
  DBGrid1->OnDblClick = [this](TComponent* s) { sbModificaOcorrencia->OnClick(s); };

  auto* armazens = Painel(this, tsArmazem, "pnlBotoesArmazem", alTop, 33);
  sbAdicionaArmazem = BotaoLista(this, armazens, "sbAdicionaArmazem", "&Adiciona", 8);
  sbModificaArmazem = BotaoLista(this, armazens, "sbModificaArmazem", "&Modifica", 122);
  sbExcluiArmazem = BotaoLista(this, armazens, "sbExcluiArmazem", "&Exclui", 236);
  DBGrid2 = NewChild<TDBGrid>(this, tsArmazem, "DBGrid2");
  DBGrid2->SetAlign(alClient);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetDataSource(dsArmazem);
  // The order of the pairs is the order of the grid's columns. Each field name must exist in the
  // qryArmazem select.
  const std::pair<const char*, const char*> colunas_armazem[] = {
      {"NOME", "Nome"},     {"ENDERECO", "Endereço"}, {"BAIRRO", "Bairro"},
      {"CIDADE", "Cidade"}, {"ESTADO", "UF"},         {"CEP", "CEP"},
      {"UNIDADE_MEDIDA", "Unidade Medida"}, {"CAPACIDADE_ARMAZENAMENTO", "Capacidade"},
      {"OBSERVACAO", "Observação"}};
  for (const auto& [campo, titulo] : colunas_armazem) NovaColuna(DBGrid2, campo, titulo);
  using Armazem = TF_Entidade2_FornecedorArmazemDetalhe;
  sbAdicionaArmazem->OnClick = [this](TComponent*) {
    Satelite<Armazem>(dsArmazem, qryArmazem, [](Armazem& d, TQuery*& q) { d.NovoRegistro(q); });
  };
  sbModificaArmazem->OnClick = [this](TComponent*) {
    if (qryArmazem->IsEmpty()) return;
    Satelite<Armazem>(dsArmazem, qryArmazem, [](Armazem& d, TQuery*& q) { d.AlteraRegistro(q); });
  };
  sbExcluiArmazem->OnClick = [this](TComponent*) {
    if (qryArmazem->IsEmpty()) return;
    Satelite<Armazem>(dsArmazem, qryArmazem, [](Armazem& d, TQuery*& q) { d.ExcluiRegistro(q); });
  };
  DBGrid2->OnDblClick = [this](TComponent* s) { sbModificaArmazem->OnClick(s); };

  auto* contas = Painel(this, TabSheet1, "pnlContasBancarias", alTop, 33);
  sbAdicionaConta = BotaoLista(this, contas, "sbAdicionaConta", "&Adiciona", 8);
  sbModificaConta = BotaoLista(this, contas, "sbModificaConta", "&Modifica", 122);
  sbExcluiConta = BotaoLista(this, contas, "sbExcluiConta", "&Exclui", 236);
  DBGrid4 = NewChild<TDBGrid>(this, TabSheet1, "DBGrid4");
  DBGrid4->SetAlign(alClient);
  DBGrid4->SetReadOnly(true);
  DBGrid4->SetDataSource(DsContaCorrenteEntidade);
  // DV appears twice on purpose: the first is the branch's check digit, the second the account's.
  // Type and active state use the DESCRICAO_ texts instead of the stored numbers, which is why the
  // before-post step has to keep those texts current.
  const std::pair<const char*, const char*> colunas[] = {
      {"CODIGO_BANCO", "Banco"}, {"NOME_BANCO", "Descrição"}, {"AGENCIA", "Agência"},
      {"DIGITO_AGENCIA", "DV"},  {"CONTA", "Conta"},          {"DIGITO_CONTA", "DV"},
      {"DESCRICAO_TIPO_CONTA", "Tipo"}, {"DESCRICAO_ATIVA", "Ativa"}, {"NOME", "Favorecido"}};
  for (const auto& [campo, titulo] : colunas) NovaColuna(DBGrid4, campo, titulo);
  using Conta = TF_Entidade2_Fornecedor_ContasBancarias;
  sbAdicionaConta->OnClick = [this](TComponent*) {
    Satelite<Conta>(DsContaCorrenteEntidade, Q_ContaCorrenteEntidade, [](Conta& d, TQuery*& q) { d.NovoRegistro(q); });
  };
  sbModificaConta->OnClick = [this](TComponent*) {
    if (Q_ContaCorrenteEntidade->IsEmpty()) return;
    Satelite<Conta>(DsContaCorrenteEntidade, Q_ContaCorrenteEntidade,
                    [](Conta& d, TQuery*& q) { d.AlteraRegistro(q); });
  };
  sbExcluiConta->OnClick = [this](TComponent*) {
    if (Q_ContaCorrenteEntidade->IsEmpty()) return;
    Satelite<Conta>(DsContaCorrenteEntidade, Q_ContaCorrenteEntidade,
                    [](Conta& d, TQuery*& q) { d.ExcluiRegistro(q, true, 0); });
  };
  DBGrid4->OnDblClick = [this](TComponent* s) { sbModificaConta->OnClick(s); };
}

// Common path of the nine add, modify and delete buttons. Dialogo is the form to build and
// Operacao the call made on it. The template body is in this file, so the calls that instantiate
// it belong here too.
template <class Dialogo, class Operacao>
void TF_Entidade2_Fornecedor::Satelite(TDataSource* fonte, TQuery* q, Operacao operacao) {
  // The order matters: a form that is not editable stops before GravaAntes is called, and a false
  // result from either means no dialog is built.
  if (!Editavel() || !GravaAntes()) return;
  FreedForm<Dialogo> dialogo(new Dialogo(this, fonte));
  operacao(*dialogo, q);
  // Runs whatever the operation's outcome, since no result is checked, so the lists are opened
  // again even after a cancelled dialog. An exception from the operation skips it.
  AbreListas();
}

// Defaults of a new occurrence. The reading user and date stay null, and the id is left to the
// sequence named in the declaration.
void TF_Entidade2_Fornecedor::Q_OcorrenciaAfterInsert() {
  Q_Ocorrencia->FieldByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
  Q_Ocorrencia->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
  // A date-time counts days, with the time as the fraction, so floor leaves the date alone:
  // 45000.75, which is 18:00, becomes 45000.
  Q_Ocorrencia->FieldByName("DATA_CRIACAO")->SetAsDateTime(std::floor(Now()));
}

// Only the link to the supplier is preset. It must match the :CODIGO_FORNECEDOR of the select, or
// the new warehouse would be missing when the list is opened again.
void TF_Entidade2_Fornecedor::qryArmazemAfterInsert() {
  qryArmazem->FieldByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
}

// Presets the supplier itself as the account's holder: name, document and person type come from
// the master's rows. ID_ENTIDADE_FAVORECIDO stays null and BENEFICIARIO_TERCEIRO is 0, so a row
// left with these defaults passes both checks of the before-post step.
void TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeAfterInsert() {
  TQuery* q = Q_ContaCorrenteEntidade;
  q->FieldByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  q->FieldByName("NOME")->SetValue(qryFornecedor->FieldByName("RAZAO_SOCIAL")->Value());
  // 1 is the value that both the DECODEs and the before-post step turn into 'Sim' and, for the
  // type below, 'Corrente'.
  q->FieldByName("ATIVA")->SetValue(Variant(1.0));
  q->FieldByName("TIPO_CONTA")->SetValue(Variant(1.0));
  q->FieldByName("CNPJ_CPF_FAVORECIDO")->SetValue(master_->CampoEntidade("CPF_CNPJ")->Value());
  q->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetValue(master_->CampoEntidade("TIPO_ENTIDADE")->Value());
  q->FieldByName("BENEFICIARIO_TERCEIRO")->SetValue(Variant(0.0));
}

// Refreshes the display texts, then applies two refusals. Each shows its own warning and throws
// EAbort, which stops the post without a second error message.
void TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeBeforePost() {
  TQuery* q = Q_ContaCorrenteEntidade;
  // DECODE worked out this text when the row was fetched. It is set again by the same rule so that
  // the grid shows the new state without another query.
  q->FieldByName("DESCRICAO_ATIVA")->SetAsString(q->FieldByName("ATIVA")->AsString() == "1" ? "Sim" : "Não");
  q->FieldByName("DESCRICAO_TIPO_CONTA")
      ->SetAsString(q->FieldByName("TIPO_CONTA")->AsString() == "1" ? "Corrente" : "Poupança");
  TField* favorecido = q->FieldByName("ID_ENTIDADE_FAVORECIDO");
  // The duplicate check runs only for a new row or a changed favoured entity, so correcting the
  // branch of an older account does not repeat it. VarToStr turns null into an empty text, so
  // going from null to 57 counts as a change.
  if (!favorecido->IsNull() &&
      (q->State() == dsInsert || VarToStr(favorecido->Value()) != VarToStr(favorecido->OldValue()))) {
    // The row's own id is excluded, or a saved account would find itself. The id must be filled by
    // now: with a null :CONTA the <> matches no row and the count would be 0. Inactive accounts
    // count as well, as ATIVA is not tested.
    auto outra = ConsultaCadastro("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :ENTIDADE "
                                  "AND ID_ENTIDADE_FAVORECIDO = :FAVORECIDO AND ID_CONTA_CORRENTE_ENTIDADE <> :CONTA");
    outra->ParamByName("ENTIDADE")->SetValue(q->FieldByName("ID_ENTIDADE")->Value());
    outra->ParamByName("FAVORECIDO")->SetValue(favorecido->Value());
    outra->ParamByName("CONTA")->SetValue(q->FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->Value());
    outra->Open();
    if (outra->Fields(0)->AsInteger() > 0) {
      MessageDlg("Atenção! Favorecido já cadastrado para essa Entidade.", mtWarning, {mbOK});
      throw EAbort();
    }
  }
  // This is the favoured entity's supplier code, a joined column, and not the supplier being
  // edited. For a third-party beneficiary an empty text, "0" or a text that is not a number is
  // refused, while "15" passes.
  const std::string fornecedor = Trim(q->FieldByName("CODIGO_FORNECEDOR")->AsString());
  if (q->FieldByName("BENEFICIARIO_TERCEIRO")->AsString() == "1" &&
      (fornecedor.empty() || StrToFloatDef(fornecedor, 0) == 0)) {
    MessageDlg("Atenção! É Necessário informar o Favorecido!", mtWarning, {mbOK});
    throw EAbort();
  }
}
