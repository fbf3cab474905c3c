// The employee form's permissions tab: a page per area with a check box per
// flag (from the profile's table), the mode groups, the rules that tie a
// flag to another, the database user of the profile (its search and its
// check), and the copy of another employee's data. Only a user who may
// change profiles sees the tab, names a user or copies (the save keeps the
// profile as stored for anyone else, funcionario_perfil.h).
#include <algorithm>
#include <map>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/funcionario.h"
#include "registry/suppliers_staff/funcionario_perfil.h"

namespace {

// One tab of the permissions page control. CriaPermissoes matches a flag of the profile's table to
// its tab through pagina.
struct TPagina {
  TPaginaPerfil pagina;
  // Component name of the tab, from which its two panels are named too: tbsVendas gives
  // pnltbsVendas on the left and pnltbsVendas2 on the right, so names must stay unique within the
  // form.
  const char* nome;
  const char* legenda;
};

// The tabs are created in this order. A page used by a flag with a box needs an entry here:
// CriaPermissoes finds the parent panel with operator[] of a map, which would give a null parent
// for a page left out. SemControle has no entry because its flags are skipped.
const TPagina kPaginas[] = {
    {TPaginaPerfil::Vendas, "tbsVendas", "Vendas"},
    {TPaginaPerfil::Financeiro, "tbsFinanceiro", "Financeiro"},
    {TPaginaPerfil::Estoque, "tbsEstoque", "Estoque"},
    {TPaginaPerfil::Producao, "tbsProducao", "Produção"},
    {TPaginaPerfil::Patrimonio, "TabSheet1", "Patrimônio"},
    {TPaginaPerfil::Folha, "TabSheet9", "Folha Pagamento"},
    {TPaginaPerfil::NFe, "TSNFe", "NFe"},
    {TPaginaPerfil::CTe, "TabSheet11", "CTe"},
    {TPaginaPerfil::MateriaPrima, "tbsOutros", "Matéria-Prima"},
    {TPaginaPerfil::Outros, "TabSheet10", "Outros"},
};

// The users that may own a profile: those granted KORVA_USER.
const char kUsuarios[] =
    "SELECT U.NAME USERNAME, U.USER# USER_ID FROM SYS.USER$ U WHERE U.TYPE# = 1 "
    "AND EXISTS (SELECT 1 FROM SYS.SYSAUTH$ P, SYS.USER$ R WHERE P.GRANTEE# = U.USER# "
    "AND P.PRIVILEGE# = R.USER# AND R.NAME = 'KORVA_USER') ";

// CaixaPerfil finds a flag's box again by this same name, so both the creation and the lookup must
// go through here.
std::string NomeCaixa(const char* coluna) { return std::string("chk") + coluna; }

}  // namespace

