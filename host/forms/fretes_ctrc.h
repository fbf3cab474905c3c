// The host's waybill list form `TF_Fretes_CTRC` ("Conhecimento de Transportes
// Rodoviário de Cargas"): the waybills of a company, situations and emission
// dates (Q_Fretes), the grid whose selected rows the waybill layouts print,
// the rural property of a sender or receiver (Q_PropriedadeRural) and the
// printer component. The host builds it; the plug-ins read its members and
// carry its two routines, written inline here so that both sides compile the
// same code: AtualizaFretes (the list re-read) and RemoveQuebrasLinha.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid_selection.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/value_edits.h"
#include "platform/print/rdprint.h"

class THostFormSession;

class TF_Fretes_CTRC : public TForm {
 public:
  // Queries on "Data_Base" of `data`'s session, left closed (the company
  // list open); the pending box checked.
  TF_Fretes_CTRC(TComponent* owner, THostFormSession& data);
  ~TF_Fretes_CTRC() override;

  TQuery* Q_Fretes = nullptr;            // :EMPRESA, :Pendentes, :Impressos, :Cancelados, :DATA_INICIAL, :DATA_FINAL
  TDataSource* DS_Fretes = nullptr;
  TDBGridSelecao* DBGrid1 = nullptr;
  TRDprint* RDprint1 = nullptr;
  TQuery* Q_PropriedadeRural = nullptr;  // :Propriedade
  TQuery* Q_Empresas = nullptr;          // the companies the user may work with
  TDataSource* DS_Empresas = nullptr;
  TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // key: CODIGO_EMPRESA
  TCheckBox* cbPendentes = nullptr;
  TCheckBox* cbImpressos = nullptr;
  TCheckBox* cbCancelados = nullptr;
  TcxDateEdit* AdrockDateTimeEdit1 = nullptr;  // first emission date
  TcxDateEdit* AdrockDateTimeEdit2 = nullptr;  // last emission date

  // Re-reads the list with the form's company, boxes and dates. With no
  // company chosen it says so and keeps the list as it was.
  void AtualizaFretes() {
    const Variant empresa = DBLookupComboBox1->KeyValue();
    if (empresa.IsNull()) {
      MessageDlg("Selecione a empresa dos conhecimentos.", mtWarning, {mbOK});
      return;
    }
    Q_Fretes->Close();
    DBGrid1->SelectedRows.Clear();
    Q_Fretes->ParamByName("Pendentes")->SetAsString(cbPendentes->Checked() ? "P" : " ");
    Q_Fretes->ParamByName("Impressos")->SetAsString(cbImpressos->Checked() ? "I" : " ");
    Q_Fretes->ParamByName("Cancelados")->SetAsString(cbCancelados->Checked() ? "C" : " ");
    Q_Fretes->ParamByName("Empresa")->SetAsFloat(empresa.AsFloat());
    Q_Fretes->ParamByName("Data_Inicial")->SetAsDateTime(AdrockDateTimeEdit1->Date());
    Q_Fretes->ParamByName("Data_Final")->SetAsDateTime(AdrockDateTimeEdit2->Date());
    Q_Fretes->Open();
  }

  // Every carriage return and line feed becomes one blank (same length).
  static std::string RemoveQuebrasLinha(std::string texto) {
    std::replace_if(texto.begin(), texto.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return texto;
  }
};
