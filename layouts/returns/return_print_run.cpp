// The return print run (see return_print_run.h). Queries are the run's own,
// on "Data_Base" of the library's session, freed on every path.
#include "layouts/returns/return_print_run.h"

#include <map>
#include <memory>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/devolucao_nota_saida.h"
#include "layouts/common/body_text.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/paging.h"
#include "layouts/common/invoice_numbering.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/stop_point.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kLimiteItens = "A nota possui mais itens que o permitido!";
const char* const kTituloReferenciadas = "ENTRADA DEVOLUCAO REFERENTE A:";

void ConfiguraPagina(TRDprint& impressora, const TPaginaDevolucao& pagina) {
  if (pagina.preview) impressora.OpcoesPreview.Preview = true;
  impressora.FonteTamanhoPadrao = pagina.pitch;
  impressora.TamanhoQteLPP = pagina.lpp;
  impressora.TamanhoQteLinhas = pagina.linhas;
  impressora.TamanhoQteColunas = pagina.colunas;
  if (pagina.usa_gerenciador) impressora.UsaGerenciadorImpr = true;
}

// The rural property chosen on the form, when it has a row.
std::unique_ptr<TPropriedadeRural> PropriedadeRural(TF_Devolucao_Nota_Saida& form,
                                                    const TTextosDevolucao& textos) {
  auto query = QueryDoLayout(TextoPropriedadeRural(textos));
  query->ParamByName("propriedade")->SetAsFloat(form.IdPropriedadeRural);
  query->Open();
  if (query->IsEmpty()) return nullptr;
  auto propriedade = std::make_unique<TPropriedadeRural>();
  auto valor = [&](const char* campo) { return query->FieldByName(campo)->AsString(); };
  propriedade->endereco = valor("endereco");
  propriedade->bairro = valor("bairro");
  propriedade->cidade = valor("cidade");
  propriedade->cep = valor("cep");
  propriedade->uf = valor("uf");
  propriedade->inscricao_produtor = valor("inscricao_produtor");
  return propriedade;
}

// The return's observation joined into one line and cut in pieces.
std::vector<std::string> PedacosObservacao(const TQuery& cabecalho, const TObservacaoDevolucao& obs) {
  if (obs.tamanho <= 0) return {};
  const std::string texto = Trim(JuntaLinhas(cabecalho.FieldByName("OBSERVACOES")->AsString()));
  return PedacosDoTexto(texto, obs.tamanho, (Length(texto) + obs.tamanho - 1) / obs.tamanho);
}

bool LinhaDeProduto(const TQuery& itens) { return !itens.FieldByName("CODIGO_PRODUTO")->IsNull(); }
bool LinhaDeObservacao(const TQuery& itens) {
  return itens.FieldByName("CODIGO_PRODUTO")->IsNull() && !itens.FieldByName("OBSERVACAO")->IsNull();
}

// Rows and observation lines the return takes: one per item row, the lines
// an observation row adds at its carriage returns, one per piece of the
// return's observation.
int LinhasDaDevolucao(TQuery& itens, const TQuery& cabecalho, const TObservacaoDevolucao& obs) {
  int linhas = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++linhas;
    if (LinhaDeObservacao(itens))
      linhas += LinhasExtrasObservacao(itens.FieldByName("OBSERVACAO")->AsString());
  }
  return linhas + static_cast<int>(PedacosObservacao(cabecalho, obs).size());
}

void ImprimeItens(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout) {
  const TItensDevolucao& pos = layout.itens;
  TQuery& itens = devolucao.itens;
  TFonteCampos fonte;
  fonte.dados = &itens;
  fonte.numero_nota = devolucao.numero;
  int linha = pos.primeira_linha - 1;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++linha;
    if (LinhaDeProduto(itens)) {
      ImprimeCampos(devolucao.impressora, pos.produto, fonte, linha);
    } else if (LinhaDeObservacao(itens)) {
      linha += ImprimeObservacao(devolucao.impressora, itens.FieldByName("OBSERVACAO")->AsString(),
                                 linha, pos.coluna_observacao);
    } else {
      devolucao.impressora.Imp(linha, pos.coluna_desconto,
                               Copy(itens.FieldByName("DESCRICAO_PRODUTO")->AsString(), 1, 40));
      const double valor = itens.FieldByName("VALOR_DESCONTO")->AsFloat();
      if (valor > 0)
        devolucao.impressora.Imp(linha, pos.coluna_valor_desconto,
                                 CompletaEspacosEsquerda(FormatFloat("#,0.00;0", valor), 10));
    }
  }
  ++linha;  // one empty line before the return's observation
  for (const std::string& pedaco : PedacosObservacao(devolucao.cabecalho, layout.observacao))
    devolucao.impressora.Imp(++linha, layout.observacao.coluna, pedaco);
}

