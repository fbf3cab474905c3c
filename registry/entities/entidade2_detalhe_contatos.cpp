// Telephones and e-mail addresses of the entity master: their data sets, the
// number check, the three telephone fields of the party row or the telephone
// list, the e-mail list with its billing-address rule, and the
// required-telephone rule. Rows
// of both lists are written as soon as they are posted or deleted, inside the
// master's transaction, and only once the party row itself is written.
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/forms/declared_data_set.h"
#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/entidade2_detalhe.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/regras_entidade.h"

// qryEntidade must exist before this runs, because both declarations take its pointer as their
// parent at this moment.
void TF_Entidade2_Detalhe::CriaDadosContatos() {
  // DESCRICAO_TIPO is computed by the select and is in neither write statement;
  // Q_TelefonesBeforePost turns it back into TIPO_TELEFONE. The update leaves ID_ENTIDADE out, so
  // an edit cannot move a telephone to another party.
  const TDeclaredDataSet telefones = DeclareDataSet(
      this,
      {.query_name = "Q_Telefones",
       .update_name = "Upd_Telefones",
       .source_name = "DTS_Telefones",
       .select = "SELECT /*PRG# 4370*/ T.*, DECODE(T.TIPO_TELEFONE, 'PR', 'Principal', 'CO', 'Comercial', "
                 "'RS', 'Residencial', 'CE', 'Celular', 'OU', 'Outros', 'RC', 'Recado', 'FX', 'Fax') "
                 "DESCRICAO_TIPO FROM KORVA_VEN.TELEFONE_ENTIDADE T WHERE T.ID_ENTIDADE = :ID_ENTIDADE "
                 "ORDER BY T.ID_TELEFONE_ENTIDADE",
       .write = {.insert = "INSERT INTO KORVA_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, "
                           "TIPO_TELEFONE, DDI, DDD, NUMERO_TELEFONE) VALUES (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, "
                           ":TIPO_TELEFONE, :DDI, :DDD, :NUMERO_TELEFONE)",
                 .modify = "UPDATE KORVA_VEN.TELEFONE_ENTIDADE SET TIPO_TELEFONE = :TIPO_TELEFONE, DDI = :DDI, "
                           "DDD = :DDD, NUMERO_TELEFONE = :NUMERO_TELEFONE "
                           "WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE",
                 .remove = "DELETE FROM KORVA_VEN.TELEFONE_ENTIDADE "
                           "WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"},
       .key_sequence = "KORVA_VEN.SQ_TELEFONE_ENTIDADE",
       .key = "ID_TELEFONE_ENTIDADE",
       .parent = qryEntidade,
       .parent_key = "ID_ENTIDADE",
       .before_post = std::bind_front(&TF_Entidade2_Detalhe::Q_TelefonesBeforePost, this),
       .write_each_change = true});
  Q_Telefones = telefones.query;
  Upd_Telefones = telefones.update;
  DTS_Telefones = telefones.source;

  // The update sets the key column as well, so its WHERE has to use the OLD_ value, the key as it
  // was read.
  const TDeclaredDataSet emails = DeclareDataSet(
      this, {.query_name = "Q_Email",
             .update_name = "Upd_Email",
             .source_name = "Ds_emails",
             .select = "SELECT /*PRG#4370*/ * FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                       "ORDER BY ID_ENTIDADE_EMAIL",
             .write = {.insert = "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
                                 "EMAIL) VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)",
                       .modify = "UPDATE KORVA_VEN.ENTIDADE_EMAIL SET ID_ENTIDADE_EMAIL = :ID_ENTIDADE_EMAIL, "
                                 "ID_ENTIDADE = :ID_ENTIDADE, TIPO_MAIL = :TIPO_MAIL, EMAIL = :EMAIL "
                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL",
                       .remove = "DELETE FROM KORVA_VEN.ENTIDADE_EMAIL "
                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"},
             .key_sequence = "KORVA_VEN.SQ_ENTIDADE_EMAIL",
             .key = "ID_ENTIDADE_EMAIL",
             .parent = qryEntidade,
             .parent_key = "ID_ENTIDADE",
             .after_insert = std::bind_front(&TF_Entidade2_Detalhe::Q_EmailAfterInsert, this),
             .before_post = std::bind_front(&TF_Entidade2_Detalhe::Q_EmailBeforePost, this),
             .write_each_change = true});
  Q_Email = emails.query;
  Upd_Email = emails.update;
  Ds_emails = emails.source;
  Q_TipoEmail = NovaQuery(this, "Q_TipoEmail", "SELECT V.CODIGO, V.DESCRICAO FROM KORVA_VEN.V_TIPO_EMAIL V");
}

void TF_Entidade2_Detalhe::ValidaTelefone(bool modo_lista, const std::string& texto, char tipo) {
  // A refusal leaves through Exige, which stops the action, so callers need no result: whatever
  // follows the call runs only for an accepted number.
  Exige(RegraTelefone(texto, tipo, modo_lista, ConfigInt("UTILIZA_TELEMARKETING") == 1));
}

void TF_Entidade2_Detalhe::dbeTelefoneExit(TComponent* Sender) {
  auto* campo = dynamic_cast<TDBEdit*>(Sender);
  // An empty edit may always be left; whether a telephone is required is a separate rule,
  // RegraTelefoneObrigatorio.
  if (!campo || campo->Text().empty()) return;
  // The edit decides the kind handed to the rule: dbeFAX gives 'F', DBEdit1 gives 'C', any other
  // edit wired here 'T'.
  ValidaTelefone(false, campo->Text(), campo == dbeFAX ? 'F' : campo == DBEdit1 ? 'C' : 'T');
}

// Binds both lists to the current party. With no row the id is 0, the value that stands for a new
// party, so the lists can be open before there is one.
void TF_Entidade2_Detalhe::AbreTelefonesEEmails() {
  const Variant id = TemLinha()
                         ? qryEntidade->FieldByName("ID_ENTIDADE")->Value()
                         : Variant(0);
  for (TQuery* q : {Q_Telefones, Q_Email}) {
    // Closing would drop a row still being edited, so it is posted first. That runs the list's
    // BeforePost checks, and a refusal there leaves this list open on its old id.
    if (EmEdicao(q)) q->Post();
    q->Close();
    // The new id takes effect only with the Open below, hence the close before it.
    q->ParamByName("ID_ENTIDADE")->SetValue(id);
    q->Open();
  }
}

// Telephones are written only for a party whose row was written.
void TF_Entidade2_Detalhe::B_AdicionaClick(TComponent*) {
  if (!GravaEntidade()) return;
  // The new row stays in edit in the grid. It reaches the database only at its Post, through
  // Q_TelefonesBeforePost.
  Q_Telefones->Append();
  Foca(cc);
}

void TF_Entidade2_Detalhe::B_ExcluiClick(TComponent*) {
  if (!GravaEntidade()) return;
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) == mrYes && !Q_Telefones->IsEmpty()) {
    // The delete is written at once, so the master's transaction has to be running before it; a
    // later rollback can then still bring the row back.
    GaranteTransacao();
    Q_Telefones->Delete();
  }
}

