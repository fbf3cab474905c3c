// `TF_Entidade2_Representante_Adiciona_Cliente` ("Adiciona Cliente"): links
// customers to a sales agent: one customer, the customers of one of the
// agent's sales regions, of one of its delivery sectors, of all its regions,
// or those of another agent working in its regions. Blocked customers (their
// latest block row is a block) and customers with any link to the agent
// (active or removed) are passed by. All links of one OK are one unit of
// work: all of them or none. Opened modally by the agent's customers tab.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <string>

#include "core/forms/detail_form.h"
#include "platform/forms/value_edits.h"

// A whole number, no thousands separator.
class TEditInteiro : public TCustomNumberEdit {
 public:
  explicit TEditInteiro(TComponent* owner) : TCustomNumberEdit(owner, "0") {}
};

class TF_Entidade2_Representante_Adiciona_Cliente : public TDetail_Form {
 public:
  TF_Entidade2_Representante_Adiciona_Cliente(TComponent* owner, int64_t codigo_representante);

  TRadioButton* rbRegiaoVenda;
  TRadioButton* rbSetorEntrega;
  TRadioButton* rbAgente;
  TRadioButton* rbTodos;
  TRadioButton* rbCliente;
  TEditInteiro* edtRegiaoVenda;
  TEditInteiro* edtSetorEntrega;
  TEditInteiro* edtAgente;
  TEditInteiro* edtCliente;
  TSpeedButton* btnRegiaoVenda;
  TSpeedButton* btnSetorEntrega;
  TSpeedButton* btnAgente;
  TSpeedButton* btnCliente;
  TLabel* lblRegiaoVenda;
  TLabel* lblSetorEntrega;
  TLabel* lblAgente;
  TLabel* lblCliente;

  // How many links the last OK wrote.
  int LinksIncluidos() const { return incluidos_; }

  void FormShow(TComponent* Sender);
  void OpcaoClick(TComponent* Sender);
  void AtivaCampos();
  void B_OKClick(TComponent* Sender);
  void btnRegiaoVendaClick(TComponent* Sender);
  void btnSetorEntregaClick(TComponent* Sender);
  void btnAgenteClick(TComponent* Sender);
  void btnClienteClick(TComponent* Sender);
  void edtRegiaoVendaExit(TComponent* Sender);
  void edtSetorEntregaExit(TComponent* Sender);
  void edtAgenteExit(TComponent* Sender);
  void edtClienteExit(TComponent* Sender);
  void EditKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);

 private:
  void CriaControles();
  // The options that take a code, with their edits.
  std::array<std::pair<TRadioButton*, TEditInteiro*>, 4> OpcoesComCodigo() const;
  Variant PesquisaDoAgente(const char* sql) const;
  // The code chosen in a lookup, put into its edit and checked as on leaving it.
  static void Escolhe(TEditInteiro* edit, const Variant& escolhido);
  // The edit's value, or refuses it (`mensagem`, focus back, silent abort)
  // when `valido` finds no row for it; 0 passes unchecked.
  void ConfereCodigo(TEditInteiro* edit, TLabel* rotulo, const std::string& sql, const std::string& mensagem);
  // Links the customers the query `candidatos` selects, in one unit of work.
  void IncluiLinks(const std::string& candidatos, int64_t regiao, int64_t setor, int64_t outro);

  int64_t codigo_representante_;
  int incluidos_ = 0;
};

// The dialog while the customers tab shows it.
extern TF_Entidade2_Representante_Adiciona_Cliente* F_Entidade2_Representante_Adiciona_Cliente;