// The item rows and the return's observation over as many pages as they take.
void ImprimeItensContinuados(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                             const std::function<void()>& cabecalho) {
  const TItensDevolucao& pos = layout.itens;
  const TContinuacaoDevolucao& cont = layout.continuacao;
  TRDprint& impressora = devolucao.impressora;
  TQuery& itens = devolucao.itens;
  TFonteCampos fonte;
  fonte.dados = &itens;
  fonte.numero_nota = devolucao.numero;
  const std::vector<std::string> pedacos = PedacosObservacao(devolucao.cabecalho, layout.observacao);
  const int reserva = static_cast<int>(pedacos.size());

  double total = 0;
  int linha = pos.primeira_linha - 1;
  int linha_da_quebra = 0;
  const TQuebraAntecipada quebra(pos.primeira_linha + 1, cont.ultima_linha, [&] {
    ImprimeLinhaTransporte(impressora, linha_da_quebra, cont.coluna, cont.a_transportar, cont.mascara, 0,
                           total);
    ImprimeCampos(impressora, cont.asteriscos, fonte);
    impressora.ProximaPagina();
    cabecalho();
    ImprimeLinhaTransporte(impressora, pos.primeira_linha, cont.coluna, cont.de_transporte, cont.mascara,
                           0, total);
  });
  // The next line, on a new page when it (and `seguintes` after it) would not fit.
  auto proxima = [&](int seguintes) {
    linha_da_quebra = linha + 1;
    linha = quebra.Linha(linha + 1, seguintes);
    return linha;
  };

  int fileira = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const bool ultima = ++fileira == itens.FieldByName("QTD_ITENS")->AsInteger();
    const int seguintes = ultima ? reserva : 0;
    proxima(seguintes);
    if (LinhaDeProduto(itens)) {
      ImprimeCampos(impressora, pos.produto, fonte, linha);
      total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
    } else if (LinhaDeObservacao(itens)) {
      const std::string texto = itens.FieldByName("OBSERVACAO")->AsString();
      if (Pos("\r", texto) == 0) impressora.Imp(linha, pos.coluna_observacao, LimpaTextoImpressao(texto));
      else ImprimeTextoCorpo(impressora, texto, pos.coluna_observacao, linha, [&] { return proxima(seguintes); });
    } else {
      impressora.Imp(linha, pos.coluna_desconto, Copy(itens.FieldByName("DESCRICAO_PRODUTO")->AsString(), 1, 40));
      const double valor = itens.FieldByName("VALOR_DESCONTO")->AsFloat();
      if (valor > 0)
        impressora.Imp(linha, pos.coluna_valor_desconto, CompletaEspacosEsquerda(FormatFloat("#,0.00;0", valor), 10));
    }
    if (ultima)
      for (const std::string& pedaco : pedacos) impressora.Imp(++linha, layout.observacao.coluna, pedaco);
  }
}

void ImprimeCgcCliente(TRDprint& impressora, const TLayoutDevolucao& layout, const TQuery& cabecalho) {
  if (layout.cgc.linha > 0)
    impressora.Imp(layout.cgc.linha, layout.cgc.coluna,
                   CgcDevolucao(cabecalho.FieldByName("TIPO_PESSOA")->AsString(),
                                cabecalho.FieldByName("CGC_CLIENTE")->AsString()));
}

