// The host's invoiced-notes form `TF_Nota_Faturada` ("Notas Faturadas"): the
// invoices of one delivery, the queries and write-back blocks that the
// outgoing-invoice, trade-bill and related print layouts read and run, and the
// printer components they print through. The host builds it (queries' SQL in
// nota_faturada_sql*.cpp); the plug-ins only read and use its members, so
// nothing here is virtual beyond TForm and no inline code calls host symbols.
#pragma once

#include <functional>
#include <string>

#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/print/extenso.h"
#include "platform/print/print_dialog.h"
#include "platform/print/rdprint.h"

class THostFormSession;

// The forms print the invoice number in six digits ("001501"): a start
// number (NumeroNotaInicial) goes from 1 to this.
inline constexpr double kMaiorNumeroInicial = 999999;

class TF_Nota_Faturada : public TForm {
 public:
  // Every query is created on "Data_Base" of `data`'s session. Q_Nota_Fiscal
  // is left closed; the host opens it for a delivery (ParamByName("romaneio")).
  TF_Nota_Faturada(TComponent* owner, THostFormSession& data);
  ~TF_Nota_Faturada() override;

  // The invoices of a delivery (parameter romaneio; ORIGEM 'M' excluded).
  TQuery* Q_Nota_Fiscal = nullptr;
  // Header: SQL := SQLBaseImprimeNota + selection filter + order, by the layout.
  TQuery* Q_Imprime_Nota = nullptr;
  TQuery* Q_Item_Nota = nullptr;            // :SEQUENCIAL_NOTA_SAIDA
  TQuery* Q_Fatura = nullptr;               // :Sequencial_Nota_Saida
  TQuery* Q_Observacao = nullptr;           // :sequencial_nota_saida
  TQuery* Q_Resumo = nullptr;               // :Sequencial_nota_saida
  TQuery* Q_Item_Pedido = nullptr;          // :seq_nota
  TQuery* Q_TituloNota = nullptr;           // :Sequencial_Nota_Saida
  TQuery* Q_Item_Nota_Zulmaret = nullptr;   // :SEQUENCIAL_NOTA_SAIDA
  // SQL text sources only (copied into Q_Item_Nota / Q_Observacao).
  TQuery* Q_Item_Nota_Frig = nullptr;
  TQuery* Q_Item_Nota_MetodoC = nullptr;
  TQuery* Q_Item_Nota_Brisolet = nullptr;
  TQuery* Q_Item_Nota_Geral = nullptr;
  TQuery* Q_Observacao_MetodoC = nullptr;
  TQuery* Q_ObservacaoZivuduru = nullptr;
  TQuery* Q_VerificaZivuduru = nullptr;     // :SEQUENCIAL_ROMANEIO -> QUANTIDADE
  TQuery* Q_VerificaDistribuicao = nullptr; // :SEQUENCIAL_ROMANEIO -> QUANTIDADE
  TQuery* Q_DuplicataSemTitulo = nullptr;   // SQL text source only
  TQuery* Q_Duplicata_Zivuduru = nullptr;   // SQL text source only
  TQuery* Q_Impressao_Duplicata = nullptr;
  TQuery* Q_Impressao_Duplicata_Senquiro = nullptr;
  TQuery* Q_Titulo_Observacao = nullptr;
  TQuery* Q_Frete = nullptr;                // :SEQUENCIAL_NOTA_SAIDA, :TIPO_FRETE
  TQuery* Q_Parametros = nullptr;           // :codigo_empresa
  TQuery* Q_PesoNota = nullptr;             // :SEQUENCIAL_NOTA_SAIDA
  TQuery* Q_PesquisaEmpresa = nullptr;      // :SEQUENCIAL_NOTA_SAIDA
  TQuery* Q_Nota_Farinha = nullptr;         // :SEQUENCIAL_NOTA_SAIDA
  TQuery* Q_Obs_Senquiro = nullptr;         // :SEQUENCIAL_NOTA_SAIDA
  TQuery* Q_VerificaPauta = nullptr;        // :Sequencial_Produto, :Sequencial_Tabela_Preco
  TQuery* Q_VerificaReducao = nullptr;      // :sequencial_pedido, :sequencial_produto
  // Write-back blocks (each ends in COMMIT).
  TQuery* Q_Atualiza_NotaC = nullptr;  // serie, especie, nota, sequencial_nota_saida, sequencial_pedido, empresa
  TQuery* Q_Atualiza_Nota = nullptr;   // nota, sequencial_nota_saida, sequencial_pedido, empresa
  TQuery* Q_Atualiza_Titulo = nullptr; // nota, sequencial_pedido, sequencial_nota_saida

  TExtenso* Extenso1 = nullptr;
  // Design defaults: RDprint 72x170 Seis S20cpp; RDprint1 64x80 Oito S17cpp;
  // RDprint2, RDprint3 66x80 Seis S12cpp; RDprint4 66x80 Seis S10cpp;
  // RDPrintDup 36x80 Seis S10cpp.
  TRDprint* RDprint = nullptr;
  TRDprint* RDprint1 = nullptr;
  TRDprint* RDprint2 = nullptr;
  TRDprint* RDprint3 = nullptr;
  TRDprint* RDprint4 = nullptr;
  TRDprint* RDPrintDup = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;

  // The form's private values that the layouts read and write.
  std::string SQLBaseImprimeNota;      // ends in its WHERE conditions
  std::string ListaNotasSelecionadas;  // "k1,k2,..." for an IN list
  double NumeroNotaInicial = 0;        // 0: next number from the counter
  double NumeroNotaAtual = 0;
  std::string ValorExtenso;
  std::string ExtensoLinha1;
  std::string ExtensoLinha2;
  std::string ExtensoLinha3;
  std::string SQLBaseDuplicata;
  std::string ArquivoDuplicata;  // path of the text-file trade bill
  std::string CondicoesEspeciais;
  bool CondicoesEspeciaisInformadas = false;

  // The host's own: told the key (SEQUENCIAL_NOTA_SAIDA) of each invoice a
  // layout wrote back in this call, so that the host reports what its own
  // call did (another session may print the same invoices meanwhile).
  std::function<void(double)> AoGravarNota;
  void NotaGravada(double sequencial_nota) {
    if (AoGravarNota) AoGravarNota(sequencial_nota);
  }
};
