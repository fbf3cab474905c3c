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

class TF_DetailGrid5 : public TForm, public TDetailGridComum {
 public:
  explicit TF_DetailGrid5(TComponent* owner);
  // Toolbar, menus, query, rights and the read-only pass: TDetailGridComum.

  TPanel* Template_Separator1;
  TPanel* Template_Separator2;
  TsiLang* siLang_F_DetailGrid5;

  // Entry operations: each returns when the modal form closes.
  void NovoRegistro(TQuery*& MTable);
  void AlteraRegistro(TQuery*& MTable);
  // Asks IDS_0 when Pergunta, else takes Retorno as the answer.
  void ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno);
  void ConsultaRegistro(TQuery*& MTable);

  void Novo();
  void Grava();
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
};
