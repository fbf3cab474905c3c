// The error form: its components, the two branches of Translate and the copy
// of the technical information. Queries run on "Data_Base" in the library's
// session, also when a modeless form's event fails outside any export.
#include "core/error_form/f_erro.h"

#include <memory>

#include "core/error_form/processar_contabilizacao_inconsistencia.h"
#include "core/library/library_globals.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/forms/clipboard.h"
#include "platform/rtl/classes.h"

namespace {

// Runs one block on its own query over "Data_Base", freed after execution.
void RunBlock(const std::string& text) {
  auto query = std::make_unique<TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add(text);
  query->ExecSQL();
}

}  // namespace

// Builds the whole form in code: every control gets this form as its owner, and the handlers are
// lambdas that capture it, so they must not be called after the form is gone. The popup menu hangs
// on Memo1, which makes a right click on the message the way to the technical copy.
TF_Erro::TF_Erro(TComponent* owner) : TForm(owner) {
  SetName("F_Erro");
  SetBorderStyle(bsNone);
  SetCaption("Mensagem");
  SetPosition(poScreenCenter);

  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(this);
  Image1->SetAlign(alClient);

  SpeedButton1 = new TSpeedButton(this);
  SpeedButton1->SetName("SpeedButton1");
  SpeedButton1->SetParent(this);
  SpeedButton1->SetCaption("&OK");
  SpeedButton1->SetFlat(true);
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };

  Image2 = new TImage(this);
  Image2->SetName("Image2");
  Image2->SetParent(this);

  Memo1 = new TMemo(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(this);
  Memo1->SetReadOnly(true);

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Copiarinformaestcnicas1 = NewMenuItem(this, PopupMenu1->Items(), "Copiarinformaestcnicas1",
                                        "Copiar informações técnicas");
  Copiarinformaestcnicas1->OnClick = [this](TComponent* s) { Copiarinformaestcnicas1Click(s); };
  Fechar1 = NewMenuItem(this, PopupMenu1->Items(), "Fechar1", "Fechar", ShortCut(VK_RETURN, {}));
  // Shares the handler of the OK button, so Enter, the item's shortcut, closes the form just as a
  // click does.
  Fechar1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  Memo1->SetPopupMenu(PopupMenu1);
}

// Setting a modal result is what ends the ShowModal call waiting in TranslateMessage.
void TF_Erro::SpeedButton1Click(TComponent* Sender) { SetModalResult(mrOk); }

void TF_Erro::Translate(TComponent* Sender, Exception& E) {
  TLibraryScope scope;
  // Plain case-sensitive search: the mark may stand anywhere in the message, and its presence
  // alone selects the accounting branch.
  if (E.Message.find("CTB_ONLINE") == std::string::npos) {
    TranslateMessage(E);
  } else {
    ProcessAccountingInconsistencies();
  }
}

void TF_Erro::TranslateMessage(Exception& E) {
  // Kept before the query runs, so the raw text is already stored if the database cannot supply
  // its own wording.
  sMensagemTecnica = E.Message;
  {
    // The inner block frees the query before the modal form opens; nothing of it stays open while
    // the user reads the message.
    std::unique_ptr<TQuery> query(new TQuery(this));
    query->SetDatabaseName("Data_Base");
    query->SQL().Add("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual");
    query->ParamByName("1")->SetAsString(E.Message);
    query->Open();
    Memo1->SetText(query->FieldByName("mensagem")->AsString());
  }
  ShowModal();
}

// Records the inconsistencies first, because the list form only reads the table, then shows them
// and clears them. An exception from the recording block leaves at once, before there is anything
// to clean up.
void TF_Erro::ProcessAccountingInconsistencies() {
  RunBlock(std::string("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" +
           "END;");
  // Cleanup shared by the normal and the failing path. The null test covers a form that was never
  // created, and resetting the pointer keeps later code from reaching a released form.
  auto finish = [] {
    if (F_ProcessarContabilizacaoInconsistencia) {
      F_ProcessarContabilizacaoInconsistencia->Release();
      F_ProcessarContabilizacaoInconsistencia = nullptr;
    }
    RunBlock(std::string("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
             "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
  };
  try {
    ApplicationOf(this)->CreateForm(F_ProcessarContabilizacaoInconsistencia);
    TQuery* q = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
    // The form already opened this query in its constructor; closing and reopening it reads the
    // rows afresh before the emptiness test. With no rows no window appears, yet the cleanup below
    // still runs.
    q->Close();
    q->Open();
    if (!q->IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
  } catch (...) {
    // Cleans up before passing the failure on, so neither the form nor the recorded rows outlive
    // it.
    finish();
    throw;
  }
  finish();
}

void TF_Erro::Copiarinformaestcnicas1Click(TComponent* Sender) {
  TStringList lista;
  lista.Add("****** Mensagem Exibida ******");
  lista.Add(Memo1->Text());
  lista.Add("");
  lista.Add("****** Mensagem Técnica ******");
  lista.Add(sMensagemTecnica);
  Clipboard().SetAsText(lista.Text());
}
