// `TF_Entidade2_Funcionario`: the employee kind form. It edits one row of
// KORVA_RH.FUNCIONARIO of TIPO 'PR' (one per company and admission of the
// party): the employment, personal, document and payroll data, the dismissal
// data (shown only), and the per-user permission profile of the row's
// database user. Opened by the entity master for the kind "Funcionario", or
// from the per-company list of the party's employments; each post is a unit
// inside the master's transaction, the save adds the kind relation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/datetime.h"
#include "registry/entities/kind_form_base.h"
#include "registry/entities/mestre_entidade.h"

class TArquivosTemporarios;
class TF_Entidade2_Detalhe_Funcionario_Empresa;

// The experience contract of an admission: at most 90 days with its
// extension. `prorrogacao` empty: not typed yet (90 less the first period).
struct TExperiencia {
  TDateTime inicio = 0, final = 0;
  int dias_prorrogacao = 0;
  std::optional<TDateTime> inicio_prorrogacao, final_prorrogacao;
};
TExperiencia CalculaExperiencia(TDateTime admissao, int primeiro_periodo, std::optional<int> prorrogacao);

class TF_Entidade2_Funcionario : public TF_Entidade2_FormularioTipo {
 public:
  TF_Entidade2_Funcionario(TComponent* owner, TMestreEntidade* master);
  ~TF_Entidade2_Funcionario() override;

  TQuery* qryFuncionario = nullptr;
  TDataSource* dsFuncionario = nullptr;
  TQuery* qryFuncEmpresa = nullptr;
  TDataSource* dsFuncEmpresa = nullptr;
  TQuery* qryFuncSubordinado = nullptr;
  TDataSource* dsFuncSubordinado = nullptr;
  TQuery* qryFuncObjCusto = nullptr;
  TDataSource* dsFuncObjCusto = nullptr;
  TQuery* qryFuncDependente = nullptr;
  TDataSource* dsFuncDependente = nullptr;
  TQuery* Q_Arquivo = nullptr;
  TDataSource* DS_Arquivo = nullptr;
  TQuery* Q_RegistroDemissoes = nullptr;
  TDataSource* dsRegistroDemissoes = nullptr;
  TQuery* qryTipoDeficiencia = nullptr;
  TQuery* qryParametroFolha = nullptr;

  TSpeedButton* B_Retornar = nullptr;
  TTabSheet* tsGeral = nullptr;
  TTabSheet* tsDocumentos = nullptr;
  TTabSheet* tbsManutencaoInd = nullptr;
  TTabSheet* tsEmpresaPermitida = nullptr;
  TTabSheet* tsSubordinados = nullptr;
  TTabSheet* tsObjCusto = nullptr;
  TTabSheet* tbsFolhaPagamento = nullptr;
  TTabSheet* tbsPermissoes = nullptr;
  // The payroll pages.
  TPageControl* PageControl3 = nullptr;
  TTabSheet* TabSheet8 = nullptr;  // "Identificação"
  TTabSheet* TabSheet2 = nullptr;  // "Admissão"
  TTabSheet* TabSheet5 = nullptr;  // "Dependentes"
  TTabSheet* TabSheet6 = nullptr;  // "Cálculo"
  TTabSheet* TabSheet7 = nullptr;  // "Demissão"
  TTabSheet* TabSheetArquivosDigitais = nullptr;
  // The permission pages.
  TPageControl* PageControl2 = nullptr;
  TTabSheet* TabSheet9 = nullptr;  // "Folha Pagamento", never shown

