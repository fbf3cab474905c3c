// The paging policy of the forms with two item areas on one page: product
// rows in an area of N lines, service rows further down in passes of their
// own, both carried over together. A pass of the loop places one product row
// (and the lines of its description, each checked); when the products are
// done or their area is full, the service passes of the page follow; when
// anything is left, the page ends with "A TRANSPORTAR" and each area's
// running total, the layout's fillers and stub, and the next page gets the
// header again and "DE TRANSPORTE" in each area whose total is above 0.
// Every pass places a row or a service piece: the loop always ends.
#pragma once

#include <functional>
#include <string>

#include "platform/print/rdprint.h"

class TQuery;

struct TPosDuasAreas {
  // Products: the first line of a page's area, and on a continued page the
  // line of its carry-in line (0: the same); lines of the area.
  int linha_produto = 0;
  int linha_produto_continuada = 0;
  int produtos = 10;
  // A product's description: the first piece on the row's line, then up to
  // `pedacos_seguintes` pieces, each on a line of its own.
  int coluna_descricao = 0;
  int largura_primeira = 0;
  int largura_seguinte = 0;
  int pedacos_seguintes = 0;
  TFonteEstilo estilo_descricao = 0;
  // Services: passes from `linha_servico`, `passes` a page; a pass places a
  // piece of the description and, while more of it is pending, a second.
  int linha_servico = 0;
  int passes = 5;
  int coluna_servico = 0;
  int largura_servico = 0;
  TFonteEstilo estilo_servico = 0;
  // A page's last pass that leaves more text for the next page moves the
  // service line on (the carry-out line below that text), or leaves it.
  bool avanca_ao_parar = true;
  // Lines foreseen: a description's characters a line, a product's at most.
  int largura_contagem = 0;
  int maximo_contagem_produto = 4;
  // The last product row waits on a full page while more services than this
  // are left (on a page with room it prints).
  int servicos_em_espera = 12;
  // The carry lines.
  int coluna_a_transportar = 28;
  std::string a_transportar = "A TRANSPORTAR....    ";
  std::string mascara_a_transportar = "##,###,##0.00";
  int coluna_de_transporte_produto = 8;
  int coluna_de_transporte_servico = 2;
  std::string de_transporte = "DE TRANSPORTE ..... ";
  std::string mascara_de_transporte = "###,###,##0.00";
};

// The layout's own texts of the two areas.
struct TPassosDuasAreas {
  std::function<void(int linha)> produto;   // the product row's fields (not its description)
  std::function<void(int linha)> servico;   // a service row's fields on its first line (none: none)
  // The withholding line of a service row with IRRF above 0, once, on the
  // line after the last piece of its description.
  std::function<void(int linha)> retencao;
  std::function<void()> fecha_folha;  // a full page's fillers and stub, before the next page
  std::function<void()> abre_folha;   // the next page's header
};

class TTransporteDuasAreas {
 public:
  // `produtos` and `servicos` are open; they are walked from their first rows.
  TTransporteDuasAreas(TRDprint& impressora, TPosDuasAreas pos, TQuery& produtos, TQuery& servicos,
                       TPassosDuasAreas passos);

  // Places every row of both areas, over as many pages as they take.
  void Imprime();

  // The line after the last product row placed.
  int LinhaProduto() const { return linha_produto_; }

 private:
  void Conta();
  void ImprimeProduto();
  void Verifica();
  void PassesServicos();
  void FechaPagina();

  TRDprint& impressora_;
  TPosDuasAreas pos_;
  TQuery& produtos_;
  TQuery& servicos_;
  TPassosDuasAreas passos_;
  int linha_produto_, linha_servico_;
  int produtos_pagina_ = 0;
  int previstas_ = 0;            // lines foreseen, one less per product row placed
  int servicos_restantes_ = 0;   // service rows, one less per pass
  double transporte_produtos_ = 0, transporte_servicos_ = 0;
  std::string pendente_;         // the current service's description not placed yet
  bool continua_ = false;        // the page ends with the carry lines
};
