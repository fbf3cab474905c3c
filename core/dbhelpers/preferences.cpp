// The check-box preferences of a user per form: GravaPreferenciaUsuario keeps
// the states of the boxes inside a group as INI text in
// KORVA.PREFERENCIA_USUARIO, LePreferenciaUsuario brings them back through a
// file in the temporary folder. The form name must be a plain name (no path
// separators, no ".."), so the file can never land outside that folder.
// Commits nothing: the stored row belongs to the host's transaction.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/db_query.h"
#include "core/dbhelpers/ini_text.h"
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

// Replaces the file at `path` with `bytes`. The old entry is removed first and
// the new one created exclusively, so a planted link is never followed.
void WriteNewFile(const std::string& path, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw EFOpenError("Não foi possível criar o arquivo " + path);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw EFOpenError("Não foi possível gravar o arquivo " + path);
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw EFOpenError("Não foi possível gravar o arquivo " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Não foi possível abrir o arquivo " + path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  // The file stays in the temporary folder afterwards, as the system leaves it.
  const std::string path = PastaTemporaria() + Formulario + ".INI";
  WriteNewFile(path, stored);
  const IniText ini(FromLatin1(ReadFile(path)));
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
