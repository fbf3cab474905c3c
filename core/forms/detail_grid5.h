// `TF_DetailGrid5`: the second-generation base of the modal edit forms: the
// entry operations, rights, read-only pass, save protocol with OnCommit, the
// translated question on closing, Enter navigation and the re-ordering of a
// grid by its column title. The controls bound to the caller's query and its
// update statements belong to the descendant; the caller's query is used,
// never replaced. Novo and Grava are plain methods here, called directly.
#pragma once

#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "platform/forms/menus.h"
#include "platform/forms/translation.h"

class TColumn;
class TQuery;

class TF_DetailGrid5 : public TForm {
 public:
  explicit TF_DetailGrid5(TComponent* owner);

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_Novo;
  TPanel* Template_Separator1;
  TSpeedButton* B_Grava;
  TPanel* Template_Separator2;
  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Grava1;
  TMenuItem* N1;
  TMenuItem* Sair1;
  // For the detail grids of descendants; no handlers here.
  TPopupMenu* PopupMenu2;
  TMenuItem* Adiciona1;
  TMenuItem* Modifica1;
  TMenuItem* Exclui1;
  TsiLang* siLang_F_DetailGrid5;

  TQuery* MainTable = nullptr;
  TWinControl* FirstTabField = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  TRotinaTransacao OnCommit = RotinaTransacaoVazia;
  TRotinaTransacao OnCancel = RotinaTransacaoVazia;  // kept, never called

  // Entry operations: each returns when the modal form closes.
  void NovoRegistro(TQuery*& MTable);
  void AlteraRegistro(TQuery*& MTable);
  // Asks IDS_0 when Pergunta, else takes Retorno as the answer.
  void ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno);
  void ConsultaRegistro(TQuery*& MTable);

  void Novo();
  void Grava();
  void Altera();
  void Cancela();
  void ExecutaOnExit();

  virtual void FormCreate(TComponent* Sender);
  virtual void FormShow(TComponent* Sender);
  virtual void FormActivate(TComponent* Sender);
  virtual void FormClose(TComponent* Sender, TCloseAction& Action);
  virtual void FormKeyPress(TComponent* Sender, char32_t& Key);
  virtual void B_NovoClick(TComponent* Sender);
  virtual void B_GravaClick(TComponent* Sender);
  virtual void B_SairClick(TComponent* Sender);
  virtual void Novo1Click(TComponent* Sender);
  virtual void Grava1Click(TComponent* Sender);
  virtual void Sair1Click(TComponent* Sender);
  // Bound by descendants to a grid's title click: orders its query by the column.
  virtual void CliqueTitulo(TColumn* Column);

  // For tests and descendants that inspect the pass.
  int SavedCount() const { return SavedObjectsCount; }
  bool ReadOnlyPassDue() const { return SaveObjectsNow; }

 private:
  void LeDireitosFormulario();
  void MostraModal();

  TSavedObjects SavedObjects;
  int SavedObjectsCount = 0;
  bool SaveObjectsNow = false;
};
