// The host's certificate dialog beside the other forms of a layout fixture:
// the loose-invoice form and TF_Rel_Nota_Avulsa_Certificado_Inspecao made
// ready for one loose invoice as quillet-host does (the request's edits),
// its printer on the fixture's page file, the report opened before the
// certificate layout and closed after it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/forms/certificado_inspecao.h"
#include "host/forms/certificado_print_run.h"
#include "host/forms/nota_avulsa.h"
#include "core/library/library_globals.h"
#include "layouts/certificates/certificate_layouts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

template <class Base>
class WithCertificateForm : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::IsSkipped()) return;
    nota_certificado = std::make_unique<TF_Nota_Avulsa>(nullptr, *this->forms_session);
    certificado = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(nullptr, *this->forms_session);
    certificado->RDprint1->SetSink(this->sink);
    pedido_certificado.transporte = "RODOVIARIO";
    pedido_certificado.placa = "NKT4821";
    pedido_certificado.lacre = "BD-0077";
    pedido_certificado.hora_lacre = EncodeTime(14, 30, 0, 0);
  }
  void TearDown() override {
    if (certificado && certificado->RDprint1->Aberto()) certificado->RDprint1->Abortar();
    certificado.reset();
    nota_certificado.reset();
    Base::TearDown();
  }

  // The dialog on loose invoice `key` with `pedido_certificado`'s edits.
  void PrepareCertificateForm(int key) {
    pedido_certificado.nota = key;
    hostforms::PrepareCertificate(*nota_certificado, *certificado, *this->forms_session, pedido_certificado,
                                  this->sink);
  }
  // Runs `layout` on the dialog as far as prepared; true when it ended
  // silently (its report then discarded, as the host does).
  bool PrintCertificateOnForm(TCertificateLayoutRoutine layout) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* variavel = certificado.get();
    certificado->RDprint1->Abrir();
    TLibraryScope scope;
    try {
      layout(&variavel);
    } catch (const EAbort&) {
      certificado->RDprint1->Abortar();
      return true;
    } catch (...) {
      certificado->RDprint1->Abortar();
      throw;
    }
    certificado->RDprint1->Fechar();
    return false;
  }
  bool PrintCertificate(TCertificateLayoutRoutine layout, int key) {
    PrepareCertificateForm(key);
    return PrintCertificateOnForm(layout);
  }

  struct CertificateRow {
    std::string consignee, destination, invoices = "901";
  };
  // Q_Relatorio replaced by `rows` (item k of 10 kg and 1 box each, product
  // 8100k).
  void SetRows(const std::vector<CertificateRow>& rows) {
    std::string sql;
    for (size_t k = 0; k < rows.size(); ++k) {
      const std::string item = (k < 9 ? "Item 0" : "Item ") + std::to_string(k + 1);
      const std::string product = std::to_string(81000 + k + 1);
      sql += std::string(k ? " UNION ALL " : "") + "SELECT '" + item +
             "' DESCRICAO, 10 PESO, 1 QUANTIDADE, 'CX' NATUREZA_VOLUME, '" + rows[k].invoices + "' NOTAS, '" +
             rows[k].consignee + "' CONSIGNATARIO, '" + rows[k].destination +
             "' DESTINO, 'Frigorifico' REMETENTE, 'Frigorifico' EMBARCADOR, 'Rio Verde - GO' PONTO_EMBARQUE, "
             "'Rio Verde' CIDADE, 'Abatedouro' ESTABELECIMENTO_ORIGEM, '1234' SIF, ' ' MARCA, "
             "SYSDATE DATA_EMISSAO, '" + product + "' PRODUTO, '" + product + "/1234' CODIGO_PRODUTO_SIF FROM DUAL";
    }
    TSessionScope scope(this->forms_session->Session());
    if (design_sql_.empty()) design_sql_ = certificado->Q_Relatorio->SQL().Text();
    certificado->Q_Relatorio->Close();
    certificado->Q_Relatorio->SQL().SetText(sql + " ORDER BY 1");
    certificado->Q_Relatorio->Open();
  }
  // The dialog prepared again on `key`, with its own query.
  void PrepareAgain(int key) {
    if (!design_sql_.empty()) {
      certificado->Q_Relatorio->Close();
      certificado->Q_Relatorio->SQL().SetText(design_sql_);
    }
    PrepareCertificateForm(key);
  }

  hostforms::CertificateRequest pedido_certificado;
  std::unique_ptr<TF_Nota_Avulsa> nota_certificado;
  std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> certificado;

 private:
  std::string design_sql_;
};
