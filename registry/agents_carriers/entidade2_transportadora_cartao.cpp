// The carrier form's freight card group: card data and holder, and the two
// calls to the card service ("Consultar", "Incluir Cartão").
#include "registry/agents_carriers/entidade2_transportadora.h"

#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/global_form5.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

// The subcontracting radio group and the carrier data source must exist before this runs: the
// bound controls take the data source here, and the closing AtualizaCartao reads the radio group's
// index.
void TF_Entidade2_Transportadora::CriaCartao(TWinControl* pai) {
  auto* ds = DsqryTransportadora;
  gbCartao = NewChild<TGroupBox>(this, pai, "gbCartao");
  gbCartao->SetCaption("Cartão");
  gbCartao->SetAlign(alBottom);
  gbCartao->SetHeight(170);
  PageControl2 = NewChild<TPageControl>(this, gbCartao, "PageControl2");
  PageControl2->SetAlign(alClient);
  auto pagina = [this](const char* nome, const char* legenda) {
    auto* t = new TTabSheet(this);
    t->SetName(nome);
    t->SetCaption(legenda);
    t->SetPageControl(PageControl2);
    return t;
  };
  TTabSheet* dados = pagina("tsDadosCartao", "Dados do Cartão");
  TTabSheet* portador = pagina("tsPortador", "Portador");
  // Each label above its control, in rows a clerk reads left to right.
  auto rotulo = [this](TWinControl* p, const char* nome, const char* texto, TWinControl* c, int left, int top,
                       int largura) { RotuloAcima(NovoControle<TLabel>(this, p, nome, texto), c, left, top, largura); };
  // For values the clerk reads but does not type here: the bank's description, and the STATUS that
  // "Consultar" brings back.
  auto texto = [this, ds](TWinControl* p, const char* nome, const char* campo, int left, int top, int largura) {
    auto* t = NovoControleDados<TDBText>(this, p, nome, ds, campo);
    t->SetBounds(left, top, largura, 21);
    return t;
  };

  dbeBanco = NovoControleDados<TDBEdit>(this, dados, "dbeBanco", ds, "CODIGO_BANCO");
  rotulo(dados, "Label50", "Banco", dbeBanco, 8, 4, 60);
  btnPesquisaBanco = NovoControle<TSpeedButton>(this, dados, "btnPesquisaBanco", "...");
  btnPesquisaBanco->SetBounds(70, 20, 23, 21);
  texto(dados, "DBText50", "DESCRICAO_BANCO", 98, 22, 230);
  DBEdit10 = NovoControleDados<TDBEdit>(this, dados, "DBEdit10", ds, "NUMERO_CARTAO");
  rotulo(dados, "Label51", "Número", DBEdit10, 336, 4, 170);
  // Created with NewChild, without data source or field, so a choice here does not reach the row
  // by itself; the same goes for the two combo boxes on the holder's page.
  cbxTipoCartao = NewChild<TcxLookupComboBox>(this, dados, "cbxTipoCartao");
  rotulo(dados, "Label57", "Tipo", cbxTipoCartao, 514, 4, 200);
  DBEdit12 = NovoControleDados<TDBEdit>(this, dados, "DBEdit12", ds, "NUMERO_CONTROLE");
  rotulo(dados, "Label52", "Número Controle", DBEdit12, 8, 48, 150);
  SpeedButton2 = NovoControle<TSpeedButton>(this, dados, "SpeedButton2", "Consultar");
  SpeedButton2->SetBounds(166, 63, 90, 25);
  SpeedButton3 = NovoControle<TSpeedButton>(this, dados, "SpeedButton3", "Incluir Cartão");
  SpeedButton3->SetBounds(262, 63, 110, 25);
  NovoControle<TLabel>(this, dados, "Label53", "Status")->SetBounds(380, 48, 60, 15);
  texto(dados, "DBText53", "STATUS", 380, 66, 330);

  EDTPortador_Nome = NovoControleDados<TDBEdit>(this, portador, "EDTPortador_Nome", ds, "PORTADOR_NOME");
  rotulo(portador, "Label54", "Portador Nome", EDTPortador_Nome, 8, 4, 300);
  cbxOperadoraCelular = NewChild<TcxLookupComboBox>(this, portador, "cbxOperadoraCelular");
  rotulo(portador, "Label58", "Operadora Celular", cbxOperadoraCelular, 316, 4, 170);
  cbxTipoPropriedade = NewChild<TcxLookupComboBox>(this, portador, "cbxTipoPropriedade");
  rotulo(portador, "Label59", "Tipo Propriedade", cbxTipoPropriedade, 494, 4, 170);
  edtResideDesde = NovoControleDados<TcxDBDateEdit>(this, portador, "edtResideDesde", ds, "RESIDE_DESDE");
  rotulo(portador, "Label60", "Reside desde", edtResideDesde, 672, 4, 100);
  EDTPortador_RG = NovoControleDados<TDBEdit>(this, portador, "EDTPortador_RG", ds, "PORTADOR_RG");
  rotulo(portador, "Label55", "RG", EDTPortador_RG, 8, 48, 140);
  EDTPortador_CPF = NovoControleDados<TDBEdit>(this, portador, "EDTPortador_CPF", ds, "PORTADOR_CPF");
  rotulo(portador, "Label56", "CPF", EDTPortador_CPF, 156, 48, 140);
  edtPortadorDataNascimento =
      NovoControleDados<TcxDBDateEdit>(this, portador, "edtPortadorDataNascimento", ds, "PORTADOR_DATA_NASCIMENTO");
  rotulo(portador, "Label61", "Data Nacimento", edtPortadorDataNascimento, 304, 48, 100);
  // Dates with four-digit years; typed text that is no date keeps the focus.
  for (TcxDBDateEdit* d : {edtResideDesde, edtPortadorDataNascimento}) d->SetDisplayFormat("dd/mm/yyyy");

  SpeedButton2->OnClick = std::bind_front(&TF_Entidade2_Transportadora::SpeedButton2Click, this);
  SpeedButton3->OnClick = std::bind_front(&TF_Entidade2_Transportadora::SpeedButton3Click, this);
  // Comes last because it sets the visibility of gbCartao, so the group starts out matching the
  // type already chosen.
  AtualizaCartao();
}

