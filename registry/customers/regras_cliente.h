// The checks of a customer row before it is written, as plain functions: each
// takes the values it reads (codes already looked up by the form) and returns
// the refusal the user is told, or nothing. The customer form runs them in
// this order and fills the keys the codes give.
#pragma once

#include <optional>
#include <string>

#include "core/forms/refusal.h"

struct TValoresCliente {
  bool metodo_c = false;          // CALCULO_FATURAMENTO = "METODO_C"
  std::string regiao_venda;       // the region edit's text
  double codigo_tipo_cliente = 0; // typed; 0 or null: none
  bool tipo_cliente_existe = true;
  int quebra_nota_itens = 0;
  double total_itens_quebra = 0;
  double total_itens_nota = 0;    // configured maximum
  bool situacao_nula = false;
  bool situacao_existe = true;
  std::string tipo_cadastro;      // the typed registration type code
  bool tipo_cadastro_existe = true;
  bool aprovacao_limite_credito = false;
  bool numero_tabela_nulo = true;
  bool tabela_preco_existe = true;
  int cobrar_frete_venda = 0;
  double modalidade_frete = 0;
  bool obriga_horario_recebimento = false;
  std::string horario_recebimento;
  int enviar_arquivo_email = 0;
  double id_layout_arquivo = 0;
  int dias_fixos_vencimento = 0;
  std::string tipo_dias, dias_semana, dias_vencimento;
};

// Sales region of the METODO_C billing.
TRegra RegraRegiaoVenda(const TValoresCliente& v);
// A typed customer type that does not exist.
TRegra RegraTipoCliente(const TValoresCliente& v);
// The items a split invoice holds may not pass the configured maximum.
TRegra RegraQuebraNota(const TValoresCliente& v);
TRegra RegraSituacao(const TValoresCliente& v);
// A typed registration type must exist; with credit approval it is required.
TRegra RegraTipoCadastro(const TValoresCliente& v);
// A typed price table number must be one of the company's.
TRegra RegraTabelaPreco(const TValoresCliente& v);
TRegra RegraFrete(const TValoresCliente& v);
TRegra RegraHorarioRecebimento(const TValoresCliente& v);
TRegra RegraArquivoExpedicao(const TValoresCliente& v);
TRegra RegraDiasVencimento(const TValoresCliente& v);

// All of them in the order the form runs them; the first refusal.
TRegra RegrasCliente(const TValoresCliente& v);

// The party's registration date after which a registration type's owner and
// agent are required: 5 January 2004, whatever the locale.
bool ExigeProprietarioEAgente(double data_cadastro);
