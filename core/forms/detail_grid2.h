// `TF_DetailGrid2`: the first-generation base of the modal edit forms. It
// owns the entry operations (NovoRegistro, AlteraRegistro, ExcluiRegistro,
// ConsultaRegistro), the rights, the read-only pass and its restore, the save
// protocol with OnCommit, the question on closing and Enter navigation. The
// controls bound to the caller's query, and the query's update statements,
// belong to the descendant; the caller's query is used, never replaced.
#pragma once

#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "platform/forms/menus.h"
#include "platform/forms/translation.h"

class TQuery;

class TF_DetailGrid2 : public TForm, public TDetailGridComum {
 public:
  explicit TF_DetailGrid2(TComponent* owner);
  // Toolbar, menus, query, rights and the read-only pass: TDetailGridComum.

  TsiLang* siLang_F_DetailGrid2;

  // Entry operations: each returns when the modal form closes.
  void NovoRegistro(TQuery*& MTable);
  void AlteraRegistro(TQuery*& MTable);
  void ExcluiRegistro(TQuery*& MTable);
  void ConsultaRegistro(TQuery*& MTable);

  virtual void Novo();
  virtual void Grava();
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
};
