// The certificate and guide layouts on the style-A and style-B runs
// (style_runs.h): each takes the address of the host's variable that holds
// its certificate form and prints one document on the form's printer
// component, whose report the host opened.
#pragma once

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Certificates.
void impressao_certificado_sanitario_pellurin(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_brisolet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_kindrossa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_mervanti(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_tremazin(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_avulso_sarnukel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_certificado_sanitario_rolvex_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);

// Transit guides.
void ImpressaoGuiaTransitoZonnivet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_castellun(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressaoGuiaTransitoUlvestad(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_ulvestad_merrowind(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_kindrossa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_tremazin(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_avulso_sarnukel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
void impressao_guia_transito_rolvex_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma);