void ImprimeDesconto(TRDprint& impressora, const TQuery& itens, const TItensDevolucao& pos, int linha) {
  impressora.Imp(linha, pos.coluna_desconto, Copy(itens.FieldByName("DESCRICAO_PRODUTO")->AsString(), 1, 40));
  const double valor = itens.FieldByName("VALOR_DESCONTO")->AsFloat();
  if (valor > 0)
    impressora.Imp(linha, pos.coluna_valor_desconto, CompletaEspacosEsquerda(FormatFloat("#,0.00;0", valor), 10));
}

// The item rows on as many sheets as they take; the sheet count and the last
// sheet's label agree with the sheets printed.
void ImprimeItensEmFolhas(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                          const std::function<void()>& cabecalho) {
  const TItensDevolucao& pos = layout.itens;
  const TFolhasDevolucao& folhas = layout.folhas;
  TRDprint& impressora = devolucao.impressora;
  TQuery& itens = devolucao.itens;
  const TFonteCampos fonte_cabecalho = devolucao.Fonte();
  TFonteCampos fonte;
  fonte.dados = &itens;
  fonte.numero_nota = devolucao.numero;

  int linhas = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++linhas;
    if (LinhaDeObservacao(itens)) linhas += LinhasExtrasObservacao(itens.FieldByName("OBSERVACAO")->AsString());
  }
  TTransporteItens transporte(
      impressora, folhas.transporte, linhas,
      [&] {
        if (folhas.cabecalho_continuacao.empty()) return cabecalho();
        ImprimeCampos(impressora, folhas.cabecalho_continuacao, fonte_cabecalho);
        ImprimeCgcCliente(impressora, layout, devolucao.cabecalho);
      },
      [&] { ImprimeCampos(impressora, folhas.bloco_continuacao, fonte_cabecalho); });
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = transporte.ProximaLinha(total);
    if (LinhaDeObservacao(itens)) {
      const std::string texto = itens.FieldByName("OBSERVACAO")->AsString();
      if (Pos("\r", texto) == 0) impressora.Imp(linha, pos.coluna_observacao, LimpaTextoImpressao(texto));
      else ImprimeTextoCorpo(impressora, texto, pos.coluna_observacao, linha, [&] { return transporte.ProximaLinha(total); });
      continue;
    }
    const bool produto = LinhaDeProduto(itens);
    if (pos.fileira_por_layout) pos.fileira_por_layout(devolucao, linha);
    else if (!produto) ImprimeDesconto(impressora, itens, pos, linha);
    else if (pos.produto_por_layout) pos.produto_por_layout(impressora, itens, linha);
    else ImprimeCampos(impressora, pos.produto, fonte, linha);
    // A discount line adds nothing to the carried total.
    if (produto) total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
  }
  if (transporte.Paginas() > 1 && folhas.folha_final.linha > 0)
    impressora.Imp(folhas.folha_final.linha, folhas.folha_final.coluna,
                   TextoFolhaTransporte(folhas.transporte, transporte.Paginas(), transporte.Paginas(), false));
}

// Lines each row counts: the layout's, or 1 and 2 with its tax note.
std::vector<int> LinhasPorFileira(TQuery& itens, const TPaginasContadasDevolucao& pag) {
  std::vector<int> linhas;
  for (itens.First(); !itens.Eof(); itens.Next())
    linhas.push_back(pag.linhas_da_fileira ? pag.linhas_da_fileira(itens)
                                           : itens.FieldByName("OBSERVACAO")->IsNull() ? 1 : 2);
  return linhas;
}

// Pages the rows take: a page ends after the row that fills its lines when
// more rows follow; a continued page holds one line less.
int PaginasContadas(const std::vector<int>& linhas, int por_pagina) {
  int paginas = 1, usadas = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    usadas += linhas[i];
    if (usadas >= por_pagina - (paginas > 1 ? 1 : 0) && i + 1 < linhas.size()) {
      ++paginas;
      usadas = 0;
    }
  }
  return paginas;
}

