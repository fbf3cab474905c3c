// What a kind form reaches of the entity master: the party row as it stands
// (saved or not) and the data source display controls bind to, the kinds'
// ids and which kinds the party has, the party's snapshot, the company's
// configuration and the tax-registry consult. Kind forms take this
// interface, never the master itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/rtl/datetime.h"
#include "registry/entities/consultas_externas.h"
#include "registry/entities/tipos_entidade.h"

// Snapshot of the party row that kind forms copy from.
struct TEntidade {
  int64_t ID = 0;
  int64_t CodigoEntidade = 0;
  std::string Aprovacao, TipoPessoa, CGC, IE, Nome;
  TDateTime DataNascimento = 0;
  std::string Fantasia, CEP, Endereco, Numero, Bairro, Cidade, UF, CaixaPostal, EMail, Fone,
      FAX, Obs, Celular;
  TDateTime DataValidade = 0;
};

class TMestreEntidade {
 public:
  virtual ~TMestreEntidade() = default;
  // A column of the party row.
  virtual TField* CampoEntidade(const std::string& coluna) const = 0;
  virtual TDataSource* FonteEntidade() const = 0;
  // The id of a kind in KORVA_VEN.TIPO_ENTIDADE.
  virtual int64_t IdTipo(TTipo tipo) const = 0;
  // The party has the kind (as the master shows it).
  virtual bool PossuiTipo(TTipo tipo) const = 0;
  virtual void PegaDadosEntidade(TEntidade& Entidade) = 0;
  // KORVA.CONFIG_KORVA's row, opened by the master.
  virtual TDataSet* ConfigKorva() const = 0;
  virtual void ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF, double codigoEmpresa,
                                   double codigoCliente, TTipoConsulta tipo) = 0;
  // The user may maintain sales agents; warns the user who may not.
  virtual bool Verifica_Permissao_Manutencao_Agente() = 0;
  // Stands on the party `IDEnt` (a new one after it when `Insere`).
  virtual void PreparaDetalhe(int64_t IDEnt, bool Insere) = 0;
};
