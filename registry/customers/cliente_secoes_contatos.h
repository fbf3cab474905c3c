// The customer form's "Seções" and "Contatos" tabs: the commercial sections
// the customer buys in, each with its price table, and the customer's contact
// persons, both typed straight into their grids. A row is written as soon as
// it is posted or deleted, inside the entity master's transaction (it waits
// for the master like everything else the form writes).
#pragma once

#include <string>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_abas.h"

// What a section row needs before it is kept: a section and a table number.
bool SecaoCompleta(const Variant& secao, const Variant& numero_tabela);

// A contact row's state, as its rules read it.
struct TContatoDigitado {
  std::string nome;
  std::string telefone;
  bool tem_aniversario = false;
};
// A blank row (no name, no telephone, no birthday) starts no other row.
bool ContatoEmBranco(const TContatoDigitado& c);
// A contact is kept with a name and a telephone (the birthday and the e-mail
// are optional); the message that says what is missing, "" when complete.
std::string FaltaNoContato(const TContatoDigitado& c);

// "Seções".
class TClienteSecoes : public TClienteAba {
 public:
  explicit TClienteSecoes(TF_Entidade2_Cliente* form);

  TQuery* Q_Secao;
  TDataSource* DS_Secao;
  TDBGrid* DBGrid17;
  TSpeedButton* b_add_secao;
  TSpeedButton* b_del_secao;

  void Abre(bool somente_leitura);
  void b_add_secaoClick(TComponent* Sender);
  void b_del_secaoClick(TComponent* Sender);
  void DBGrid17KeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void DBGrid17ColExit(TComponent* Sender);
  // The description of a section, and of a table number in the current
  // company; null when not registered.
  static Variant DescricaoSecao(const Variant& secao);
  static Variant DescricaoTabela(const Variant& numero);

 private:
  void Q_SecaoBeforeInsert();
  void Q_SecaoAfterInsert();
  void Q_SecaoBeforePost();
  void AtualizaBotoes();
};

// "Contatos".
class TClienteContatos : public TClienteAba {
 public:
  explicit TClienteContatos(TF_Entidade2_Cliente* form);

  TQuery* qryContatoCliente;
  TDataSource* dsContatoCliente;
  TDBGrid* DBGrid16;
  TSpeedButton* SpeedButton27;  // Adiciona
  TSpeedButton* SpeedButton28;  // Modifica
  TSpeedButton* SpeedButton29;  // Exclui

  void Abre(bool somente_leitura);
  void SpeedButton27Click(TComponent* Sender);
  void SpeedButton28Click(TComponent* Sender);
  void SpeedButton29Click(TComponent* Sender);
  void DBGrid16KeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  // Writes a contact row left in edit (the customer form's save and close
  // run it); false when the row is refused (the user has read why and the
  // row stays in edit on the contacts' page).
  bool GravaPendente();

 private:
  TContatoDigitado Digitado() const;
  void qryContatoClienteBeforeInsert();
  void qryContatoClienteAfterInsert();
  void qryContatoClienteBeforePost();
  void AtualizaBotoes();
};