void ImprimeItensEmPaginasContadas(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                                   const std::function<void()>& cabecalho_continuado) {
  const TItensDevolucao& pos = layout.itens;
  const TPaginasContadasDevolucao& pag = layout.paginas;
  TRDprint& impressora = devolucao.impressora;
  TQuery& itens = devolucao.itens;
  const TFonteCampos fonte_cabecalho = devolucao.Fonte();
  const std::vector<int> linhas = LinhasPorFileira(itens, pag);
  TContagemFolhas folhas(PaginasContadas(linhas, pag.linhas));

  double total = 0;
  int linha = pag.primeira_linha - 1;
  int usadas = 0;
  bool com_transporte = false;  // the page opened with the carry-in line
  size_t fileira = 0;
  for (itens.First(); !itens.Eof(); itens.Next(), ++fileira) {
    if (pag.fileira) {
      usadas += pag.fileira(devolucao, linha);
    } else {
      ++linha;
      ++usadas;
      pos.produto_por_layout(impressora, itens, linha);
      if (!itens.FieldByName("OBSERVACAO")->IsNull()) {
        ++linha;
        ++usadas;
        impressora.Imp(linha, pag.coluna_nota, Copy(JuntaLinhas(itens.FieldByName("OBSERVACAO")->AsString()), 1, 80));
      }
    }
    total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
    const int cabem = pag.linhas - (com_transporte ? 1 : 0);
    if (usadas < cabem || fileira + 1 >= linhas.size()) continue;
    ImprimeLinhaTransporte(impressora, linha + 1, pag.coluna_transporte, pag.a_transportar,
                           pag.mascara_a_transportar, 0, total);
    ImprimeCampos(impressora, pag.bloco_continuacao, fonte_cabecalho);
    if (pag.fecha_pagina) pag.fecha_pagina(devolucao);
    impressora.ProximaPagina();
    folhas.Quebra();
    cabecalho_continuado();
    linha = pag.primeira_linha;
    usadas = 0;
    com_transporte = !pag.transporte_na_fileira || total != 0;
    if (!com_transporte) continue;
    if (pag.transporte_na_fileira) ++linha;
    ImprimeLinhaTransporte(impressora, linha, pag.coluna_de_transporte > 0 ? pag.coluna_de_transporte : pag.coluna_transporte,
                           pag.de_transporte,
                           pag.mascara_de_transporte, 0, total);
  }
}

