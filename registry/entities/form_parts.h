// The pieces the registry's forms are built from: their queries on
// "Data_Base", their controls (plain and data-aware) and the close question
// of a form with a pending edit.
#pragma once

#include <functional>
#include <string>

#include "core/forms/detail_grid_common.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/rtl/exceptions.h"

inline TQuery* NovaQuery(TComponent* owner, const std::string& name, const std::string& sql) {
  auto* q = new TQuery(owner);
  q->SetName(name);
  q->SetDatabaseName("Data_Base");
  if (!sql.empty()) q->SQL().Add(sql);
  return q;
}

template <class T>
T* NovoControle(TComponent* owner, TWinControl* parent, const std::string& name,
                const std::string& caption = {}) {
  T* c = NewChild<T>(owner, parent, name);
  if (!caption.empty()) c->SetCaption(caption);
  return c;
}

template <class T>
T* NovoControleDados(TComponent* owner, TWinControl* parent, const std::string& name, TDataSource* ds,
                     const std::string& field) {
  T* c = NewChild<T>(owner, parent, name);
  c->SetDataSource(ds);
  c->SetDataField(field);
  return c;
}

// Yes saves (the form stays when the save was refused), No drops the pending
// edit, Cancel stays.
inline void PerguntaAoFechar(TDataSet* q, bool& CanClose, const std::function<bool()>& grava) {
  if (!EmEdicao(q)) return;
  switch (Application()->MessageBox("Deseja gravar os dados?", "Mensagem", MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES:
      try {
        grava();
      } catch (const EAbort&) {
        CanClose = false;
      }
      break;
    case IDNO: q->Cancel(); break;
    default: CanClose = false; break;
  }
}