  // "Geral".
  TDBEdit* dbeEmpresa = nullptr;
  TSpeedButton* sbPesquisaEmpresa = nullptr;
  TDBEdit* dbeObjCusto = nullptr;
  TDBEdit* dbeUserName = nullptr;
  TSpeedButton* sbPesquisaUserName = nullptr;
  TDBEdit* DBEdit2 = nullptr;   // NUMERO_CONTA
  TDBEdit* DBEdit56 = nullptr;  // REFERENCIA_NUMERICA
  TSpeedButton* SpeedButton2 = nullptr;
  TDBRadioGroup* dbrgSituacao = nullptr;
  TImage* DBImage1 = nullptr;
  TOpenDialog* Assiantura = nullptr;
  // "Documentos".
  TDBEdit* dbePisPasep = nullptr;
  TImage* Foto = nullptr;
  TOpenDialog* LogoFoto = nullptr;
  // Lists.
  TDBGrid* dbgFuncEmpresa = nullptr;
  TSpeedButton* sbAddEmpresa = nullptr;
  TSpeedButton* sbExcEmpresa = nullptr;
  TDBGrid* dbgSubordinado = nullptr;
  TSpeedButton* sbAddSubordinado = nullptr;
  TSpeedButton* sbExcSubordinado = nullptr;
  TDBGrid* cxGrid1 = nullptr;  // cost objects
  TSpeedButton* b_SelecionarTodos = nullptr;
  TSpeedButton* b_DesmarcarTodos = nullptr;
  TSpeedButton* b_InverterSelecao = nullptr;
  // Payroll.
  TDBEdit* DBEdit14 = nullptr;  // CODIGO_FPAS
  TSpeedButton* btnFPas = nullptr;
  TDBEdit* DBEdit16 = nullptr;  // SALARIO_CONTRATUAL
  TDBCheckBox* chkInsalubridade = nullptr;
  TDBEdit* DBPossuiInsalubridade = nullptr;
  TLabel* lblPercentualInsalubridade = nullptr;
  TDBGrid* DBGrid1 = nullptr;  // dependants
  TSpeedButton* SpeedButton21 = nullptr;
  TSpeedButton* SpeedButton23 = nullptr;
  TSpeedButton* SpeedButton22 = nullptr;
  TDBGrid* DBGrid2 = nullptr;  // digital files
  TSpeedButton* B_AdicionaArquivo = nullptr;
  TSpeedButton* B_ExcluiArquivo = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSpeedButton* sbReadimitirFuncionario = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;  // "Exibir Detalhes"
  TDBGrid* cxGrid2 = nullptr;            // other admissions
  // Copy panel.
  TEdit* edtFuncionario = nullptr;
  TSpeedButton* btnFuncionario = nullptr;
  TLabel* lblFuncionario = nullptr;
  TSpeedButton* btnExecutarCopia = nullptr;
  // Permissions.
  TDBRadioGroup* RB_Aprova_Pedido = nullptr;
  TDBRadioGroup* RB_Aprova_Pedido_AGR = nullptr;
  TDBRadioGroup* rgModoComissao = nullptr;
  TLabel* lblModoComissao = nullptr;
  TDBRadioGroup* rgAprovacaoModo = nullptr;
  TLabel* lblAprovacaoModo = nullptr;
  TDBRadioGroup* rgLiberacaoModo = nullptr;
  TLabel* lblLiberacaoModo = nullptr;
  TDBRadioGroup* rgAprovacaoOrcamento = nullptr;
  TLabel* lblAprovacaoOrcamento = nullptr;
  TCheckBox* CheckBox1 = nullptr;  // "Pagamento Orçamento", unbound
  TPanel* pnlLeitorBalanca = nullptr;
  TDBCheckBox* ckbPermiteAlterarRomaneioIntegrado = nullptr;

