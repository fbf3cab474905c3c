// The two-area paging policy (two_area_carry.h).
#include "layouts/common/two_area_carry.h"

#include <algorithm>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/print_fields.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

int Teto(int comprimento, int divisor) { return (comprimento + divisor - 1) / divisor; }

std::string TextoLimpo(const TQuery& itens) {
  return JuntaLinhas(LimpaTextoImpressao(itens.FieldByName("DESCRICAO")->AsString()));
}

}  // namespace

TTransporteDuasAreas::TTransporteDuasAreas(TRDprint& impressora, TPosDuasAreas pos, TQuery& produtos,
                                           TQuery& servicos, TPassosDuasAreas passos)
    : impressora_(impressora), pos_(std::move(pos)), produtos_(produtos), servicos_(servicos),
      passos_(std::move(passos)), linha_produto_(pos_.linha_produto), linha_servico_(pos_.linha_servico) {
  if (pos_.linha_produto_continuada == 0) pos_.linha_produto_continuada = pos_.linha_produto;
}

// Lines foreseen: every product row, its description's lines (at most the
// cap); every service's description lines past the first, without a cap.
void TTransporteDuasAreas::Conta() {
  const int largura = pos_.largura_contagem;
  for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
    const int comprimento = Length(produtos_.FieldByName("DESCRICAO")->AsString());
    previstas_ += 1 + (comprimento > largura ? std::min(Teto(comprimento, largura), pos_.maximo_contagem_produto) : 0);
  }
  for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
    ++servicos_restantes_;
    const int comprimento = Length(servicos_.FieldByName("DESCRICAO")->AsString());
    if (comprimento > largura) previstas_ += Teto(comprimento, largura);
  }
  produtos_.First();
  servicos_.First();
}

void TTransporteDuasAreas::Imprime() {
  Conta();
  while (!produtos_.Eof() || !servicos_.Eof()) {
    // The last product waits for the services while more than the form
    // takes are left, but only on a full page: on a page with room it
    // prints, so that every pass moves on.
    if (!produtos_.Eof() &&
        (previstas_ > 1 || servicos_restantes_ <= pos_.servicos_em_espera || produtos_pagina_ < pos_.produtos))
      ImprimeProduto();
    Verifica();
  }
}

void TTransporteDuasAreas::ImprimeProduto() {
  transporte_produtos_ += produtos_.FieldByName("VALOR_TOTAL")->AsFloat();
  passos_.produto(linha_produto_);
  ++produtos_pagina_;
  const std::string descricao = TextoLimpo(produtos_);
  ImprimeTexto(impressora_, linha_produto_, pos_.coluna_descricao, Copy(descricao, 1, pos_.largura_primeira),
               pos_.estilo_descricao);
  for (int k = 0; k < pos_.pedacos_seguintes; ++k) {
    const int inicio = pos_.largura_primeira + 1 + k * pos_.largura_seguinte;
    if (Length(descricao) < inicio) break;
    ++linha_produto_;
    ++produtos_pagina_;
    Verifica();
    ImprimeTexto(impressora_, linha_produto_, pos_.coluna_descricao, Copy(descricao, inicio, pos_.largura_seguinte),
                 pos_.estilo_descricao);
  }
  produtos_.Next();
  ++linha_produto_;
  --previstas_;
}

// The services' passes once the products are done or their area is full;
// then the page change when anything is left.
void TTransporteDuasAreas::Verifica() {
  if (produtos_.Eof() || produtos_pagina_ >= pos_.produtos) PassesServicos();
  if (continua_) FechaPagina();
}

void TTransporteDuasAreas::PassesServicos() {
  int passes = 0;
  while (!servicos_.Eof() && passes < pos_.passes) {
    if (!produtos_.Eof() && servicos_restantes_ == 1) break;
    ++passes;
    if (pendente_.empty()) {
      transporte_servicos_ += servicos_.FieldByName("VALOR_TOTAL")->AsFloat();
      if (passos_.servico) passos_.servico(linha_servico_);
      pendente_ = TextoLimpo(servicos_);
    }
    ImprimeTexto(impressora_, linha_servico_, pos_.coluna_servico, Copy(pendente_, 1, pos_.largura_servico),
                 pos_.estilo_servico);
    pendente_ = Copy(pendente_, pos_.largura_servico + 1);
    if (Length(pendente_) >= 2) {
      if (passes == pos_.passes) {  // the rest waits for the next page
        if (pos_.avanca_ao_parar) ++linha_servico_;
        break;
      }
      ++linha_servico_;
      ++passes;
      ImprimeTexto(impressora_, linha_servico_, pos_.coluna_servico,
                   RemoveAcentos(Copy(pendente_, 1, pos_.largura_servico)), pos_.estilo_servico);
      pendente_ = Copy(pendente_, pos_.largura_servico + 1);
    }
    if (pendente_.empty()) {
      // Withheld once a service, under its description's last piece.
      if (servicos_.FieldByName("IRRF")->AsFloat() > 0 && passos_.retencao) passos_.retencao(++linha_servico_);
      servicos_.Next();
    }
    ++linha_servico_;
    --servicos_restantes_;
  }
  continua_ = !(produtos_.Eof() && servicos_.Eof() && pendente_.empty());
}

void TTransporteDuasAreas::FechaPagina() {
  if (transporte_produtos_ > 0)
    impressora_.Imp(linha_produto_, pos_.coluna_a_transportar,
                    pos_.a_transportar + FormatFloat(pos_.mascara_a_transportar, transporte_produtos_));
  if (transporte_servicos_ > 0)
    impressora_.Imp(linha_servico_, pos_.coluna_a_transportar,
                    pos_.a_transportar + FormatFloat(pos_.mascara_a_transportar, transporte_servicos_));
  if (passos_.fecha_folha) passos_.fecha_folha();
  impressora_.ProximaPagina();
  if (passos_.abre_folha) passos_.abre_folha();
  linha_produto_ = pos_.linha_produto_continuada;
  linha_servico_ = pos_.linha_servico;
  // A new page counts its own products, also when nothing was carried.
  produtos_pagina_ = 0;
  continua_ = false;
  if (transporte_produtos_ > 0) {
    impressora_.Imp(linha_produto_, pos_.coluna_de_transporte_produto,
                    pos_.de_transporte + FormatFloat(pos_.mascara_de_transporte, transporte_produtos_));
    produtos_pagina_ = 1;
    ++linha_produto_;
  }
  if (transporte_servicos_ > 0) {
    impressora_.Imp(linha_servico_, pos_.coluna_de_transporte_servico,
                    pos_.de_transporte + FormatFloat(pos_.mascara_de_transporte, transporte_servicos_));
    ++linha_servico_;
  }
}