void ImprimeReferenciadas(TDevolucaoEmImpressao& devolucao, TQuery& referenciadas,
                          const TBlocoReferenciadas& bloco) {
  referenciadas.Close();
  referenciadas.ParamByName("ID_DEVOLUCAO_CLIENTE")
      ->SetAsFloat(devolucao.cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
  referenciadas.Open();
  if (referenciadas.IsEmpty()) return;
  referenciadas.First();
  devolucao.impressora.Imp(bloco.primeira_linha, bloco.coluna, kTituloReferenciadas);
  devolucao.linhas_referenciadas = 1;
  for (int linha = bloco.primeira_linha + 1; linha <= bloco.ultima_linha && !referenciadas.Eof();
       ++linha, referenciadas.Next()) {
    devolucao.impressora.Imp(linha, bloco.coluna,
                             "NOTA FISCAL Nro. " + referenciadas.FieldByName("NOTA_SAIDA")->AsString() +
                                 " EMITIDA EM: " + referenciadas.FieldByName("DATA_EMISSAO")->AsString());
    ++devolucao.linhas_referenciadas;
  }
}

// The state that decides the write-back, and the stored number.
bool Grava(const std::string& estado) { return estado != "I" && estado != "C"; }
// Whether the entry invoice's state lets the layout's test write back.
bool GravaPelaNota(const std::string& estado, TTesteGravacao teste) {
  if (teste == TTesteGravacao::NotaEntradaNaoCancelada) return estado != "C";
  if (teste == TTesteGravacao::NotaEntradaNaoImpressa) return estado != "I";
  return Grava(estado);
}
std::string EstadoTestado(const TQuery& cabecalho, TTesteGravacao teste) {
  const std::string devolucao = cabecalho.FieldByName("SITUACAO_DEVOLUCAO")->AsString();
  if (teste == TTesteGravacao::Devolucao || (teste == TTesteGravacao::Ambos && !Grava(devolucao)))
    return devolucao;
  return cabecalho.FieldByName("SITUACAO")->AsString();
}

// The return's state as it stands in the database (another session may have
// printed it since the header was read).
std::string EstadoNoBanco(const TQuery& cabecalho, TTesteGravacao teste) {
  if (teste == TTesteGravacao::Ambos) {
    const std::string devolucao = EstadoNoBanco(cabecalho, TTesteGravacao::Devolucao);
    return Grava(devolucao) ? EstadoNoBanco(cabecalho, TTesteGravacao::NotaEntrada) : devolucao;
  }
  auto query = QueryDoLayout(
      teste == TTesteGravacao::Devolucao
          ? "SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :chave"
          : "SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :chave");
  query->ParamByName("chave")->SetAsFloat(
      cabecalho.FieldByName(teste == TTesteGravacao::Devolucao ? "ID_DEVOLUCAO_CLIENTE"
                                                               : "SEQUENCIAL_NOTA_ENTRADA")
          ->AsFloat());
  query->Open();
  return query->IsEmpty() ? std::string() : query->FieldByName("SITUACAO")->AsString();
}

// Whether the return's number is drawn from the company's counter.
bool SorteiaNumero(const TLayoutDevolucao& layout, const TQuery& cabecalho) {
  if (layout.numeracao == TNumeracaoDevolucao::Armazenada ||
      layout.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero)
    return false;
  if (cabecalho.FieldByName("SITUACAO")->AsString() == "I") return false;
  if (layout.mantem_numero && layout.mantem_numero(cabecalho)) return false;
  if (layout.numera_pela_devolucao && cabecalho.FieldByName("SITUACAO_DEVOLUCAO")->AsString() == "I") return false;
  if (layout.numeracao == TNumeracaoDevolucao::Configurada ||
      layout.numeracao == TNumeracaoDevolucao::ConfiguradaOuZero) {
    const Variant controla = PegaConfiguracao("controla_formulario");
    if (!controla.IsNull() && controla.AsFloat() != 0) return false;
  }
  return true;
}

void RecusaSemNumero(const TQuery& cabecalho) {
  MessageDlg("A devolução " + cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsString() +
                 " não tem o número da nota fiscal de entrada gravado: ela não foi impressa nem "
                 "marcada como impressa.",
             mtWarning, {mbOK});
}

void ExecutaGravacao(const TLayoutDevolucao& layout, const TQuery& cabecalho, double numero) {
  if (!layout.texto_gravacao.empty()) {
    // The layout's own statement, committed with the return (the host's
    // session has nothing of this run left pending).
    auto bloco = QueryDoLayout(layout.texto_gravacao);
    bloco->ParamByName("ID_DEVOLUCAO_CLIENTE")
        ->SetAsFloat(cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
    if (TParam* nota = bloco->Params().FindParam("nota")) nota->SetAsFloat(numero);
    bloco->ExecSQL();
    return;
  }
  auto bloco = QueryDoLayout(TextoGravacaoDevolucao(layout.textos));
  bloco->ParamByName("nota")->SetAsFloat(numero);
  bloco->ParamByName("empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
  bloco->ParamByName("ID_DEVOLUCAO_CLIENTE")
      ->SetAsFloat(cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
  bloco->ExecSQL();
}

// A write-back that waits for the preview.
struct TGravacaoAdiada {
  double devolucao, empresa, numero;
};

// The sink of a closing report, that tells whether the pages went out.
class TSaidaVigiada : public PrintSink {
 public:
  TSaidaVigiada(std::shared_ptr<PrintSink> destino, bool& impresso) : destino_(std::move(destino)), impresso_(impresso) {}
  void Print(const PrintJob& job) override {
    if (!destino_) throw Exception("Nenhuma impressora configurada.");
    destino_->Print(job);
    impresso_ = true;
  }
  void Finish() override {
    if (destino_) destino_->Finish();
  }
  void CheckDestination(const PrintJob& job) const override {
    if (destino_) destino_->CheckDestination(job);
  }

 private:
  std::shared_ptr<PrintSink> destino_;
  bool& impresso_;
};

// Closes the report (the preview first, when it is on); true when its pages
// were sent to the printer.
bool FechaImprimindo(TRDprint& impressora) {
  bool impresso = false;
  const std::shared_ptr<PrintSink> proprio = impressora.Sink();
  impressora.SetSink(std::make_shared<TSaidaVigiada>(proprio ? proprio : DefaultPrintSink(), impresso));
  try {
    impressora.Fechar();
  } catch (...) {
    impressora.SetSink(proprio);
    throw;
  }
  impressora.SetSink(proprio);
  return impresso;
}

}  // namespace

TFonteCampos TDevolucaoEmImpressao::Fonte() const {
  TFonteCampos fonte;
  fonte.dados = &cabecalho;
  fonte.numero_nota = numero;
  fonte.tipo_pessoa = cabecalho.FieldByName("TIPO_PESSOA")->AsString();
  return fonte;
}

std::string CgcDevolucao(const std::string& tipo_pessoa, const std::string& cgc) {
  return FormataCgcCpf(tipo_pessoa == "J" ? "J" : "F", cgc);
}

int LinhasExtrasObservacao(const std::string& texto) {
  if (Pos("\r", texto) == 0) return 0;
  return static_cast<int>(PedacosTextoCorpo(texto).size()) - 1;
}

int ImprimeObservacao(TRDprint& impressora, const std::string& texto, int linha, int coluna) {
  if (Pos("\r", texto) == 0) {
    impressora.Imp(linha, coluna, LimpaTextoImpressao(texto));
    return 0;
  }
  int ultima = linha;
  ImprimeTextoCorpo(impressora, texto, coluna, linha, [&] { return ++ultima; });
  return ultima - linha;
}

int EmpresaDaDevolucao(TF_Devolucao_Nota_Saida& form, bool guardada, const std::string& etiqueta) {
  try {
    if (!form.Q_Devolucao->Active() || form.Q_Devolucao->IsEmpty())
      throw Exception("A lista de devoluções não tem uma devolução selecionada para impressão.");
    auto query = QueryDoLayout(TextoEmpresaDevolucao(guardada, etiqueta));
    query->ParamByName("ID_DEVOLUCAO_CLIENTE")
        ->SetAsFloat(form.Q_Devolucao->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
    query->Open();
    return query->IsEmpty() ? 0 : static_cast<int>(query->FieldByName("codigo_empresa")->AsInteger());
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    if (!guardada) throw;
    Application()->MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                              MB_ICONWARNING);
    return -1;
  }
}

void ImprimeDevolucoes(TF_Devolucao_Nota_Saida& form, TRDprint& impressora,
                       const TLayoutDevolucao& layout) {
  if (layout.consulta_empresa != TConsultaEmpresa::Nenhuma) {
    const int empresa =
        EmpresaDaDevolucao(form, layout.consulta_empresa == TConsultaEmpresa::ComGuarda, layout.etiqueta_empresa);
    if (empresa < 0) return;
    for (const TEntregaDevolucao& irma : layout.irmas) {
      if (irma.empresa != empresa) continue;
      irma.layout(&form, &impressora);
      throw EAbort();
    }
  }
  if (layout.portao == TPortaoDevolucao::DialogoImpressao && !form.PrintDialog1->Execute()) return;

  ConfiguraPagina(impressora, layout.pagina);
  impressora.Abrir();
  // Whatever ends the run early leaves no open report behind.
  TRDprintReportGuard descarte(impressora);
  if ((layout.portao == TPortaoDevolucao::Setup || layout.setup_apos_dialogo) && !impressora.Setup()) throw EAbort();

  std::unique_ptr<TQuery> referenciadas;
  if (layout.referenciadas.primeira_linha > 0) {
    referenciadas = QueryDoLayout(TextoNotasReferenciadas(layout.textos));
    referenciadas->Prepare();
  }
  std::unique_ptr<TQuery> cabecalho;
  if (layout.texto_cabecalho.empty()) {
    const std::unique_ptr<TPropriedadeRural> propriedade = PropriedadeRural(form, layout.textos);
    cabecalho = QueryDoLayout(TextoCabecalhoDevolucao(layout.textos, propriedade.get()));
  } else if (layout.linha_propriedade > 0) {
    const std::unique_ptr<TPropriedadeRural> propriedade = PropriedadeRural(form, layout.textos);
    cabecalho = QueryDoLayout(propriedade ? ComPropriedadeRural(layout.texto_cabecalho, layout.linha_propriedade, *propriedade)
                                          : layout.texto_cabecalho);
  } else {
    cabecalho = QueryDoLayout(layout.texto_cabecalho);
  }
  cabecalho->Open();
  std::unique_ptr<TQuery> itens;
  if (!layout.texto_itens_por_devolucao)
    itens = QueryDoLayout(layout.texto_itens.empty() ? TextoItensDevolucao(layout.textos) : layout.texto_itens);

  // Pages shown in the preview first: the returns are numbered and written
  // back only when the user prints them from there, all under one lock.
  const bool adiada = layout.grava_apos_preview && impressora.OpcoesPreview.Preview;
  TNumeracaoNotaSaida numeracao_adiada({}, layout.pula_numero_zerado ? kMaiorNumeroNota : kMaiorNumeroFormulario);
  std::map<double, double> ultimos;  // the last number drawn per company
  std::vector<TGravacaoAdiada> adiadas;

  bool pagina_usada = false;
  for (cabecalho->First(); !cabecalho->Eof(); cabecalho->Next()) {
    if (layout.texto_itens_por_devolucao) itens = QueryDoLayout(layout.texto_itens_por_devolucao(*cabecalho));
    AbreDaNota(*itens, "ID_DEVOLUCAO_CLIENTE", cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());

    // The item limit before anything of the return is placed or numbered:
    // the pages of the returns before it, written back, are sent.
    if (layout.limite_itens > 0 &&
        LinhasDaDevolucao(*itens, *cabecalho, layout.observacao) > layout.limite_itens) {
      if (pagina_usada) impressora.Fechar();
      else impressora.Abortar();
      MessageDlg(kLimiteItens, mtInformation, {mbOK});
      throw EAbort();
    }

    bool grava = GravaPelaNota(EstadoTestado(*cabecalho, layout.teste), layout.teste);
    auto impressa = [&] { return !GravaPelaNota(EstadoNoBanco(*cabecalho, layout.teste), layout.teste); };
    TNumeracaoNotaSaida numeracao({}, layout.pula_numero_zerado ? kMaiorNumeroNota : kMaiorNumeroFormulario);
    double numero = cabecalho->FieldByName("NOTA_ENTRADA")->AsFloat();
    bool tem_numero = !cabecalho->FieldByName("NOTA_ENTRADA")->IsNull();
    bool sorteado = false;  // drawn for this return under the lock
    if (layout.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero ||
        layout.numeracao == TNumeracaoDevolucao::ConfiguradaOuZero) {
      // The forms carry their own number (a null setting: the stored
      // number's layout prints 0, the drawing one draws, as it reads 0).
      const Variant controla = PegaConfiguracao("controla_formulario");
      if (controla.IsNull() ? layout.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero : controla.AsFloat() != 0) {
        numero = 0;
        tem_numero = true;
      }
    }
    // A number is drawn only for a return that will be written back: one
    // that is not keeps its stored number and takes no lock.
    if (grava && SorteiaNumero(layout, *cabecalho) && layout.proximo_numero) {
      // The layout's own number source, read under the same lock.
      if (numeracao.Toma(impressa)) {
        numero = layout.proximo_numero(*cabecalho);
        if (numero <= 0) {
          numeracao.Libera();
          MessageDlg(SubstituiTexto(SubstituiTexto(layout.sem_proximo_numero, "%empresa",
                                                   cabecalho->FieldByName("CODIGO_EMPRESA")->AsString()),
                                    "%devolucao", cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsString()),
                     mtWarning, {mbOK});
          continue;
        }
        tem_numero = true;
      } else {
        grava = false;  // printed by another session meanwhile: its stored number
      }
    } else if (grava && SorteiaNumero(layout, *cabecalho) && adiada) {
      // One lock for the whole run; the company's numbers follow each other.
      const double empresa = cabecalho->FieldByName("CODIGO_EMPRESA")->AsFloat();
      double proximo = 0;
      if (ultimos.count(empresa)) proximo = ultimos[empresa] + 1;
      else if (numeracao_adiada.Mantido()) proximo = numeracao_adiada.ProximaSobBloqueio(empresa);
      else proximo = numeracao_adiada.Reserva(empresa, /*manter=*/true, {}, impressa);
      if (proximo > 0) {
        numero = layout.pula_numero_zerado ? PulaNumeroZerado(proximo) : proximo;
        ultimos[empresa] = numero;
        tem_numero = true;
      } else {
        grava = false;  // printed by another session meanwhile: its stored number
      }
    } else if (grava && SorteiaNumero(layout, *cabecalho)) {
      const double proximo = numeracao.Reserva(
          cabecalho->FieldByName("CODIGO_EMPRESA")->AsFloat(), /*manter=*/true, {}, impressa);
      if (proximo > 0) {
        numero = layout.pula_numero_zerado ? PulaNumeroZerado(proximo) : proximo;
        tem_numero = true;
        sorteado = true;
      } else {
        grava = false;  // printed by another session meanwhile: its stored number
      }
    }
    if (!tem_numero) {
      numeracao.Libera();
      RecusaSemNumero(*cabecalho);
      continue;
    }
    ParadaDeTeste("numero");

    if (pagina_usada) impressora.ProximaPagina();
    pagina_usada = true;
    TDevolucaoEmImpressao devolucao(impressora, *cabecalho, *itens, numero);
    const TFonteCampos fonte = devolucao.Fonte();
    auto imprime_cabecalho = [&] {
      if (layout.cabecalho_por_layout) return layout.cabecalho_por_layout(devolucao, false);
      ImprimeCampos(impressora, layout.cabecalho, fonte);
      ImprimeCgcCliente(impressora, layout, *cabecalho);
    };
    imprime_cabecalho();
    if (layout.continuacao.ultima_linha > 0) ImprimeItensContinuados(devolucao, layout, imprime_cabecalho);
    else if (layout.folhas.transporte.primeira_linha > 0) ImprimeItensEmFolhas(devolucao, layout, imprime_cabecalho);
    else if (layout.paginas.primeira_linha > 0)
      ImprimeItensEmPaginasContadas(devolucao, layout, [&] { layout.cabecalho_por_layout(devolucao, true); });
    else ImprimeItens(devolucao, layout);
    ImprimeCampos(impressora, layout.totais, fonte);
    if (referenciadas) ImprimeReferenciadas(devolucao, *referenciadas, layout.referenciadas);
    if (layout.bloco_final) layout.bloco_final(devolucao);
    ParadaDeTeste("pagina");

    if (grava && adiada) {
      adiadas.push_back({cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat(),
                         cabecalho->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero});
    } else if (grava) {
      if (layout.gravacao_por_layout) layout.gravacao_por_layout(*cabecalho, numero, sorteado);
      else ExecutaGravacao(layout, *cabecalho, numero);
      numeracao.Confirma();
      ParadaDeTeste("gravacao");
    } else {
      numeracao.Libera();
    }
  }
  cabecalho->Close();
  if (!adiada) return impressora.Fechar();
  if (!FechaImprimindo(impressora)) return numeracao_adiada.Libera();
  // Under the lock the blocks commit together with it; without it (stored
  // numbers) each commits as usual.
  const bool sob_bloqueio = numeracao_adiada.Mantido();
  for (const TGravacaoAdiada& g : adiadas) {
    auto bloco = QueryDoLayout(TextoGravacaoDevolucao(layout.textos, /*com_commit=*/!sob_bloqueio));
    bloco->ParamByName("nota")->SetAsFloat(g.numero);
    bloco->ParamByName("empresa")->SetAsFloat(g.empresa);
    bloco->ParamByName("ID_DEVOLUCAO_CLIENTE")->SetAsFloat(g.devolucao);
    bloco->ExecSQL();
  }
  numeracao_adiada.Confirma();
}
