// Tabs of the customer form that list rows of the customer and edit them in
// dialogs: "Família/Grupo" and "Dependentes" (cliente_familia.cpp),
// "Informações" and "Ocorrências" (cliente_ocorrencias.cpp), and the
// attachments the "&Anexar Arquivo" button opens (cliente_arquivos.cpp).
// Each tab builds its controls into the form's tab sheet (found by name) and
// keeps its queries; its dialogs write inside the entity master's
// transaction as units of work, and each list is read again once a dialog's
// row is written.
//
// The customer form creates `TClienteAbas` once its pages exist and calls
// Abre() from its show step, after its own enabling of the controls.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/dbhelpers/document_files.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"

class TOpenDialog;
class TF_Entidade2_Cliente;
class TF_Entidade2_Cliente_Dependente;
class TF_DetailGrid2;
class TF_Entidade2_Cliente_Informacao;
class TClientePreferencias;
class TClientePreferenciasListas;
class TClienteInfoComerciais;
class TClienteCND;
class TClienteSuframa;
class TClienteRede;
class TClienteECF;
class TClienteBloqueios;
class TClienteCredito;

// What every tab knows of the customer form.
class TClienteAba {
 public:
  explicit TClienteAba(TF_Entidade2_Cliente* form) : form_(form) {}

 protected:
  // The customer's code (null before its first save).
  Variant CodigoCliente() const;
  // Saves a pending customer record first; false (after its message) when
  // that failed. The record is left in edit either way.
  bool GravaClienteAntes();
  // A button of `pai` at `left`, 90 wide, running `clique`.
  TSpeedButton* Botao(TWinControl* pai, const std::string& nome, const std::string& legenda, int left,
                      TNotifyEvent clique);
  // A read-only grid filling `pai` over `fonte`.
  TDBGrid* Grade(TWinControl* pai, const std::string& nome, TDataSource* fonte);
  TTabSheet* Aba(const std::string& nome) const;
  bool SomenteLeitura() const { return somente_leitura_; }

  TF_Entidade2_Cliente* form_;
  bool somente_leitura_ = false;
};

// "Família/Grupo": the product families and groups the customer is tied to.
class TClienteFamilia : public TClienteAba {
 public:
  explicit TClienteFamilia(TF_Entidade2_Cliente* form);

  TQuery* qryGrupoCliente;
  TDataSource* dsGrupoCliente;
  TDBGrid* dbgGrupoCliente;
  TSpeedButton* sbInsFamiliaGrupo;
  TSpeedButton* sbEditFamiliaGrupo;
  TSpeedButton* sbDelFamiliaGrupo;

  void Abre(bool somente_leitura);
  // Re-reads the list and places it on the tie; on the last row when gone.
  void AtualizaGridFamiliaGrupo(const Variant& CCliente, const Variant& CFamilia, const Variant& CGrupo);
  void sbInsFamiliaGrupoClick(TComponent* Sender);
  void sbEditFamiliaGrupoClick(TComponent* Sender);
  void sbDelFamiliaGrupoClick(TComponent* Sender);

 private:
  void dsGrupoClienteDataChange();
  void Reabre();
};

// "Dependentes": the customer's dependants, edited in their dialog.
class TClienteDependentes : public TClienteAba {
 public:
  explicit TClienteDependentes(TF_Entidade2_Cliente* form);

  TQuery* Q_Dependentes;
  TDataSource* DS_Dependentes;
  TDBGrid* DBGrid9;
  TSpeedButton* b_adiciona_dependente;
  TSpeedButton* b_modifica_dependente;
  TSpeedButton* b_exclui_dependente;
  TF_Entidade2_Cliente_Dependente* F_Entidade2_Cliente_Dependente;

  // Shown and opened only when the configuration controls dependants.
  void Abre(bool somente_leitura);
  void Reabre();
  void b_adiciona_dependenteClick(TComponent* Sender);
  void b_modifica_dependenteClick(TComponent* Sender);
  void b_exclui_dependenteClick(TComponent* Sender);
};

// "Informações": what each supplier of the customer tells about it.
class TClienteInformacoes : public TClienteAba {
 public:
  explicit TClienteInformacoes(TF_Entidade2_Cliente* form);

  TQuery* Q_Entidade2_Fornecedor;
  TDataSource* DS_Entidade2_Fornecedor;
  TQuery* Q_Entidade2_Informacao;
  TDataSource* DS_Entidade2_Informacao;
  TDBGrid* DBGrid11;
  TDBGrid* DBGrid12;
  TSpeedButton* B_Adiciona_Info_Especificas;
  TSpeedButton* B_modifica_Info_Especificas;
  TSpeedButton* B_Exclui_Info_Especificas;
  TF_Entidade2_Cliente_Informacao* F_Entidade2_Cliente_Informacao;