// Both conditions must hold: the chosen index is kCiotAutomatico, and TipoSubcontratacaoPermitido
// accepts that index for the party's TIPO_ENTIDADE. Picking the type for a party that may not use
// it therefore leaves the group hidden.
void TF_Entidade2_Transportadora::AtualizaCartao() {
  const int indice = rdgTipoSubcontrato->ItemIndex();
  const std::string pessoa = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  gbCartao->SetVisible(indice == kCiotAutomatico && TipoSubcontratacaoPermitido(pessoa, indice));
}

// Builds a fresh service object per call, so the CNPJ is that of the company the session is in at
// that moment. A company without its row gives an empty CNPJ rather than an error here.
TCartaoFrete TF_Entidade2_Transportadora::Cartao() {
  auto empresa = ConsultaCadastro("SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
  empresa->Open();
  const std::string cnpj = empresa->IsEmpty() ? std::string() : empresa->Fields(0)->AsString();
  // The log rows stay whatever the form's transaction does: they go through a
  // connection of their own, opened like the session's, on a database server;
  // without one (an embedded file, whose lock the session holds, no parameters
  // to open it with, or it does not open) the session writes them once its
  // transaction has ended.
  TDatabase* sessao = QryTransportadora->Database();
  const std::string driver = sessao ? UpperCase(sessao->Params().Values("DRIVER")) : std::string();
  // The connection is created once and kept in the member for later clicks. The driver name is
  // compared in upper case: "sqlite" becomes "SQLITE", no connection is made and the service
  // object receives a null handle.
  if (!Database_Cartao && !driver.empty() && driver != "SQLITE") {
    Database_Cartao = new TDatabase(this);
    Database_Cartao->SetName("Database_Cartao");
    Database_Cartao->SetDatabaseName("Database_Cartao");
    Database_Cartao->SetLoginPrompt(false);
    Database_Cartao->Params().Assign(sessao->Params());
    // A connection that does not open must not stop the card call, so the exception ends here. The
    // object stays assigned, which means later calls skip this block and the Connected test below
    // yields the null handle.
    try {
      Database_Cartao->Open();
    } catch (const Exception&) {
    }
  }
  return TCartaoFrete(cnpj, Database_Cartao && Database_Cartao->Connected() ? Database_Cartao->Handle() : nullptr);
}

// Asks the service about the card number in the row and stores the answer in STATUS. On failure
// the method leaves before GaranteEdicao, so neither the row nor its edit state changes.
void TF_Entidade2_Transportadora::SpeedButton2Click(TComponent*) {
  const TResultadoCartao r = Cartao().Consultar(QryTransportadora->FieldByName("NUMERO_CARTAO")->AsString());
  if (!r.sucesso) return;
  GaranteEdicao();
  QryTransportadora->FieldByName("STATUS")->SetAsString(r.status);
  // The carrier row's checks run on the post; it is then written within the
  // master's transaction.
  TUnitOfWork escrita(*QryTransportadora->Database());
  // The order matters: Post runs the row's checks, ApplyUpdates sends the pending change to the
  // database, and Commit ends the unit of work. CommitUpdates follows last, because it drops the
  // pending changes; called earlier, a failed write would lose them.
  QryTransportadora->Post();
  QryTransportadora->ApplyUpdates();
  escrita.Commit();
  QryTransportadora->CommitUpdates();
  AtualizaBotaoGrava();
}

// Works from the party's ID_ENTIDADE in the master's row, not from the carrier row, and writes
// nothing back to the form. The result of the call is not used here.
void TF_Entidade2_Transportadora::SpeedButton3Click(TComponent*) {
  Cartao().IncluirCartao(master_->CampoEntidade("ID_ENTIDADE")->AsInteger());
}