// Counts the flags of each page first, then builds tabs and panels, then places the boxes, and
// last adds the mode groups. The count must come first because the split between the two columns
// depends on the page's total.
void TF_Entidade2_Funcionario::CriaPermissoes() {
  TDataSource* ds = dsFuncionario;
  PageControl2 = NewChild<TPageControl>(this, tbsPermissoes, "PageControl2");
  PageControl2->SetAlign(alClient);
  // Each page in two columns: the long captions and the first of the others
  // on the wide left one, up to half the page's boxes; the rest on the right.
  std::map<TPaginaPerfil, TWinControl*> paginas, direitas;
  // esquerdas starts with the long captions alone, and short ones are added until the left holds
  // half. With 10 flags, 3 of them long, it starts at 3, two short ones raise it to 5, and as 2 *
  // 5 is not below 10 the other five go to the right.
  std::map<TPaginaPerfil, int> total, esquerdas;
  // Measured in code points, not bytes, so that accented letters, which take two bytes in UTF-8,
  // count once. A caption of exactly 48 is still short.
  auto longa = [](const TPermissao& p) { return StringToCodePoints(p.legenda).size() > 48; };
  for (const TPermissao& p : PermissoesPerfil()) {
    ++total[p.pagina];
    if (longa(p)) ++esquerdas[p.pagina];
  }
  for (const TPagina& p : kPaginas) {
    TTabSheet* aba = Aba(this, PageControl2, p.nome, p.legenda);
    auto* esquerda = Painel(this, aba, std::string("pnl") + p.nome, alLeft);
    esquerda->SetWidth(640);
    paginas[p.pagina] = esquerda;
    direitas[p.pagina] = Painel(this, aba, std::string("pnl") + p.nome + "2", alClient);
  }
  // Looked up by the name given in kPaginas. The cast is unchecked, so renaming that entry would
  // leave this field null.
  TabSheet9 = static_cast<TTabSheet*>(FindComponent("TabSheet9"));
  // Sits under the right column of the production page. RegrasPerfil shows or hides it with
  // PERMITE_PESAGEM_DESOSSA_MANUAL.
  pnlLeitorBalanca = Painel(this, direitas[TPaginaPerfil::Producao], "pnlLeitorBalanca", alBottom, 80);
  auto* forma = NovoControle<TGroupBox>(this, pnlLeitorBalanca, "gbFormaEntrada", "Forma de Entrada");
  forma->SetAlign(alClient);
  for (const TPermissao& p : PermissoesPerfil()) {
    // These flags get no box, so CaixaPerfil returns null for them and they must not be used in
    // the rules below.
    if (p.pagina == TPaginaPerfil::SemControle) continue;
    const std::string coluna = p.coluna;
    const bool esquerda = longa(p) || 2 * esquerdas[p.pagina] < total[p.pagina];
    // Long captions were already counted in the first pass. Counting them again here would fill
    // the left column too early.
    if (esquerda && !longa(p)) ++esquerdas[p.pagina];
    // The two flags of the entry form go into their own group box, whichever column the split
    // chose for them.
    TWinControl* pai = coluna == "PESAGEM_DESOSSA_LEITOR" || coluna == "PESAGEM_DESOSSA_MANUAL"
                           ? static_cast<TWinControl*>(forma)
                           : (esquerda ? paginas[p.pagina] : direitas[p.pagina]);
    Marca(this, pai, NomeCaixa(p.coluna), ds, p.coluna, p.legenda);
    if (p.pagina == TPaginaPerfil::NFe && coluna == "PERMITE_OPERACAO_EMISSOR_NFE") {
      auto* edoc = Marca(this, pai, "chkMODO_EMISSAO_DOCUMENTO_EDOC", ds, "MODO_EMISSAO_DOCUMENTO_EDOC",
                         "Visualizar Documentos Antes de Imprimir");
      edoc->SetValueChecked("V");
      edoc->SetValueUnchecked("I");
    }
  }
  // The box is used without a null test, so each column named here must have an entry with a page
  // in the profile's table.
  for (const auto& [coluna, dica] : {std::pair{"VISUALIZA_BENS_PATRIMONIAIS",
                                               "Visualiza os Bens que não estão configurados como Equipamento ou Veículo"},
                                     std::pair{"VISUALIZA_BENS_EQUIPAMENTOS",
                                               "Visualiza os Bens que estão configurados como Equipamento"},
                                     std::pair{"VISUALIZA_BENS_VEICULOS",
                                               "Visualiza os Bens que estão configurados como Veículo"},
                                     std::pair{"PERMITE_ALTERAR_DADOS_SEGURO",
                                               "Este campo indica se o usuario tem permissão para editar dados do "
                                               "Seguro no cadastro da Transportadora"}})
    CaixaPerfil(coluna)->SetHint(dica);
  // The box is found under its chk name while the field is still null, and is renamed right after.
  // Once the field is set, CaixaPerfil asks for the new name, so these two lines must stay
  // together.
  ckbPermiteAlterarRomaneioIntegrado = CaixaPerfil("PERMITE_ALTERAR_ROM_INTEGRADO");
  ckbPermiteAlterarRomaneioIntegrado->SetName("ckbPermiteAlterarRomaneioIntegrado");

  // The modes.
  TWinControl* vendas = direitas[TPaginaPerfil::Vendas];
  NovoControle<TLabel>(this, vendas, "lblAprovaPedido", "Permitir Aprovar Pedidos");
  // This group and RB_Aprova_Pedido_AGR edit the same APROVACAO_PEDIDO column with different
  // captions: a stored 3 reads as Ambas here and as the third approval there.
  RB_Aprova_Pedido = Opcoes(this, vendas, "RB_Aprova_Pedido", ds, "APROVACAO_PEDIDO", "",
                            {{"0", "Não"}, {"1", "Financeiro"}, {"2", "Comercial"}, {"3", "Ambas"}}, 2);
  RB_Aprova_Pedido_AGR =
      Opcoes(this, vendas, "RB_Aprova_Pedido_AGR", ds, "APROVACAO_PEDIDO", "",
             {{"0", "Não"}, {"1", "1º Aprovação"}, {"2", "2º Aprovação"}, {"3", "3º Aprovação"}}, 2);
  lblModoComissao = NovoControle<TLabel>(this, vendas, "lblModoComissao", "Alterar Comissão");
  // PerfilClick writes 2, Ambos, when the user loses the right to see commissions, so the values
  // here and there must agree.
  rgModoComissao = Opcoes(this, vendas, "rgModoComissao", ds, "MODO_ALTERACAO_COMISSAO", "",
                          {{"0", "Para Cima"}, {"1", "Para Baixo"}, {"2", "Ambos"}}, 3);
  TWinControl* financeiro = direitas[TPaginaPerfil::Financeiro];
  lblAprovacaoModo = NovoControle<TLabel>(this, financeiro, "lblAprovacaoModo", "Modo");
  // A row may also hold N, which matches no button of this group. PerfilClick replaces it with V
  // when APROVACAO_PAGAMENTO is checked, and does the same with C for the release mode below.
  rgAprovacaoModo = Opcoes(this, financeiro, "rgAprovacaoModo", ds, "APROVACAO_MODO", "",
                           {{"V", "Visto"}, {"A", "Aprovação"}}, 2);
  lblLiberacaoModo = NovoControle<TLabel>(this, financeiro, "lblLiberacaoModo", "Modo");
  rgLiberacaoModo = Opcoes(this, financeiro, "rgLiberacaoModo", ds, "LIBERACAO_MODO", "",
                           {{"C", "Contábil"}, {"E", "Estoque"}, {"F", "Financeiro"}, {"I", "Fiscal"}}, 2);
  TWinControl* outros = direitas[TPaginaPerfil::Outros];
  // A plain check box, bound to no column: it shows or hides the budget approval group, and its
  // own state is not stored.
  CheckBox1 = NovoControle<TCheckBox>(this, outros, "CheckBox1", "Pagamento Orçamento");
  lblAprovacaoOrcamento = NovoControle<TLabel>(this, outros, "lblAprovacaoOrcamento", "Modo");
  rgAprovacaoOrcamento = Opcoes(this, outros, "rgAprovacaoOrcamento", ds, "APROVACAO_ORCAMENTO", "",
                                {{"V", "Visto"}, {"A", "Aprovação"}}, 2);
}

