// The return print run (see return_print_run.h). Queries are the run's own,
// on "Data_Base" of the library's session, freed on every path.
#include "layouts/returns/return_print_run.h"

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
#include "layouts/common/print_run.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kTituloReferenciadas = "ENTRADA DEVOLUCAO REFERENTE A:";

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

void ImprimeProduto(const TDevolucaoEmImpressao& devolucao, const TItensDevolucao& pos, const TFonteCampos& fonte,
                    int linha) {
  ImprimeCampos(devolucao.impressora, pos.produto, fonte, linha);
  ImprimeCamposDevolucao(devolucao, pos.produto_calculado, fonte, linha);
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
      ImprimeProduto(devolucao, pos, fonte, linha);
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
    devolucao.continuada = true;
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
      ImprimeProduto(devolucao, pos, fonte, linha);
      total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
    } else if (LinhaDeObservacao(itens)) {
      ImprimeTextoLimpoOuCorpo(impressora, itens.FieldByName("OBSERVACAO")->AsString(), pos.coluna_observacao,
                               linha, [&] { return proxima(seguintes); });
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

// The header block of a first or a continued page.
void ImprimeCabecalho(const TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout) {
  const TFonteCampos fonte = devolucao.Fonte();
  ImprimeCampos(devolucao.impressora, layout.cabecalho, fonte);
  ImprimeCgcCliente(devolucao.impressora, layout, devolucao.cabecalho);
  ImprimeCamposDevolucao(devolucao, layout.cabecalho_calculado, fonte);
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
        devolucao.continuada = true;
        if (folhas.cabecalho_continuacao.empty()) return cabecalho();
        ImprimeCampos(impressora, folhas.cabecalho_continuacao, fonte_cabecalho);
        ImprimeCgcCliente(impressora, layout, devolucao.cabecalho);
      },
      [&] { ImprimeCampos(impressora, folhas.bloco_continuacao, fonte_cabecalho); });
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = transporte.ProximaLinha(total);
    if (LinhaDeObservacao(itens)) {
      ImprimeTextoLimpoOuCorpo(impressora, itens.FieldByName("OBSERVACAO")->AsString(), pos.coluna_observacao,
                               linha, [&] { return transporte.ProximaLinha(total); });
      continue;
    }
    const bool produto = LinhaDeProduto(itens);
    if (produto) ImprimeProduto(devolucao, pos, fonte, linha);
    else if (!pos.outra_fileira.empty()) ImprimeCamposDevolucao(devolucao, pos.outra_fileira, fonte, linha);
    else ImprimeDesconto(impressora, itens, pos, linha);
    // A discount line adds nothing to the carried total.
    if (produto) total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
  }
  if (transporte.Paginas() > 1 && folhas.folha_final.linha > 0)
    impressora.Imp(folhas.folha_final.linha, folhas.folha_final.coluna,
                   TextoFolhaTransporte(folhas.transporte, transporte.Paginas(), transporte.Paginas(), false));
}

// The item rows on pages of counted row lines, each row whole on its page.
void ImprimeItensEmPaginasContadas(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                                   const std::function<void()>& cabecalho) {
  const TPaginasContadasDevolucao& pag = layout.paginas;
  TRDprint& impressora = devolucao.impressora;
  TQuery& itens = devolucao.itens;
  const TFonteCampos fonte_cabecalho = devolucao.Fonte();
  TFonteCampos fonte;
  fonte.dados = &itens;
  fonte.numero_nota = devolucao.numero;
  TTransporteItens transporte(
      impressora, pag.transporte, TFileirasDocumento{},
      [&] {
        devolucao.continuada = true;
        cabecalho();
      },
      [&] { ImprimeCamposDevolucao(devolucao, pag.bloco_continuacao, fonte_cabecalho); });
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    transporte.VerificaFolha(total);
    transporte.AbreFileira(total);
    const int linha = transporte.Avanca();
    const bool nota = *pag.coluna_nota && !itens.FieldByName(pag.coluna_nota)->IsNull();
    if (!nota) {
      ImprimeProduto(devolucao, layout.itens, fonte, linha);
      transporte.Conta();
    }
    const TPedacosFileira& pedacos = nota ? pag.nota : pag.nota_do_produto;
    if (pedacos.pedacos)
      for (const std::string& pedaco : pedacos.pedacos(itens)) {
        ImprimeTexto(impressora, transporte.Avanca(), pedacos.coluna, pedaco, pedacos.estilo);
        transporte.Conta();
      }
    total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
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

}  // namespace

