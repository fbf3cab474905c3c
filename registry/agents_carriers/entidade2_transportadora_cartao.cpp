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

void TF_Entidade2_Transportadora::CriaCartao(TWinControl* pai) {
  auto* ds = DsqryTransportadora;
  gbCartao = NewChild<TGroupBox>(this, pai, "gbCartao");
  gbCartao->SetCaption("Cartão");
  gbCartao->SetAlign(alBottom);
  gbCartao->SetHeight(150);
  auto* paginas = NewChild<TPageControl>(this, gbCartao, "pgCartao");
  paginas->SetAlign(alClient);
  auto* dados = new TTabSheet(this);
  dados->SetName("tsDadosCartao");
  dados->SetCaption("Dados do Cartão");
  dados->SetPageControl(paginas);
  auto* portador = new TTabSheet(this);
  portador->SetName("tsPortador");
  portador->SetCaption("Portador");
  portador->SetPageControl(paginas);

  NovoControle<TLabel>(this, dados, "Label50", "Banco");
  dbeBanco = NovoControleDados<TDBEdit>(this, dados, "dbeBanco", ds, "CODIGO_BANCO");
  NovoControleDados<TDBText>(this, dados, "DBText50", ds, "DESCRICAO_BANCO");
  NovoControle<TLabel>(this, dados, "Label51", "Número");
  DBEdit10 = NovoControleDados<TDBEdit>(this, dados, "DBEdit10", ds, "NUMERO_CARTAO");
  NovoControle<TLabel>(this, dados, "Label52", "Número Controle");
  DBEdit12 = NovoControleDados<TDBEdit>(this, dados, "DBEdit12", ds, "NUMERO_CONTROLE");
  SpeedButton2 = NovoControle<TSpeedButton>(this, dados, "SpeedButton2", "Consultar");
  SpeedButton3 = NovoControle<TSpeedButton>(this, dados, "SpeedButton3", "Incluir Cartão");
  NovoControle<TLabel>(this, dados, "Label53", "Status");
  NovoControleDados<TDBText>(this, dados, "DBText53", ds, "STATUS");

  NovoControle<TLabel>(this, portador, "Label54", "Portador Nome");
  EDTPortador_Nome = NovoControleDados<TDBEdit>(this, portador, "EDTPortador_Nome", ds, "PORTADOR_NOME");
  NovoControle<TLabel>(this, portador, "Label55", "RG");
  EDTPortador_RG = NovoControleDados<TDBEdit>(this, portador, "EDTPortador_RG", ds, "PORTADOR_RG");
  NovoControle<TLabel>(this, portador, "Label56", "CPF");
  EDTPortador_CPF = NovoControleDados<TDBEdit>(this, portador, "EDTPortador_CPF", ds, "PORTADOR_CPF");

  SpeedButton2->OnClick = std::bind_front(&TF_Entidade2_Transportadora::SpeedButton2Click, this);
  SpeedButton3->OnClick = std::bind_front(&TF_Entidade2_Transportadora::SpeedButton3Click, this);
  AtualizaCartao();
}

void TF_Entidade2_Transportadora::AtualizaCartao() {
  const int indice = rdgTipoSubcontrato->ItemIndex();
  const std::string pessoa = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  gbCartao->SetVisible(indice == kCiotAutomatico && TipoSubcontratacaoPermitido(pessoa, indice));
}

TCartaoFrete TF_Entidade2_Transportadora::Cartao() {
  auto empresa = ConsultaCadastro("SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
  empresa->Open();
  const std::string cnpj = empresa->IsEmpty() ? std::string() : empresa->Fields(0)->AsString();
  // The log rows stay whatever the form's transaction does: they go through a
  // connection of their own, opened like the session's, on a database server;
  // without one (an embedded file, whose lock the session holds, no parameters
  // to open it with, or it does not open) they go with the session.
  TDatabase* sessao = QryTransportadora->Database();
  const std::string driver = sessao ? UpperCase(sessao->Params().Values("DRIVER")) : std::string();
  if (!Database_Cartao && !driver.empty() && driver != "SQLITE") {
    Database_Cartao = new TDatabase(this);
    Database_Cartao->SetName("Database_Cartao");
    Database_Cartao->SetDatabaseName("Database_Cartao");
    Database_Cartao->SetLoginPrompt(false);
    Database_Cartao->Params().Assign(sessao->Params());
    try {
      Database_Cartao->Open();
    } catch (const Exception&) {
    }
  }
  return TCartaoFrete(cnpj, Database_Cartao && Database_Cartao->Connected() ? Database_Cartao->Handle() : nullptr);
}

void TF_Entidade2_Transportadora::SpeedButton2Click(TComponent*) {
  const TResultadoCartao r = Cartao().Consultar(QryTransportadora->FieldByName("NUMERO_CARTAO")->AsString());
  if (!r.sucesso) return;
  GaranteEdicao();
  QryTransportadora->FieldByName("STATUS")->SetAsString(r.status);
  // The carrier row's checks run on the post; it is then written within the
  // master's transaction.
  TUnitOfWork escrita(*QryTransportadora->Database());
  QryTransportadora->Post();
  QryTransportadora->ApplyUpdates();
  escrita.Commit();
  QryTransportadora->CommitUpdates();
  AtualizaBotaoGrava();
}

void TF_Entidade2_Transportadora::SpeedButton3Click(TComponent*) {
  Cartao().IncluirCartao(master_->CampoEntidade("ID_ENTIDADE")->AsInteger());
}