// Gives null when no box of that name exists or the component is of another class. The callers
// here use the result at once, so they must pass columns that have a box.
TDBCheckBox* TF_Entidade2_Funcionario::CaixaPerfil(const std::string& coluna) const {
  return dynamic_cast<TDBCheckBox*>(FindComponent(coluna == "PERMITE_ALTERAR_ROM_INTEGRADO" && ckbPermiteAlterarRomaneioIntegrado
                                                      ? "ckbPermiteAlterarRomaneioIntegrado"
                                                      : NomeCaixa(coluna.c_str())));
}

// Must run after the controls are created, since the handlers are set straight on them.
void TF_Entidade2_Funcionario::LigaPermissoes() {
  // A box's click shows the rules; what a change of its flag does to the
  // row runs on the change of the field (dsFuncionarioDataChange), so a
  // row merely shown is never changed.
  for (const char* coluna : {"APROVACAO_PAGAMENTO", "LIBERAR_BLOQUEIOS", "PERMITE_VISUALIZAR_COMISSAO",
                             "PERMITE_EXCLUIR_DISTRIB_FIN", "PESO_MANUAL", "PERMITE_ALTERAR_LOTE_IMP_EQTA",
                             "AJUSTAR_LIMITE_CLIENTE", "PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_PESAGEM_DESOSSA_MANUAL"})
    CaixaPerfil(coluna)->OnClick = [this](TComponent*) { RegrasPerfil(true); };
  CheckBox1->OnClick = std::bind_front(&TF_Entidade2_Funcionario::CheckBox1Click, this);
  dbeUserName->OnExit = std::bind_front(&TF_Entidade2_Funcionario::dbeUserNameExit, this);
  sbPesquisaUserName->OnClick = std::bind_front(&TF_Entidade2_Funcionario::sbPesquisaUserNameClick, this);
  dbeUserName->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    // F3 works as a click on the search button, and does nothing while that button is disabled.
    if (key == VK_F3 && sbPesquisaUserName->Enabled()) sbPesquisaUserName->Click();
  };
  edtFuncionario->OnExit = std::bind_front(&TF_Entidade2_Funcionario::edtFuncionarioExit, this);
  btnFuncionario->OnClick = std::bind_front(&TF_Entidade2_Funcionario::btnFuncionarioClick, this);
  edtFuncionario->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && btnFuncionario->Enabled()) btnFuncionario->Click();
  };
  btnExecutarCopia->OnClick = std::bind_front(&TF_Entidade2_Funcionario::btnExecutarCopiaClick, this);
}

