// The argument kinds of the export lists (plugins/*/export_list.inc): what
// the host passes, as the C++ type the export receives. Host objects are our
// own classes shared through the platform library; the plug-ins see their
// declarations only.
#pragma once

namespace db { class Connection; }
class TDataSet;
class TRDprint;
class TF_Nota_Faturada;
class TF_Nota_Avulsa;
class TF_Devolucao_Nota_Saida;
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
class TF_Fretes_CTRC;

namespace export_kinds {

using Unused = void*;                          // passed by the host, not read
using DatabaseHandle = db::Connection*;        // the host's open session
using Modal = bool;                            // show the registry form modally
using NotaFaturada = TF_Nota_Faturada*;        // the invoiced-notes form
using NotaAvulsa = TF_Nota_Avulsa*;            // the loose-invoice form
using DevolucaoNotaSaida = TF_Devolucao_Nota_Saida*;  // the customer-return form
// The host's variable holding its certificate form.
using CertificadoInspecao = TF_Rel_Nota_Avulsa_Certificado_Inspecao**;
using Titulos = TDataSet*;                     // the host's receivable-titles data set
using Impressora = TRDprint*;                  // the printer component of the calling form
using FretesCTRC = TF_Fretes_CTRC**;           // the host's variable holding its waybill form

}  // namespace export_kinds