  // Opens the party's row(s) (company and registration 0: any) and the lists
  // of the first one.
  void AbreQuery(double id_entidade, double codigo_re, double codigo_empresa);
  void AtualizaParametros();
  void AtualizaComponente(bool ativa);
  // The save; true when saved, raises otherwise (EAbort after a check's
  // message).
  bool GravaFuncionario();
  void AtualizaGridEmpresa(int CSeq);
  void AtualizaGridSubordinados(int CSeq);
  void AtualizaGridDependente(int CSeq);
  // The check box of the profile's column `coluna` (nullptr: none).
  TDBCheckBox* CaixaPerfil(const std::string& coluna) const;
  bool VisaoDemissao() const { return B_Retornar->Visible(); }

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void B_GravaClick(TComponent* Sender);
  void B_RetornarClick(TComponent* Sender);
  void PageControl1Change(TComponent* Sender);
  void PageControl3Change(TComponent* Sender);
  void dsFuncionarioDataChange(TDataSource* Sender, TField* Field);
  void dbeEmpresaExit(TComponent* Sender);
  void dbeObjCustoExit(TComponent* Sender);
  void dbeUserNameExit(TComponent* Sender);
  void sbPesquisaUserNameClick(TComponent* Sender);
  void dbePisPasepExit(TComponent* Sender);
  void SpeedButton2Click(TComponent* Sender);
  void DBImage1DblClick(TComponent* Sender);
  void FotoDblClick(TComponent* Sender);
  void sbAddEmpresaClick(TComponent* Sender);
  void sbExcEmpresaClick(TComponent* Sender);
  void sbAddSubordinadoClick(TComponent* Sender);
  void sbExcSubordinadoClick(TComponent* Sender);
  void PermitidoClick(TComponent* Sender);
  void b_SelecionarTodosClick(TComponent* Sender);
  void b_DesmarcarTodosClick(TComponent* Sender);
  void b_InverterSelecaoClick(TComponent* Sender);
  void SpeedButton21Click(TComponent* Sender);
  void SpeedButton23Click(TComponent* Sender);
  void SpeedButton22Click(TComponent* Sender);
  void B_AdicionaArquivoClick(TComponent* Sender);
  void B_ExcluiArquivoClick(TComponent* Sender);
  void DBGrid2CellClick(TComponent* Sender);
  void sbReadimitirFuncionarioClick(TComponent* Sender);
  void SpeedButton1Click(TComponent* Sender);
  void edtFuncionarioExit(TComponent* Sender);
  void btnFuncionarioClick(TComponent* Sender);
  void btnExecutarCopiaClick(TComponent* Sender);
  void DateEdit1Enter(TComponent* Sender);
  void DateEdit1Exit(TComponent* Sender);
  void PrimeiroPeriodoExit(TComponent* Sender);
  void ProrrogacaoExit(TComponent* Sender);
  void CheckBox1Click(TComponent* Sender);
  void PerfilClick(const std::string& coluna);

 private:
  // A coded field with its search and the description its exit refreshes.
  struct TCodigo {
    const char* edit;
    const char* botao;
    const char* campo;
    const char* pesquisa;   // the search's SELECT (":wordsearch" when a word is offered)
    int resultado;
    const char* descricao;  // description column ("" none)
    const char* tabela;     // looked up in
    const char* coluna;     // the description's column there
    const char* chave;      // the key column there
  };
  static const TCodigo kCodigos[];

  void CriaDados();
  void CriaListas();
  void CriaControles();
  void CriaGeral();
  void CriaListasControles();
  void CriaFolha();
  void CriaPermissoes();
  void LigaEventos();
  void LigaPermissoes();
  void qryFuncionarioAfterInsert();
  void qryFuncionarioBeforePost();
  void VerificaRegistro();
  void VerificaContaContabil();
  void Pesquisa(const TCodigo& c);
  void SaiCodigo(const TCodigo& c);
  // The company's payroll FPAS (code and description; null when none).
  std::pair<Variant, Variant> FpasDaEmpresa();
  // The next registration number of the company `empresa`, read under the
  // table's exclusive lock ('R' numbering).
  Variant ProximoRegistro(const Variant& empresa);
  std::string ModoRegistro() const;
  void Legenda();
  bool Preambulo();
  void GaranteLinha();
  void AbreArquivos();
  void AbreRegistroDemissoes();
  void Dependente(bool novo);
  void HabilitaPorEstado();
  void HabilitaExclusoes();
  void RegrasPerfil(bool ao_mostrar);
  void MostraModos();
  void CalculaDatasExperiencia();
  void AlternaObjetoCusto(const Variant& objeto, bool permitido);
  void MarcaObjetos(int modo);
  void CarregaFoto();
  TArquivosTemporarios& Temporarios();
  Variant CodigoFuncionario() const;
  TF_Entidade2_Detalhe_Funcionario_Empresa* Lista() const;
  bool FolhaPagamento() const;

  bool pode_perfil_ = false;   // the session user may change profiles
  bool marcando_ = false;      // the cost objects are switched in bulk
  bool aplicando_ = false;     // the form itself writes the row (no rule follows)
  bool tinha_registros_ = false;
  Variant admissao_ao_entrar_;  // DATA_ADMISSAO when its edit gained focus
  std::unique_ptr<TArquivosTemporarios> temporarios_;
};

extern TF_Entidade2_Funcionario* F_Entidade2_Funcionario;
