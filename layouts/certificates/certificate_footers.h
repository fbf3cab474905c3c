// The footer blocks of the host's certificate form, printed on its printer
// component for the small certificate and guide layouts that print only their
// item lines: each routine is one position table read by one interpreter.
// Every column is shifted by the form's DeslocamentoColuna; texts are in 17
// cpi unless the table says 10 cpi. Row fields come from the current row of
// Q_Relatorio, the company's name and city from the loose-invoice form's
// company, the totals from the form's TotalPeso and TotalQuantidade.
#pragma once

#include "layouts/certificates/certificate_run.h"

// The billing method "METODO_C" in the configuration: the footers' and
// layouts' other arrangement.
bool MetodoC();

void ImprimeRodapeCertificadoUlvestad(TFormaCertificado& forma);
void ImprimeRodapeGuiaUlvestad(TFormaCertificado& forma);
void ImprimeRodapeCertificadoKindrossa(TFormaCertificado& forma);
void ImprimeRodapeGuiaKindrossa(TFormaCertificado& forma);  // the same block as the certificate's
void ImprimeRodapeGuiaCastellun(TFormaCertificado& forma);