// The groups shown by their check boxes; a hidden commission group is set
// to "Ambos".
void TF_Entidade2_Funcionario::MostraModos() {
  // Reads what the boxes show rather than the fields, so the groups follow a click at once.
  auto marcado = [this](const char* c) { return CaixaPerfil(c)->Checked(); };
  lblAprovacaoModo->SetVisible(marcado("APROVACAO_PAGAMENTO"));
  rgAprovacaoModo->SetVisible(marcado("APROVACAO_PAGAMENTO"));
  lblLiberacaoModo->SetVisible(marcado("LIBERAR_BLOQUEIOS"));
  rgLiberacaoModo->SetVisible(marcado("LIBERAR_BLOQUEIOS"));
  // Visibility alone changes here. The value 2 for a hidden commission group is written by
  // PerfilClick, when the flag's field changes on a row in edit.
  const bool comissao = marcado("PERMITE_VISUALIZAR_COMISSAO");
  lblModoComissao->SetVisible(comissao);
  rgModoComissao->SetVisible(comissao);
  // Follows the unbound check box, not the value stored in APROVACAO_ORCAMENTO.
  lblAprovacaoOrcamento->SetVisible(CheckBox1->Checked());
  rgAprovacaoOrcamento->SetVisible(CheckBox1->Checked());
}

// The rules of the flags tied to another, as the row stands (at show:
// enabling only for some, nothing unchecked).
void TF_Entidade2_Funcionario::RegrasPerfil(bool) {
  // With the query closed the boxes show no row, so there is nothing to derive the rules from.
  if (!qryFuncionario->Active()) return;
  auto marcado = [this](const char* c) { return CaixaPerfil(c)->Checked(); };
  // Each dependent box can be used only while the box it depends on is checked. No value is
  // written here, which makes the call harmless to a row that is merely shown. Setting the
  // dependents to 0 is left to PerfilClick.
  CaixaPerfil("ALTERAR_DISTRIBUICAO")->SetEnabled(marcado("PERMITE_EXCLUIR_DISTRIB_FIN"));
  CaixaPerfil("OBRIGA_NUMERO_CAIXA_RECEPCAO")->SetEnabled(marcado("PESO_MANUAL"));
  CaixaPerfil("SOLICITA_SENHA_ALTERA_LOTE")->SetEnabled(marcado("PERMITE_ALTERAR_LOTE_IMP_EQTA"));
  pnlLeitorBalanca->SetVisible(marcado("PERMITE_PESAGEM_DESOSSA_MANUAL"));
  CaixaPerfil("PERMITE_PREC_FORA_FX_LIBERACAO")->SetEnabled(marcado("PERMITE_LIBERAR_PRECO_VENDA"));
  CaixaPerfil("PERM_AJUSTAR_LIMITE_CONGELADO")->SetEnabled(marcado("AJUSTAR_LIMITE_CLIENTE"));
  MostraModos();
}

