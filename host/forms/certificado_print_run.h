// One print of a sanitary certificate from the host: the command's
// arguments (the loose invoice certified and what the person types into the
// certificate dialog), and the dialog made ready for the export: the
// loose-invoice form on the invoice and its company, the certificate rows,
// the company's print-data flag, the edits filled and the printer's output.
// Opening and closing the report around the call is the host command's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/forms/nota_print_run.h"

class TF_Nota_Avulsa;
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
class THostFormSession;

namespace hostforms {

struct CertificateRequest {
  std::string export_name;
  int64_t nota = 0;  // the loose invoice's key (SEQUENCIAL_NOTA_SAIDA)
  std::string serie = "1", grau1 = "0", grau2 = "GRAUS";
  double vias = 3;
  std::string transporte, placa, lacre, sif, origem, observacao;
  double hora_lacre = 0;  // time of day; 0: none
  PrintRequest saida;     // preview and --saida, as the invoice prints take them
};

// EXPORT --nota K [--serie S] [--graus G] [--graus-texto T] [--vias N] [--transporte T]
//        [--placa P] [--lacre N] [--hora-lacre HH:MM] [--sif S] [--origem E] [--obs TEXTO]
//        [--preview|--imprimir] [--saida texto:ARQ|escp:ARQ|fila:NOME|pdf:ARQ|porta]
CertificateRequest ParseCertificateArguments(const std::vector<std::string>& args);
extern const char* const kCertificateUsage;

// True for the sanitary-certificate and transit-guide exports.
bool IsCertificateExport(const std::string& export_name);

// Raises Exception (Portuguese) for an unknown invoice or one that is not a
// loose invoice (ORIGEM 'M').
void PrepareCertificate(TF_Nota_Avulsa& avulsa, TF_Rel_Nota_Avulsa_Certificado_Inspecao& form,
                        THostFormSession& data, const CertificateRequest& request,
                        std::shared_ptr<PrintSink> sink);

}  // namespace hostforms