void TF_Entidade2_Detalhe::Q_TelefonesBeforePost(TDataSet*) {
  // A telephone row needs its party in the database. When the party cannot be saved, EAbort
  // cancels the Post and the telephone stays in edit.
  if (!GravaEntidade()) throw EAbort();
  // Asked for after the party's save and before the row's own write, so that this write is sure to
  // have a transaction.
  GaranteTransacao();
  TField* numero = Q_Telefones->FieldByName("NUMERO_TELEFONE");
  // A null number is checked as empty text, leaving the decision to the rule. In the list each row
  // is checked as 'T', whatever its kind.
  ValidaTelefone(true, numero->IsNull() ? std::string() : numero->AsString(), 'T');
  // The user works with the description while the table stores the code: "Celular" has to go in as
  // 'CE' for the select's DECODE to show it again.
  const std::string codigo = CodigoTipoTelefone(Q_Telefones->FieldByName("DESCRICAO_TIPO")->AsString());
  // An unknown or missing description gives no code. Exige stops the Post here, so TIPO_TELEFONE
  // is never set to an empty value.
  if (codigo.empty()) Exige(Recusa("Tipo de Telefone inválido!"));
  Q_Telefones->FieldByName("TIPO_TELEFONE")->SetAsString(codigo);
}

// A new address is the billing one until the user picks another kind.
void TF_Entidade2_Detalhe::Q_EmailAfterInsert(TDataSet*) { Q_Email->FieldByName("TIPO_MAIL")->SetAsString("FA"); }

