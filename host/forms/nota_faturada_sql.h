// The SQL texts of the host's invoiced-notes form, written against the demo
// schema in Oracle SQL (run through the translation layer). Kept apart from
// the form so that the texts can be read as one listing; the form only
// assigns them. Parameters are bound; nothing here is built from input.
#pragma once

#include <string>

namespace hostforms_sql {

extern const std::string kNotaFiscal;
extern const std::string kBaseImprimeNota;
extern const std::string kItemNotaFrig;
extern const std::string kItemNotaMetodoC;
extern const std::string kItemNotaBrisolet;
extern const std::string kItemNotaGeral;
extern const std::string kItemNotaZulmaret;
extern const std::string kItemPedido;
extern const std::string kFatura;
extern const std::string kTituloNota;
extern const std::string kObservacaoMetodoC;
extern const std::string kObservacaoZivuduru;
extern const std::string kObsSenquiro;
extern const std::string kResumo;
extern const std::string kVerificaZivuduru;
extern const std::string kVerificaDistribuicao;
extern const std::string kBaseDuplicata;
extern const std::string kDuplicataZivuduru;
extern const std::string kImpressaoDuplicata;
extern const std::string kDuplicataSemTitulo;
extern const std::string kImpressaoDuplicataSenquiro;
extern const std::string kTituloObservacao;
extern const std::string kFrete;
extern const std::string kParametros;
extern const std::string kPesoNota;
extern const std::string kPesquisaEmpresa;
extern const std::string kNotaFarinha;
extern const std::string kVerificaPauta;
extern const std::string kVerificaReducao;
extern const std::string kAtualizaNotaC;
extern const std::string kAtualizaNota;
extern const std::string kAtualizaTitulo;

}  // namespace hostforms_sql

namespace hostforms_sql {
// The loose-invoice form's texts.
extern const std::string kAvulsaNotaSaida;
extern const std::string kAvulsaEmpresa;
extern const std::string kAvulsaNotaSaidaServico;
extern const std::string kAvulsaItens;
extern const std::string kAvulsaTributacao;
}  // namespace hostforms_sql