TFonteCampos TDevolucaoEmImpressao::Fonte() const {
  TFonteCampos fonte;
  fonte.dados = &cabecalho;
  fonte.numero_nota = numero;
  fonte.tipo_pessoa = cabecalho.FieldByName("TIPO_PESSOA")->AsString();
  return fonte;
}

void ImprimeCamposDevolucao(const TDevolucaoEmImpressao& devolucao, const std::vector<TCampoDevolucao>& tabela,
                            const TFonteCampos& fonte, int linha) {
  for (const TCampoDevolucao& c : tabela) {
    if (!c.valor) {
      ImprimeCampos(devolucao.impressora, {c.campo}, fonte, linha);
      continue;
    }
    const std::string texto = c.valor(devolucao);
    if (texto.empty()) continue;
    ImprimeTexto(devolucao.impressora, c.campo.linha == kLinhaCorrente ? linha : c.campo.linha, c.campo.coluna,
                 texto, c.campo.estilo);
  }
}

std::string CgcDevolucao(const std::string& tipo_pessoa, const std::string& cgc) {
  return FormataCgcCpf(tipo_pessoa == "J" ? "J" : "F", cgc);
}

int LinhasExtrasObservacao(const std::string& texto) { return LinhasExtrasTextoLimpoOuCorpo(texto); }