void TF_Entidade2_Detalhe::Q_EmailBeforePost(TDataSet*) {
  // The address is checked before the party is saved, so a bad one does not cause a save. Unlike
  // telephones, which call GravaEntidade each time, an e-mail calls it only when the party has
  // something unsaved.
  Exige(RegraEmailLista(Q_Email->FieldByName("EMAIL")->AsString(), Q_Email->FieldByName("TIPO_MAIL")->AsString()));
  // An address belongs to a written party: the party row goes first.
  if ((EmEdicao(qryEntidade) || qryEntidade->UpdatesPending()) && !GravaEntidade()) throw EAbort();
  GaranteTransacao();
}

// With `so_completo` an address lacking its text or kind is left in edit, with no message. Without
// it the row is posted as it is and Q_EmailBeforePost may refuse it, which stops the caller.
void TF_Entidade2_Detalhe::PostaEmailPendente(bool so_completo) {
  if (!Q_Email->Active() || !EmEdicao(Q_Email)) return;
  if (so_completo && (Q_Email->FieldByName("EMAIL")->AsString().empty() ||
                      Q_Email->FieldByName("TIPO_MAIL")->AsString().empty()))
    return;
  Q_Email->Post();
}

void TF_Entidade2_Detalhe::SpeedButton24Click(TComponent*) {
  // Posts the row in edit first: if it is refused, the exception prevents the Append and the user
  // stays on that row.
  PostaEmailPendente(false);
  Q_Email->Append();
}

void TF_Entidade2_Detalhe::SpeedButton25Click(TComponent*) {
  if (MessageDlg("Deseja excluir o registro ?", mtConfirmation, {mbYes, mbNo}) == mrYes && !Q_Email->IsEmpty()) {
    // As for telephones, the delete is written at once and must fall inside the master's
    // transaction.
    GaranteTransacao();
    Q_Email->Delete();
  }
}

// Stops the caller with EAbort when a customer has no billing e-mail. The rule is off while the
// start date is not configured.
void TF_Entidade2_Detalhe::RegraEmailFaturamento() {
  const std::string inicio = Config("ENTIDADE_INICIO_VALIDA_EMAIL");
  if (inicio.empty() || !TemLinha()) return;
  TField* cadastro = qryEntidade->FieldByName("DATA_CADASTRO");
  // Parties registered before the start are exempt. With a start at midnight, one registered the
  // evening before passes, while one registered at 09:00 that day is held to the rule.
  if (cadastro->IsNull() || cadastro->AsDateTime() < Q_ConfigKorva->FieldByName("ENTIDADE_INICIO_VALIDA_EMAIL")->AsDateTime())
    return;
  // Only parties with a row of the customer kind need a billing address.
  if (qryTipos[static_cast<int>(TTipo::Cliente)]->IsEmpty()) return;
  // Reads the table, not Q_Email, so an address still being typed does not count. It has to be
  // posted before this check; a posted one counts at once, as each change is written immediately.
  auto q = std::make_unique<TQuery>();
  q->SetDatabaseName("Data_Base");
  q->SQL().Add("select t.*   from korva_ven.entidade_email t  where t.id_entidade = :id_entidade    and t.tipo_mail = 'FA' ");
  q->ParamByName("id_entidade")->SetValue(qryEntidade->FieldByName("ID_ENTIDADE")->Value());
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!",
               mtError, {mbOK});
    // The message has been shown, so the silent exception only stops the action that asked for the
    // check.
    throw EAbort();
  }
}

bool TF_Entidade2_Detalhe::RegraTelefoneObrigatorio() {
  // The :: reaches the free rule; without it the name would mean this member. A closed list is
  // passed as not empty, so a telephone is reported missing only when the list was really read.
  const TRegra regra = ::RegraTelefoneObrigatorio(ConfigRegras(), Q_Telefones->Active() && Q_Telefones->IsEmpty());
  if (regra) MessageDlg(regra->mensagem, regra->tipo, {mbOK});
  // Unlike ValidaTelefone this does not throw: the caller must test the result and stop by itself.
  return !regra;
}
