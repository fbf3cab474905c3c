// `TDataModule_Library`: the library's connection component `Database1`
// (alias "Data_Base"), the translation dispatcher every form follows, and the
// grid-texts localizer; plus `LeParametrosConexao`, which reads and consumes
// the host's hand-over rows. Binding to the host is DBSync's job; the role
// password is read by role_password.h and never kept here.
#pragma once

#include <string>

#include "platform/db/database.h"
#include "platform/forms/localizer.h"
#include "platform/forms/translation.h"
#include "platform/rtl/component.h"

class TDataModule_Library : public TComponent {
 public:
  // Must be created while the library's session is current: Database1
  // registers "Data_Base" there. Runs DataModuleCreate.
  explicit TDataModule_Library(TComponent* owner);

  TsiLangDispatcher* siLangDispatcher_Main;
  TDatabase* Database1;
  TcxLocalizer* cxLocalizer;

  // The after-connect handler of Database1: runs only when Database1 opens a
  // connection of its own (binding to the host's handle never runs it).
  void Database1AfterConnect(TComponent* Sender);
  // Loads "traducaodevexpress.ini" beside the host's executable, if present.
  void DataModuleCreate(TComponent* Sender);
  // Makes `codigo_empresa` the session company of the database session.
  void SetEmpresa(double codigo_empresa);
};

// The hand-over parameters "NAME=VALUE", each line ended by CR LF, in n_value
// order; the rows read are deleted in the same session.
std::string LeParametrosConexao();

// The after-connect statements' bind value: "DEFAULT COMPANY" of `database`'s
// parameters, 1 when missing or not a number.
double EmpresaPadrao(TDatabase& database);