int ImprimeObservacao(TRDprint& impressora, const std::string& texto, int linha, int coluna) {
  int ultima = linha;
  return ImprimeTextoLimpoOuCorpo(impressora, texto, coluna, linha, [&] { return ++ultima; }) - linha;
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

namespace {

// The return kind of the print run: the run's header query over the
// selection, the state test of the layout, the entry invoice's number or one
// drawn for it, the return's page and its write-back block.
class TDevolucoes : public TTipoDocumento {
 public:
  TDevolucoes(TF_Devolucao_Nota_Saida& form, TRDprint& impressora, const TLayoutDevolucao& layout)
      : form_(form), impressora_(impressora), layout_(layout) {}

  TResultadoEntrega EntregaPorEmpresa() override {
    if (layout_.consulta_empresa == TConsultaEmpresa::Nenhuma) return TResultadoEntrega::Segue;
    const int empresa = EmpresaDaDevolucao(form_, layout_.consulta_empresa == TConsultaEmpresa::ComGuarda,
                                           layout_.etiqueta_empresa);
    if (empresa < 0) return TResultadoEntrega::Encerra;
    for (const TEntregaDevolucao& irma : layout_.irmas) {
      if (irma.empresa != empresa) continue;
      irma.layout(&form_, &impressora_);
      return TResultadoEntrega::Entregue;
    }
    return TResultadoEntrega::Segue;
  }

  void AbreSelecao() override {
    if (layout_.referenciadas.primeira_linha > 0) {
      referenciadas_ = QueryDoLayout(TextoNotasReferenciadas(layout_.textos));
      referenciadas_->Prepare();
    }
    if (layout_.texto_cabecalho.empty()) {
      const std::unique_ptr<TPropriedadeRural> propriedade = PropriedadeRural(form_, layout_.textos);
      cabecalho_ = QueryDoLayout(TextoCabecalhoDevolucao(layout_.textos, propriedade.get()));
    } else if (layout_.linha_propriedade > 0) {
      const std::unique_ptr<TPropriedadeRural> propriedade = PropriedadeRural(form_, layout_.textos);
      cabecalho_ = QueryDoLayout(propriedade ? ComPropriedadeRural(layout_.texto_cabecalho,
                                                                   layout_.linha_propriedade, *propriedade)
                                             : layout_.texto_cabecalho);
    } else {
      cabecalho_ = QueryDoLayout(layout_.texto_cabecalho);
    }
    cabecalho_->Open();
    if (!layout_.texto_itens_por_devolucao)
      itens_ = QueryDoLayout(layout_.texto_itens.empty() ? TextoItensDevolucao(layout_.textos) : layout_.texto_itens);
    cabecalho_->First();
  }
  bool Fim() const override { return cabecalho_->Eof(); }
  void Proximo() override { cabecalho_->Next(); }
  void FechaSelecao() override { cabecalho_->Close(); }

  void PreparaDocumento(TRDprint&) override {
    if (layout_.texto_itens_por_devolucao) itens_ = QueryDoLayout(layout_.texto_itens_por_devolucao(*cabecalho_));
    AbreDaNota(*itens_, "ID_DEVOLUCAO_CLIENTE", Chave());
  }
  bool ExcedeLimite() override {
    return layout_.limite_itens > 0 &&
           LinhasDaDevolucao(*itens_, *cabecalho_, layout_.observacao) > layout_.limite_itens;
  }
  bool Grava(const TRDprint&) override {
    return GravaPelaNota(EstadoTestado(*cabecalho_, layout_.teste), layout_.teste);
  }

  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override {
    const TQuery& cabecalho = *cabecalho_;
    const auto impressa = [&] { return !GravaPelaNota(EstadoNoBanco(cabecalho, layout_.teste), layout_.teste); };
    TNumeroDocumento numero{cabecalho.FieldByName("NOTA_ENTRADA")->AsFloat()};
    bool tem_numero = !cabecalho.FieldByName("NOTA_ENTRADA")->IsNull();
    if (layout_.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero ||
        layout_.numeracao == TNumeracaoDevolucao::ConfiguradaOuZero) {
      // The forms carry their own number (a null setting: the stored
      // number's layout prints 0, the drawing one draws, as it reads 0).
      const Variant controla = PegaConfiguracao("controla_formulario");
      if (controla.IsNull() ? layout_.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero : controla.AsFloat() != 0) {
        numero.numero = 0;
        tem_numero = true;
      }
    }
    // A number is drawn only for a return that will be written back: one
    // that is not keeps its stored number and takes no lock.
    if (grava && SorteiaNumero(layout_, cabecalho) && layout_.proximo_numero) {
      // The layout's own number source, read under the same lock.
      if (!numerador.Toma(impressa)) return Reimpressao(numero, tem_numero);
      numero.numero = layout_.proximo_numero(cabecalho);
      if (numero.numero <= 0) {
        numero.resultado = TResultadoNumero::Recusado;
        numero.recusa = SubstituiTexto(SubstituiTexto(layout_.sem_proximo_numero, "%empresa",
                                                      cabecalho.FieldByName("CODIGO_EMPRESA")->AsString()),
                                       "%devolucao", cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsString());
        return numero;
      }
      return numero;
    }
    if (grava && SorteiaNumero(layout_, cabecalho)) {
      const double proximo = numerador.Proxima(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat(),
                                               /*manter=*/true, impressa, {}, layout_.pula_numero_zerado);
      if (proximo <= 0) return Reimpressao(numero, tem_numero);
      numero.numero = proximo;
      numero.sorteado = true;
      return numero;
    }
    if (!tem_numero) return SemNumero(numero);
    return numero;
  }

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    const TLayoutDevolucao& layout = layout_;
    TDevolucaoEmImpressao devolucao(impressora_, *cabecalho_, *itens_, documento.numero.numero);
    const TFonteCampos fonte = devolucao.Fonte();
    auto imprime_cabecalho = [&] { ImprimeCabecalho(devolucao, layout); };
    imprime_cabecalho();
    switch (documento.paginacao.politica) {
      case TPoliticaPaginacao::QuebraAntecipada:
        ImprimeItensContinuados(devolucao, layout, imprime_cabecalho);
        break;
      case TPoliticaPaginacao::TransporteItens:
        ImprimeItensEmFolhas(devolucao, layout, imprime_cabecalho);
        break;
      case TPoliticaPaginacao::ContagemFolhas:
        ImprimeItensEmPaginasContadas(devolucao, layout, imprime_cabecalho);
        break;
      case TPoliticaPaginacao::UmaPagina:
        ImprimeItens(devolucao, layout);
        break;
    }
    ImprimeCampos(impressora_, layout.totais, fonte);
    if (referenciadas_) ImprimeReferenciadas(devolucao, *referenciadas_, layout.referenciadas);
    if (layout.bloco_final) layout.bloco_final(devolucao);
    ImprimeCamposDevolucao(devolucao, layout.rodape, fonte);
  }

  void GravaDocumento(const TNumeroDocumento& numero) override {
    if (layout_.gravacao_por_layout) layout_.gravacao_por_layout(*cabecalho_, numero.numero, numero.sorteado);
    else ExecutaGravacao(layout_, *cabecalho_, numero.numero);
  }
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    return {Chave(), cabecalho_->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero.numero};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool sob_bloqueio) override {
    for (const TGravacaoPendente& g : gravacoes) {
      auto bloco = QueryDoLayout(TextoGravacaoDevolucao(layout_.textos, /*com_commit=*/!sob_bloqueio));
      bloco->ParamByName("nota")->SetAsFloat(g.numero);
      bloco->ParamByName("empresa")->SetAsFloat(g.empresa);
      bloco->ParamByName("ID_DEVOLUCAO_CLIENTE")->SetAsFloat(g.chave);
      bloco->ExecSQL();
    }
  }

 private:
  double Chave() const { return cabecalho_->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat(); }
  // A return without a stored number is refused: it is neither printed nor
  // marked printed.
  TNumeroDocumento SemNumero(TNumeroDocumento numero) const {
    numero.resultado = TResultadoNumero::Recusado;
    numero.recusa = "A devolução " + cabecalho_->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsString() +
                    " não tem o número da nota fiscal de entrada gravado: ela não foi impressa nem "
                    "marcada como impressa.";
    return numero;
  }
  // Printed by another session meanwhile: its stored number.
  TNumeroDocumento Reimpressao(TNumeroDocumento numero, bool tem_numero) const {
    if (!tem_numero) return SemNumero(numero);
    numero.resultado = TResultadoNumero::Reimpressao;
    return numero;
  }

  TF_Devolucao_Nota_Saida& form_;
  TRDprint& impressora_;
  const TLayoutDevolucao& layout_;
  std::unique_ptr<TQuery> referenciadas_, cabecalho_, itens_;
};