// A flag changed by the user: the flags tied to it follow.
void TF_Entidade2_Funcionario::PerfilClick(const std::string& coluna) {
  // The columns that have a branch below. One added to the chain but not to this list would be
  // turned away before reaching it.
  static const char* const kRegras[] = {"APROVACAO_PAGAMENTO", "LIBERAR_BLOQUEIOS", "PERMITE_EXCLUIR_DISTRIB_FIN",
                                        "PESO_MANUAL", "PERMITE_ALTERAR_LOTE_IMP_EQTA", "AJUSTAR_LIMITE_CLIENTE",
                                        "PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_VISUALIZAR_COMISSAO"};
  if (std::none_of(std::begin(kRegras), std::end(kRegras), [&](const char* r) { return coluna == r; })) return;
  // Guards a row that is being read or scrolled: without an edit in progress no dependent flag may
  // be written.
  if (!qryFuncionario->Active() || !EmEdicao(qryFuncionario)) return;
  auto campo = [this](const char* c) { return qryFuncionario->FieldByName(c); };
  const bool marcado = campo(coluna.c_str())->AsInteger() == 1;
  // Writes only when the flag is not already 0, so an unchanged flag raises no further change on
  // the row.
  auto zera = [&](const char* c) {
    if (campo(c)->AsInteger() != 0) campo(c)->SetValue(Variant(0.0));
  };
  // An N is replaced by the group's first option, so the group that now appears has a button
  // selected, while a mode already chosen is kept. Further down, PERMITE_EXCLUIR_DISTRIB_FIN and
  // PESO_MANUAL reset their dependent flag on a change in either direction, the others only when
  // cleared.
  if (coluna == "APROVACAO_PAGAMENTO" && marcado && Trim(campo("APROVACAO_MODO")->AsString()) == "N")
    campo("APROVACAO_MODO")->SetAsString("V");
  else if (coluna == "LIBERAR_BLOQUEIOS" && marcado && Trim(campo("LIBERACAO_MODO")->AsString()) == "N")
    campo("LIBERACAO_MODO")->SetAsString("C");
  else if (coluna == "PERMITE_EXCLUIR_DISTRIB_FIN")
    zera("ALTERAR_DISTRIBUICAO");
  else if (coluna == "PESO_MANUAL")
    zera("OBRIGA_NUMERO_CAIXA_RECEPCAO");
  else if (coluna == "PERMITE_ALTERAR_LOTE_IMP_EQTA" && !marcado)
    zera("SOLICITA_SENHA_ALTERA_LOTE");
  else if (coluna == "AJUSTAR_LIMITE_CLIENTE" && !marcado)
    zera("PERM_AJUSTAR_LIMITE_CONGELADO");
  else if (coluna == "PERMITE_LIBERAR_PRECO_VENDA" && !marcado)
    zera("PERMITE_PREC_FORA_FX_LIBERACAO");
  else if (coluna == "PERMITE_VISUALIZAR_COMISSAO" && !marcado &&
           campo("MODO_ALTERACAO_COMISSAO")->AsString() != "2")
    campo("MODO_ALTERACAO_COMISSAO")->SetValue(Variant(2.0));
  else
    return;
  // Reached only when one of the branches applied, to bring enabling and visibility in line with
  // the values just written.
  RegrasPerfil(true);
}

// The box has no field, so its click starts no edit by itself. The row is put in edit here so that
// a mode picked next can be saved.
void TF_Entidade2_Funcionario::CheckBox1Click(TComponent*) {
  if (qryFuncionario->Active() && !EmEdicao(qryFuncionario) && Editavel()) {
    GaranteLinha();
    // Tested again because GaranteLinha may already have left the row in edit.
    if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  }
  B_Grava->SetEnabled(EmEdicao(qryFuncionario));
  MostraModos();
}

// ---- The profile's database user --------------------------------------------------------------

