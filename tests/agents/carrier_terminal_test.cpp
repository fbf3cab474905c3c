// A person at the terminal: quillet-host shows the entity list, the clerk
// picks the demo carrier, opens its carrier form from the kind button and
// goes through every page; each shows its own data.
#include <gtest/gtest.h>

#include <string>

#include "terminal_host.h"

namespace {

TEST(CarrierTerminalTest, FromTheEntityListThroughEveryPage) {
  if (!terminal_host::Construido()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  // Row 5 of the list is party 5, carrier 2001. Each page is chosen by its
  // caption and shown; nothing was changed, so nothing asks to be saved.
  const terminal_host::TSaida r =
      terminal_host::Roda("carrier_terminal", {"call", "ex_entidade2"},
                          "linha ListaEntidades 5\n"
                          "clique B_Altera\n"
                          "clique rbTransportadora\n"
                          "clique bbEditTipoEntidade\n"
                          "escolha PageControl1 Frete Compra\nmostrar\n"
                          "escolha PageControl1 Frete Venda\nmostrar\n"
                          "escolha PageControlFrete Subcontratação\nmostrar\n"
                          "escolha PageControl2 Portador\nmostrar\n"
                          "escolha PageControl1 Conhecimento de Transporte\nmostrar\n"
                          "escolha pgConhecimento Seguro\nmostrar\n"
                          "escolha pgConhecimento CND\nmostrar\n"
                          "escolha PageControl1 Manifesto de Documentos Fiscais\nmostrar\n"
                          "escolha PageControl1 Monitoramento Viagem\nmostrar\n"
                          "clique B_Sair\n"
                          "fechar\nfechar\n");
  EXPECT_TRUE(r.ok) << r.texto;
  terminal_host::EsperaPaginas(r.texto, "== Detalhes Transportadora ==",
                               {{"tsFreteCompra: Frete Compra", "Rateio Valores do Frete sobre Compras"},
                                {"tsFrete: Frete", "Por quilômetro"},
                                {"tsDadosCartao: Dados do Cartão", "DBEdit10: 5067 2200 1234 5678"},
                                {"tsPortador: Portador", "EDTPortador_CPF: 390.533.447-05"},
                                {"tsGeralDados: Geral", "edtRTNRC: 4158302"},
                                {"tsSeguro: Seguro", "RCTR-C 0112.5821"},
                                {"tsCND: CND", "0041.2287.6102"},
                                {"tsManifesto: Manifesto de Documentos Fiscais", "Série por Empresa"},
                                {"tsMonitoramento: Monitoramento Viagem", "cbxMonitoramento"}});
  EXPECT_NE(std::string::npos, r.texto.find("ex_entidade2: concluída")) << r.texto;
  EXPECT_EQ(std::string::npos, r.texto.find("Deseja gravar os dados?")) << r.texto;
}

}  // namespace