  // Shown and opened only when the configuration keeps suppliers' information.
  void Abre(bool somente_leitura);
  void B_Adiciona_Info_EspecificasClick(TComponent* Sender);
  void B_modifica_Info_EspecificasClick(TComponent* Sender);
  void B_Exclui_Info_EspecificasClick(TComponent* Sender);

 private:
  // Runs a base dialog operation on the list, then reads the suppliers again.
  void Opera(void (TF_DetailGrid2::*operacao)(TQuery*&));
  void AbreFornecedores();
  void AbreInformacoes();
  void Q_Entidade2_InformacaoBeforePost();
};

// "Ocorrências": the customer's occurrence history, one file each.
class TClienteOcorrencias : public TClienteAba {
 public:
  explicit TClienteOcorrencias(TF_Entidade2_Cliente* form);

  TQuery* Q_Ocorrencia;
  TDataSource* DS_Ocorrencia;
  TDBGrid* DBGrid8;
  TSpeedButton* SpeedButton14;  // Adiciona
  TSpeedButton* SpeedButton15;  // Modifica
  TSpeedButton* SpeedButton16;  // Exclui
  TSpeedButton* btnArquivo;     // Abrir Anexo
  TSpeedButton* SpeedButton20;  // Anexar Arquivo (personal-data page): the customer's attachments

  void Abre(bool somente_leitura);
  // The three buttons: add, change or delete the current occurrence.
  void SpeedButton14Click(TComponent* Sender);
  void btnArquivoClick(TComponent* Sender);
  void SpeedButton20Click(TComponent* Sender);
  // Re-reads the list, placed on the occurrence `sequencial` when given.
  void Reabre(const Variant& sequencial = Variant());

 private:
  void Q_OcorrenciaBeforePost();
  TArquivosTemporarios& Temporarios();
  std::unique_ptr<TArquivosTemporarios> temporarios_;
};

class TClienteSecoes;
class TClienteContatos;
class TClientePropriedades;
class TClienteAgentes;
class TClienteContabilidade;

class TClienteAbas : public TComponent {
 public:
  explicit TClienteAbas(TF_Entidade2_Cliente* form);
  ~TClienteAbas() override;

  void Abre(bool somente_leitura);

  std::unique_ptr<TClienteFamilia> familia;
  std::unique_ptr<TClienteDependentes> dependentes;
  std::unique_ptr<TClienteInformacoes> informacoes;
  std::unique_ptr<TClienteOcorrencias> ocorrencias;
  std::unique_ptr<TClientePreferencias> preferencias;  // cliente_preferencias.h
  std::unique_ptr<TClientePreferenciasListas> preferenciasListas;
  // The commercial pages (cliente_comercial_abas.h).
  std::unique_ptr<TClienteInfoComerciais> infoComerciais;
  std::unique_ptr<TClienteCND> cnd;
  std::unique_ptr<TClienteSuframa> suframa;
  std::unique_ptr<TClienteRede> rede;
  std::unique_ptr<TClienteECF> ecf;
  std::unique_ptr<TClienteBloqueios> bloqueios;
  std::unique_ptr<TClienteSecoes> secoes;
  std::unique_ptr<TClienteContatos> contatos;
  std::unique_ptr<TClientePropriedades> propriedades;
  std::unique_ptr<TClienteCredito> credito;
  std::unique_ptr<TClienteAgentes> agentes;
  std::unique_ptr<TClienteContabilidade> contabilidade;
};

// Writes a stored file of the customer for the user into `temporarios`
// (the stored name only as a label) and hands a document to the desktop's
// opener; any other file is kept there for the user, not opened, and the
// user is told where.
void MostraArquivoCliente(TArquivosTemporarios& temporarios, const std::string& prefixo, const std::string& nome,
                          const std::string& bytes);

// A row of a dialog: its label, then the controls the caller puts in it.
TRowPanel* LinhaDialogo(TForm* form, const std::string& nome, const std::string& rotulo);

// A coded field of a detail form: its edit, its look-up button and its
// description.
struct TCampoCodigo {
  TDBEdit* edit = nullptr;
  TSpeedButton* botao = nullptr;
  TDBText* descricao = nullptr;
};

// A row of `pai` for a coded field: its label, the code's edit (80 wide), the
// look-up button and the description (`largura` wide); the caller gives them
// their events.
TCampoCodigo LinhaCodigo(TForm* form, TWinControl* pai, TDataSource* fonte, const std::string& rotulo,
                         const std::string& edit, const std::string& campo, const std::string& botao,
                         const std::string& texto, const std::string& campo_descricao, int largura);

// Stores the file the user picks in `dialogo` through `update` (an UPDATE
// with :NOME and :BYTES, its key bound by the caller), at once, as a unit of
// work, and returns the file's name without folder ("" when none was
// picked). A file that cannot be read is refused with its message: nullopt,
// nothing written.
std::optional<std::string> GravaArquivoEscolhido(TOpenDialog* dialogo, TQuery& update);

// Shows the customer's attachments ("Anexos") modally.
void MostraAnexosCliente(const Variant& codigo_cliente);