void TF_Entidade2_Funcionario::sbPesquisaUserNameClick(TComponent*) {
  // The right is tested as well as the button, since the handler also serves the F3 key of the
  // edit.
  if (!pode_perfil_ || !sbPesquisaUserName->Enabled()) return;
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  // kUsuarios ends in a blank and an open WHERE, so conditions are simply appended. It finds users
  // to whom the role is granted directly, not through another role.
  q->SQL().SetText(std::string(kUsuarios) + "AND U.NAME <> 'KORVA' AND U.NAME LIKE :wordsearch ORDER BY U.NAME");
  // Column 1 is the user's name, which is what the profile stores, and column 2 is the numeric id.
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const Variant valor = F_PesquisaGlobal->Open();
  // Nothing was chosen. The row is put in edit only after this test, so a cancelled search leaves
  // it untouched.
  if (valor.IsNull()) return;
  GaranteLinha();
  if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  qryFuncionario->FieldByName("USERNAME")->SetValue(valor);
}

// A name that is no database user of the ERP is refused as the edit is left.
void TF_Entidade2_Funcionario::dbeUserNameExit(TComponent*) {
  // An empty query is still checked while inserting, because a new row can already carry a name.
  if (!qryFuncionario->Active() || (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert)) return;
  const std::string nome = Trim(qryFuncionario->FieldByName("USERNAME")->AsString());
  // A profile without a database user is accepted.
  if (nome.empty()) return;
  auto q = ConsultaCadastro(std::string(kUsuarios) + "AND U.NAME = :NOME");
  q->ParamByName("NOME")->SetAsString(nome);
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Este usuário não está criado no banco de dados, verifique!", mtWarning, {mbOK});
    FocaControle(dbeUserName);
    // The user has already been told, so the silent abort exception is used: it stops the action
    // that was leaving the edit without a second message.
    throw EAbort();
  }
}

// ---- Copy of another employee's data ----------------------------------------------------------

void TF_Entidade2_Funcionario::btnFuncionarioClick(TComponent*) {
  if (!btnFuncionario->Enabled()) return;
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText("SELECT NOME \"Nome\", CODIGO_FUNCIONARIO \"Código\" FROM KORVA_RH.FUNCIONARIO "
                   "WHERE NOME LIKE :wordsearch ORDER BY NOME");
  // Column 2 of the search is the employee's code, which the copy needs. The name is shown for
  // choosing only.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant valor = F_PesquisaGlobal->Open();
  if (valor.IsNull()) return;
  edtFuncionario->SetText(VarToStr(valor));
  // Setting the text from code does not leave the edit, so the name beside it is refreshed by
  // calling the exit handler.
  edtFuncionarioExit(edtFuncionario);
}

void TF_Entidade2_Funcionario::edtFuncionarioExit(TComponent*) {
  const std::string texto = Trim(edtFuncionario->Text());
  // An empty edit leaves the previous caption in place.
  if (texto.empty()) return;
  lblFuncionario->SetCaption(
      VarToStr(PegaValorCampo("KORVA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "", texto)));
}

// Copying another employee's data copies a profile: only a user who may
// change profiles may run it. The copy is written in the master's
// transaction, not committed on its own.
void TF_Entidade2_Funcionario::btnExecutarCopiaClick(TComponent*) {
  if (!btnExecutarCopia->Enabled()) return;
  if (!pode_perfil_) {
    MessageDlg("Usuário sem permissão para copiar as permissões de outro funcionário!", mtWarning, {mbOK});
    return;
  }
  const std::string origem = Trim(edtFuncionario->Text());
  // Letting through digits alone keeps signs, blanks and letters away from the conversion below.
  // Without a code for the current employee there is no target, and the click does nothing.
  if (origem.empty() || origem.find_first_not_of("0123456789") != std::string::npos ||
      CodigoFuncionario().IsNull())
    return;
  auto copia = ConsultaCadastro(
      "BEGIN KORVA_RH.PKG_FUNCIONARIO.copiar_dados_funcionario(:p_funcionario_origem, :p_funcionario_destino); END;");
  copia->ParamByName("p_funcionario_origem")->SetValue(Variant(static_cast<double>(std::stoll(origem))));
  copia->ParamByName("p_funcionario_destino")->SetValue(CodigoFuncionario());
  copia->ExecSQL();
  // The procedure wrote to the database behind the query's back, so the row is read again to show
  // the copied values.
  qryFuncionario->Close();
  qryFuncionario->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  qryFuncionario->Open();
  // The boxes now show the copied flags, so enabling and visibility are worked out anew.
  RegrasPerfil(true);
}
