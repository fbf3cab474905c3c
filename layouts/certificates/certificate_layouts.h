// The sanitary-certificate and transit-guide layouts' main routines: each takes the address of
// the host's variable that holds its certificate form and prints one
// certificate on the form's printer component, whose report the host opened.
#pragma once

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

using TCertificateLayoutRoutine = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**);

void impressao_certificado_sanitario_lornavik(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_lornaviknorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_pimbrosk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_dravenko(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_dravenko_corvanel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_dravenko_ostwen(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void ImpressaoCertificadoSanitarioDravenkoPavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_zonnivet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_velquor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);

// Transit guides on the ladder run, and the Lornavik guide.
void impressao_guia_transito_dravenko(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_dravenko_corvanel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void ImpressaoGuiaTransitoDravenkoPavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_pavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_fennori(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_lornavik(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
