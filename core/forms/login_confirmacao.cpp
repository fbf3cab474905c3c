// The login confirmation dialog: its layout, the second login through
// Database_Login, and the returns permission of the confirmed user. The
// password's path is kept short: Senha's text, one local copy, the PASSWORD
// line of Database_Login while it connects; each is wiped once used.
#include "core/forms/login_confirmacao.h"

#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Overwrites a string that held a password before it is released.
void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = '\0';
  s.clear();
}


}  // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(TComponent* owner) : TFilter(owner) {
  SetName("F_Login_Confirmacao");
  SetCaption("Login");  // border icons: system menu only

  Image1 = NewChild<TImage>(this, this, "Image1");
  Label1 = NewChild<TLabel>(this, this, "Label1");
  Label1->SetCaption("Digite o nome do usuário e a senha");
  // Each label right before its edit: the window lays them out in pairs.
  Label2 = NewChild<TLabel>(this, this, "Label2");
  Label2->SetCaption("Usuário");
  Usuario = NewChild<TEdit>(this, this, "Usuario");
  Usuario->SetCharCase(ecUpperCase);
  Usuario->OnExit = [this](TComponent* s) { UsuarioExit(s); };
  Usuario->OnKeyPress = [this](TComponent* s, char32_t& key) { UsuarioKeyPress(s, key); };
  Label2->SetFocusControl(Usuario);

  Label3 = NewChild<TLabel>(this, this, "Label3");
  Label3->SetCaption("Senha");
  Senha = NewChild<TEdit>(this, this, "Senha");
  // Deliberate fix: the password keeps the case it was typed in. Lower-casing
  // it made mixed-case passwords impossible to confirm and weakened them.
  Senha->SetCharCase(ecNormal);
  Senha->SetPasswordChar(U'*');
  Senha->OnKeyPress = [this](TComponent* s, char32_t& key) { SenhaKeyPress(s, key); };
  Label3->SetFocusControl(Senha);

  // Not attached to any control: Enter and Esc in the edits are handled by
  // their own key handlers, which a menu shortcut would otherwise take first.
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Ok1 = NewMenuItem(this, PopupMenu1->Items(), "Ok1", "Ok", VK_RETURN);
  Cancel1 = NewMenuItem(this, PopupMenu1->Items(), "Cancel1", "Cancel", VK_ESCAPE);
  Cancel1->OnClick = [this](TComponent* s) { Cancel1Click(s); };

  Query1 = new TQuery(this);
  Query1->SetName("Query1");
  Query1->SetDatabaseName("Data_Base");
  Query1->SQL().Add("SELECT /*PRG #4760*/ * FROM DUAL");

  Database_Login = new TDatabase(this);
  Database_Login->SetName("Database_Login");
  Database_Login->SetDatabaseName("Database_Senha");
  Database_Login->SetLoginPrompt(false);

  OnActivate = [this](TComponent* s) { FormActivate(s); };
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnClose = [this](TComponent* s, TCloseAction& action) { FormClose(s, action); };
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
  ForgetPassword();
  ClearPasswordText();
}

void TF_Login_Confirmacao::FormActivate(TComponent*) { Usuario->SetText(UsuarioAtual()); }

void TF_Login_Confirmacao::FormShow(TComponent*) { Query1->Open(); }

void TF_Login_Confirmacao::FormClose(TComponent*, TCloseAction&) {
  Database_Login->Close();
  ClearPasswordText();
}

void TF_Login_Confirmacao::FormKeyPress(TComponent*, char32_t&) {
  // The login's own keys are handled by its edits: no Enter navigation here.
}

void TF_Login_Confirmacao::UsuarioExit(TComponent*) {
  Usuario->SetText(AnsiUpperCase(Usuario->Text()));
}

void TF_Login_Confirmacao::UsuarioKeyPress(TComponent*, char32_t& key) {
  if (key == 0x1B) {
    key = 0;
    B_Cancela->Click();
  }
}

void TF_Login_Confirmacao::SenhaKeyPress(TComponent*, char32_t& key) {
  if (key == U'\r') {
    key = 0;
    B_OK->Click();
  } else if (key == 0x1B) {
    key = 0;
    B_Cancela->Click();
  }
}

void TF_Login_Confirmacao::Cancel1Click(TComponent* sender) { B_CancelaClick(sender); }

void TF_Login_Confirmacao::B_CancelaClick(TComponent* sender) {
  conectou = false;
  TFilter::B_CancelaClick(sender);
}

void TF_Login_Confirmacao::B_OKClick(TComponent* sender) {
  if (ConnectAsTypedUser()) {
    current_user = Usuario->Text();
    conectou = true;
    TFilter::B_OKClick(sender);
    return;
  }
  conectou = false;
  MessageDlg("Senha e usuário não combinam !", mtError, {mbOK});
  if (Senha->CanFocus() && Visible()) Senha->SetFocus();
}

bool TF_Login_Confirmacao::ConnectAsTypedUser() {
  struct PasswordGuard {
    TF_Login_Confirmacao* form;
    ~PasswordGuard() { form->ForgetPassword(); }
  } guard{this};
  // Without a user name the driver opens the file owner's session unchecked:
  // that is no confirmation of anybody.
  if (Trim(Usuario->Text()).empty()) return false;
  try {
    Query1->Open();
    Database_Login->Close();
    TDatabase* library = Query1->Database();
    TStringList& params = Database_Login->Params();
    params.Assign(library->Params());
    std::string server = library->Params().Values("SERVER NAME");
    params.SetValues("SERVER NAME", server);
    params.SetValues("USER NAME", Usuario->Text());
    std::string password = Senha->Text();
    params.SetValues("PASSWORD", password);
    Wipe(password);
    Database_Login->Open();
  } catch (const Exception&) {
    // any failure only ends the attempt; its text may not be shown
  } catch (const std::exception&) {
  }
  return Database_Login->Connected();
}

void TF_Login_Confirmacao::ForgetPassword() {
  TStringList& params = Database_Login->Params();
  for (int i = params.IndexOfName("PASSWORD"); i >= 0; i = params.IndexOfName("PASSWORD")) {
    std::string line(params[i].size(), '*');
    params.SetStrings(i, line);
    params.Delete(i);
  }
}

void TF_Login_Confirmacao::ClearPasswordText() {
  // Overwrite in place before emptying, so the typed text does not linger.
  std::string text = Senha->Text();
  if (text.empty()) return;
  Senha->SetText(std::string(text.size(), '*'));
  Wipe(text);
  Senha->Clear();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
  auto query = std::make_unique<TQuery>(nullptr);
  query->SetDatabaseName("Data_Base");
  query->SQL().Add("SELECT PERMITE_CLIENTE_DEV_ROMANEIO");
  query->SQL().Add("  FROM KORVA_RH.FUNCIONARIO");
  query->SQL().Add(" WHERE USERNAME = :USUARIO");
  query->ParamByName("USUARIO")->SetAsString(Usuario->Text());
  query->Open();
  if (query->IsEmpty()) return false;
  TField* field = query->FieldByName("PERMITE_CLIENTE_DEV_ROMANEIO");
  return !field->IsNull() && field->AsInteger() == 1;
}
