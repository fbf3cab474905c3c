// The check-box preferences of a user per form: GravaPreferenciaUsuario keeps
// the states of the boxes inside a group as INI text in
// KORVA.PREFERENCIA_USUARIO, LePreferenciaUsuario brings them back through a
// file in the user's private temporary folder, removed after use. The form
// name must be a plain name (no path separators, no ".."), so the file can
// never land outside that folder.
// Commits nothing: the stored row belongs to the host's transaction.
#include <functional>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/db_query.h"
#include "core/dbhelpers/ini_text.h"
#include "platform/rtl/private_folder.h"
#include "core/dbhelpers/text_routines.h"
#include "platform/forms/edit_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"

using namespace dbhelpers;

namespace {

void CheckFormName(const std::string& Formulario) {
  if (Formulario.find_first_of("/\\") != std::string::npos ||
      Formulario.find("..") != std::string::npos || Formulario.find('\0') != std::string::npos) {
    throw Exception("Nome de formulário inválido: '" + Formulario + "'");
  }
}

// Every check box inside `group` at any depth, in child order.
void ForEachCheckBox(TWinControl* group, const std::function<void(TCheckBox*)>& fn) {
  for (int i = 0; i < group->ControlCount(); ++i) {
    TControl* child = group->Controls(i);
    if (auto* box = dynamic_cast<TCheckBox*>(child)) {
      fn(box);
    } else if (auto* win = dynamic_cast<TWinControl*>(child); win != nullptr && win->ControlCount() > 0) {
      ForEachCheckBox(win, fn);
    }
  }
}

// The stored text is 8-bit (Latin-1); our strings are UTF-8.
std::string ToLatin1(const std::string& text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t cp = utf8::Next(text, pos);
    out += cp <= 0xFF ? static_cast<char>(cp) : '?';
  }
  return out;
}

std::string FromLatin1(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) utf8::Append(out, b);
  return out;
}

}  // namespace

void GravaPreferenciaUsuario(const std::string& Formulario, TWinControl* Grupo) {
  CheckFormName(Formulario);
  IniText ini;
  if (Grupo != nullptr) {
    ForEachCheckBox(Grupo, [&](TCheckBox* box) {
      ini.WriteString(box->Name(), "Checked", box->Checked() ? "True" : "False");
    });
  }
  auto query = HelperQuery({"BEGIN ",
                            "  UPDATE KORVA.PREFERENCIA_USUARIO ",
                            "     SET PREFERENCIA = :PREFERENCIA ",
                            "   WHERE USERNAME = USER ",
                            "     AND FORM = :FORM; ",
                            " IF SQL%NOTFOUND THEN ",
                            "   INSERT INTO KORVA.PREFERENCIA_USUARIO ( ",
                            "     ID_PREFERENCIA_USUARIO, ",
                            "     USERNAME, ",
                            "     FORM, ",
                            "     PREFERENCIA) ",
                            "   VALUES ( ",
                            "     KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
                            "     USER, ",
                            "     :FORM, ",
                            "     :PREFERENCIA ",
                            "   ); ",
                            " END IF; ",
                            "END; "});
  query->ParamByName("FORM")->SetAsString(Formulario);
  query->ParamByName("PREFERENCIA")->SetAsBlob(ToLatin1(ini.Text()));
  query->ExecSQL();
}

void LePreferenciaUsuario(const std::string& Formulario, TWinControl* Grupo) {
  CheckFormName(Formulario);
  std::string stored;
  {
    auto query = HelperQuery({"SELECT P.PREFERENCIA ",
                              "  FROM KORVA.PREFERENCIA_USUARIO P ",
                              " WHERE P.USERNAME = USER ",
                              "   AND P.FORM = :FORM "});
    query->ParamByName("FORM")->SetAsString(Formulario);
    query->Open();
    if (!query->IsEmpty()) {
      TField* field = query->FieldByName("PREFERENCIA");
      if (!field->IsNull()) stored = field->AsBlob();
    }
  }
  // Through a file of the user's own folder, which no other user can block or
  // read; it is removed once read, also when reading fails.
  const UserPrivateFolder folder;
  const std::string name = Formulario + ".INI";
  struct RemoveAfterUse {
    const UserPrivateFolder& folder;
    const std::string& name;
    ~RemoveAfterUse() { folder.Remove(name); }
  } remove_after_use{folder, name};
  folder.WriteNew(name, stored);
  const IniText ini(FromLatin1(folder.Read(name)));
  if (Grupo == nullptr) return;
  ForEachCheckBox(Grupo, [&](TCheckBox* box) {
    try {
      const std::string text =
          ini.ReadString(box->Name(), "Checked", box->Checked() ? "True" : "False");
      box->SetChecked(Variant(text).AsBoolean());
    } catch (const Exception&) {
      // A box whose stored value does not read keeps its state; the walk goes on.
    }
  });
}
