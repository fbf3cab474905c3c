// `TF_Login_Confirmacao`: confirms a user by a second login to the database,
// through its own connection (Database_Login) built from the library's one,
// and answers whether that user may take returns from customers on loading
// lists. The password lives only in the Senha edit and, for the duration of
// the connection attempt, in Database_Login's parameters; it is never logged,
// shown or changed in case. Who may block or unblock a party is the caller's call.
#pragma once

#include <string>

#include "core/forms/filter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/forms/menus.h"

class TF_Login_Confirmacao : public TFilter {
 public:
  explicit TF_Login_Confirmacao(TComponent* owner);
  ~TF_Login_Confirmacao() override;

  TImage* Image1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TEdit* Usuario;
  TEdit* Senha;
  TPopupMenu* PopupMenu1;
  TMenuItem* Ok1;
  TMenuItem* Cancel1;
  TQuery* Query1;
  TDatabase* Database_Login;

  bool conectou = false;     // the last confirmation succeeded
  std::string current_user;  // the confirmed user name

  // True exactly when KORVA_RH.FUNCIONARIO marks the typed user with 1;
  // a query failure reaches the caller.
  bool permiteClienteDevRomaneio();

  void B_OKClick(TComponent* sender) override;
  void B_CancelaClick(TComponent* sender) override;
  void FormKeyPress(TComponent* sender, char32_t& key) override;
  virtual void FormActivate(TComponent* sender);
  virtual void FormShow(TComponent* sender);
  virtual void FormClose(TComponent* sender, TCloseAction& action);
  virtual void UsuarioExit(TComponent* sender);
  virtual void UsuarioKeyPress(TComponent* sender, char32_t& key);
  virtual void SenhaKeyPress(TComponent* sender, char32_t& key);
  virtual void Cancel1Click(TComponent* sender);

 private:
  // Connects Database_Login as the typed user; false on any failure. The
  // password leaves Database_Login's parameters before this returns.
  bool ConnectAsTypedUser();
  void ForgetPassword();
  void ClearPasswordText();
};