TPoliticaPaginacao PoliticaDevolucao(const TLayoutDevolucao& layout) {
  if (layout.continuacao.ultima_linha > 0) return TPoliticaPaginacao::QuebraAntecipada;
  if (layout.folhas.transporte.primeira_linha > 0) return TPoliticaPaginacao::TransporteItens;
  if (layout.paginas.transporte.primeira_linha > 0) return TPoliticaPaginacao::ContagemFolhas;
  return TPoliticaPaginacao::UmaPagina;
}

}  // namespace

void ImprimeDevolucoes(TF_Devolucao_Nota_Saida& form, TRDprint& impressora,
                       const TLayoutDevolucao& layout) {
  TExecucaoImpressao execucao;
  execucao.impressora = &impressora;
  execucao.portao = layout.portao == TPortaoDevolucao::DialogoImpressao ? form.PrintDialog1 : nullptr;
  execucao.setup = layout.portao == TPortaoDevolucao::Setup || layout.setup_apos_dialogo;
  execucao.relatorio = TRelatorioImpressao::Execucao;
  execucao.gravacao = layout.grava_apos_preview ? TMomentoGravacao::AposPreview : TMomentoGravacao::Pagina;
  execucao.recusa_saida = "A devolução não foi numerada nem impressa.";
  // A layout printing the last six digits (skipping those ending in 000000) numbers on.
  execucao.maior_numero = layout.pula_numero_zerado ? kMaiorNumeroNota : kMaiorNumeroFormulario;
  const TPaginaDevolucao& pagina = layout.pagina;
  execucao.folha = {pagina.linhas, pagina.colunas, pagina.lpp, pagina.pitch, /*define_lpp_pitch=*/true,
                    pagina.usa_gerenciador ? std::optional<bool>(true) : std::nullopt, pagina.preview};
  execucao.paginacao.politica = PoliticaDevolucao(layout);
  TDevolucoes devolucoes(form, impressora, layout);
  ImprimeDocumentos(devolucoes, execucao);
}
