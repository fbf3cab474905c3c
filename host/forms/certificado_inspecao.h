// The host's print-parameter dialog of certificates and transit guides,
// `TF_Rel_Nota_Avulsa_Certificado_Inspecao` ("Parâmetros de Impressão do
// Certificado / Guia"), as the certificate and guide layouts read it: its
// queries, its printer component, its edits and the fields that its print
// routines share with the layouts, all by name. The host builds it, opens its
// queries and report and fills its edits; a layout receives the address of
// the host's variable that holds the form.
#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/value_edits.h"
#include "platform/print/print_dialog.h"
#include "platform/print/rdprint.h"

class THostFormSession;
class TF_Nota_Avulsa;

// The host's print-dialog base: preview, print and leave, its print dialog.
class TF_Print_Form : public TForm {
 public:
  explicit TF_Print_Form(TComponent* owner);
  TButton* B_Visualiza = nullptr;
  TButton* B_Imprime = nullptr;
  TButton* B_Sair = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
 public:
  // Queries on "Data_Base" of `data`'s session, left closed; the edits with
  // their design values; the printer component with the host's page.
  TF_Rel_Nota_Avulsa_Certificado_Inspecao(TComponent* owner, THostFormSession& data);
  ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

  TRadioGroup* rgTipoDocumento = nullptr;  // "Guia Trânsito" 0, "Certificado Sanitário" 1
  TQuery* Q_Parametro_Impressao = nullptr;  // :CODIGO_EMPRESA series, degrees and copies defaults
  // The certificate rows of the loose invoice :NOTA_SAIDA (its key), one per
  // group of items, ordered by description.
  TQuery* Q_Relatorio = nullptr;
  TQuery* Q_Verifica_Imprime_Dados = nullptr;  // :CODIGO_EMPRESA -> IMPRIME_DADOS_CERTIFICADO
  TRDprint* RDprint1 = nullptr;
  TEdit* edSerie = nullptr;
  TEdit* edGrau1 = nullptr;
  TEdit* edGrau2 = nullptr;
  TNumEdit* edVias = nullptr;
  TMemo* Memo1 = nullptr;
  TEdit* edMeioTransporte = nullptr;
  TEdit* edPlaca = nullptr;
  TEdit* edNumeroLacre = nullptr;
  TcxTimeEdit* AdrockDateTimeEdit3 = nullptr;  // "Hora Lacre"; Time() 0 when none
  TEdit* EdtSif = nullptr;
  TEdit* edtEstabelecimentoOrigem = nullptr;

  // The loose-invoice form the dialog was opened from: its Q_Nota_Saida
  // stands on the invoice certified, its Q_Empresa on that invoice's company
  // (the company data the footers print). Set by the host.
  TF_Nota_Avulsa* NotaAvulsa = nullptr;

  // Shared with the print routines and the layouts.
  int DeslocamentoColuna = 0;  // added to every column of the form's footers
  double TotalQuantidade = 0;  // page totals, stored by a layout before a footer
  double TotalPeso = 0;
  double TotalQuantidadeRodape = 0;
  double TotalPesoRodape = 0;
  std::string ConsignatarioAnterior;  // the certificate's reference consignee and destination
  std::string ConsignatarioAtual;
  std::string DestinoAnterior;
  std::string DestinoAtual;
  bool ConsignatarioDiversos = false;  // the footers print "DIVERSOS"
  bool TrocaVerificada = false;        // a row of this certificate was compared
  int VarianteFormulario = 0;          // a guide's choice of item geometry
};
