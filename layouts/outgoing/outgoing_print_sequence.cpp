// The outgoing-invoice print sequence. The report of the invoice at which a
// print ends early (refusal, error) is discarded, and the numbering lock is
// released writing nothing; write-backs already committed stay.
#include "layouts/outgoing/outgoing_print_sequence.h"

#include <memory>

#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/invoice_numbering.h"
#include "layouts/outgoing/layout_query.h"
#include "platform/db/query.h"
#include "platform/forms/dialogs.h"
#include "platform/print/print_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

void ConfiguraPagina(TRDprint& impressora, const TPaginaNota& pagina) {
  if (pagina.linhas > 0) {
    impressora.TamanhoQteLinhas = pagina.linhas;
    impressora.TamanhoQteColunas = pagina.colunas;
    if (pagina.define_lpp_pitch) {
      impressora.TamanhoQteLPP = pagina.lpp;
      impressora.FonteTamanhoPadrao = pagina.pitch;
    }
    impressora.UsaGerenciadorImpr = pagina.usa_gerenciador;
  }
}

void MontaSelecao(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante) {
  TQuery& cabecalho = *form.Q_Imprime_Nota;
  cabecalho.Close();
  if (variante.selecao == TSelecaoNotas::Tabela) {
    cabecalho.SQL().SetText(form.SQLBaseImprimeNota + "\n" + TextoSelecaoTabela());
    return;
  }
  // The host's list holds whole numbers only; anything else is refused
  // rather than written into the statement.
  for (char c : form.ListaNotasSelecionadas) {
    if (!(c >= '0' && c <= '9') && c != ',' && c != ' ')
      throw Exception("Lista de notas selecionadas inválida: " + form.ListaNotasSelecionadas);
  }
  const std::string lista = Trim(form.ListaNotasSelecionadas).empty() ? "NULL"
                                                                       : form.ListaNotasSelecionadas;
  const std::string& base = variante.sql_cabecalho_lista.empty() ? form.SQLBaseImprimeNota
                                                                 : variante.sql_cabecalho_lista;
  cabecalho.SQL().SetText(base + "\n AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (" + lista + ")" +
                          "\n ORDER BY NOTA_SAIDA.NOTA_SAIDA");
}

void AbreRelatorio(TRDprint& impressora, const TVarianteNotaSaida& variante) {
  impressora.Abrir();
  if (variante.mostra_setup && !impressora.Setup())
    throw EAbort();  // the component discarded the report
  if (variante.botao_preview)
    impressora.OpcoesPreview.BotaoImprimir = impressora.OpcoesPreview.Preview ? Inativo : Ativo;
}

bool GravacaoPermitida(const TVarianteNotaSaida& variante, const TRDprint& impressora,
                       const std::string& situacao) {
  if (variante.gravacao == TGravacaoNota::Nenhuma) return false;
  switch (variante.guarda) {
    case TGuardaGravacao::NaoPreviewNaoImpressa:
      return !impressora.OpcoesPreview.Preview && situacao != "I";
    case TGuardaGravacao::NaoImpressa:
      return situacao != "I";
    case TGuardaGravacao::Sempre:
      return true;
  }
  return false;
}

void RenumeraTitulos(TF_Nota_Faturada& form, TQuery& cabecalho, double numero) {
  TQuery& titulos = *form.Q_Atualiza_Titulo;
  titulos.Close();
  titulos.ParamByName("nota")->SetAsFloat(numero);
  titulos.ParamByName("sequencial_pedido")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  titulos.ParamByName("sequencial_nota_saida")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  titulos.ExecSQL();
}

void Numera(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, TQuery& cabecalho,
            TNumeracaoNotaSaida& numeracao, bool grava, const std::string& situacao) {
  std::function<void(double)> titulos;
  if (variante.titulos_antes && situacao != "I")
    titulos = [&](double numero) { RenumeraTitulos(form, cabecalho, numero); };
  switch (variante.numeracao) {
    case TNumeracaoNota::Proxima:
      if (form.NumeroNotaInicial == 0) {
        form.NumeroNotaAtual = numeracao.Reserva(
            cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat(), grava, titulos);
        if (variante.AjustaNumeroContador)
          form.NumeroNotaAtual = variante.AjustaNumeroContador(form.NumeroNotaAtual);
        return;
      }
      break;  // the running number of the start number, as the host left it
    case TNumeracaoNota::Armazenada:
      form.NumeroNotaAtual = cabecalho.FieldByName("NOTA_SAIDA")->AsFloat();
      break;
    case TNumeracaoNota::Propria:
      form.NumeroNotaAtual = variante.NumeroProprio(form);
      break;
  }
  if (titulos) titulos(form.NumeroNotaAtual);
}

// Statement 8: the short block of the stored-number layouts.
void GravaCurta(TQuery& cabecalho, const std::string& etiqueta) {
  auto parametros = QueryDoLayout(
      "select controla_numeracao_nota, serie from korva_ven.parametros \n"
      " where codigo_empresa = :empresa ");
  parametros->ParamByName("empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
  parametros->Open();
  std::string serie = "1";
  if (!parametros->IsEmpty() && parametros->FieldByName("controla_numeracao_nota")->AsInteger() != 0)
    serie = parametros->FieldByName("serie")->AsString();
  auto bloco = QueryDoLayout(
      " BEGIN \n UPDATE KORVA_MAT.NOTA_SAIDA " + etiqueta + "\n    SET SITUACAO = 'I', \n" +
      "        SERIE    = :serie  \n  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; \n" +
      " UPDATE KORVA_VEN.PEDIDO " + etiqueta + "\n    SET DATA_IMPRESSAO_NOTA = SYSDATE \n" +
      "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; \n COMMIT; \n END; ");
  bloco->ParamByName("serie")->SetAsString(serie);
  bloco->ParamByName("sequencial_nota_saida")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  bloco->ParamByName("sequencial_pedido")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  bloco->ExecSQL();
}

void Grava(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, TQuery& cabecalho) {
  if (variante.gravacao == TGravacaoNota::Curta) {
    GravaCurta(cabecalho, variante.etiqueta_curta);
    return;
  }
  const bool completa = variante.gravacao == TGravacaoNota::NotaC;
  TQuery& bloco = completa ? *form.Q_Atualiza_NotaC : *form.Q_Atualiza_Nota;
  bloco.Close();
  bloco.ParamByName("nota")->SetAsFloat(form.NumeroNotaAtual);
  bloco.ParamByName("empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
  bloco.ParamByName("sequencial_pedido")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  bloco.ParamByName("sequencial_nota_saida")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  if (completa) {
    bloco.ParamByName("serie")->SetAsString(cabecalho.FieldByName("SERIE_CATEGORIA")->AsString());
    bloco.ParamByName("especie")
        ->SetAsString(cabecalho.FieldByName("ESPECIE_CATEGORIA")->AsString());
  }
  bloco.ExecSQL();
  if (form.NumeroNotaInicial > 0) form.NumeroNotaAtual = form.NumeroNotaAtual + 1;
}

}  // namespace

std::string TextoSelecaoTabela() {
  return " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE "
         "CHAVE = 0)\n ORDER BY NOTA_SAIDA.NOTA_SAIDA";
}

std::string TextoEmpresaSobCursor() {
  return " SELECT /*PRG#6197*/ codigo_empresa\n   FROM korva_mat.nota_saida\n"
         "  WHERE sequencial_nota_saida = :nota_saida";
}

double TNotaEmImpressao::Numero() const { return form.NumeroNotaAtual; }

double TNotaEmImpressao::SequencialNota() const {
  return cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
}

std::string TNotaEmImpressao::Situacao() const {
  return cabecalho.FieldByName("SITUACAO")->AsString();
}

TFonteCampos TNotaEmImpressao::Fonte() const {
  TFonteCampos fonte;
  fonte.dados = &cabecalho;
  fonte.numero_nota = form.NumeroNotaAtual;
  fonte.tipo_pessoa = cabecalho.FieldByName("TIPO_PESSOA")->AsString();
  return fonte;
}

void TNotaEmImpressao::VerificaLimite(int linhas_corpo) {
  if (variante.limite_itens <= 0 || linhas_corpo <= variante.limite_itens) return;
  numeracao_.Libera();    // before the dialog: no lock is held while the user reads
  impressora.Abortar();   // the next print must find no open report
  MessageDlg("A nota possui mais itens que o permitido!", mtInformation, {mbOK});
  throw EAbort();
}

void ImprimeNotasSaida(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                       const TImprimeNota& imprime) {
  TRDprint& impressora = *(form.*variante.impressora);
  if (variante.portao && !form.PrintDialog1->Execute()) return;
  ConfiguraPagina(impressora, variante.pagina);
  MontaSelecao(form, variante);
  TQuery& cabecalho = *form.Q_Imprime_Nota;
  cabecalho.Open();
  cabecalho.First();
  // Whatever ends the print early leaves no open report behind.
  TRDprintReportGuard descarte(impressora);
  bool primeira = true;
  while (!cabecalho.Eof()) {
    if (variante.relatorio_por_nota || primeira) AbreRelatorio(impressora, variante);
    else impressora.ProximaPagina();
    primeira = false;
    const std::string situacao = cabecalho.FieldByName("SITUACAO")->AsString();
    const bool grava = GravacaoPermitida(variante, impressora, situacao);
    TNumeracaoNotaSaida numeracao(variante.etiqueta_numeracao);
    Numera(form, variante, cabecalho, numeracao, grava, situacao);
    TNotaEmImpressao nota(form, impressora, cabecalho, variante, numeracao);
    imprime(nota);
    if (grava) {
      Grava(form, variante, cabecalho);
      numeracao.Confirma();
    } else {
      numeracao.Libera();
    }
    cabecalho.Next();
    if (variante.relatorio_por_nota) impressora.Fechar();
  }
  if (!variante.relatorio_por_nota && impressora.Aberto()) impressora.Fechar();
  cabecalho.Close();
}

void EntregaPorEmpresa(TF_Nota_Faturada& form, const std::vector<TEntregaEmpresa>& irmas) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return;  // no invoice under the cursor
  auto query = QueryDoLayout(TextoEmpresaSobCursor());
  query->ParamByName("nota_saida")->SetValue(cursor.FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
  query->Open();
  if (query->IsEmpty()) return;
  const int64_t empresa = query->FieldByName("codigo_empresa")->AsInteger();
  query.reset();
  for (const TEntregaEmpresa& irma : irmas) {
    if (irma.empresa != empresa) continue;
    irma.layout(&form);
    throw EAbort();
  }
}

void AplicaRegraObservacao(TF_Nota_Faturada& form) {
  auto quantidade = [](TQuery* query) {
    return query && query->Active() && !query->IsEmpty()
               ? query->FieldByName("QUANTIDADE")->AsFloat()
               : 0.0;
  };
  const bool metodo_c =
      quantidade(form.Q_VerificaZivuduru) <= 0 && quantidade(form.Q_VerificaDistribuicao) <= 0;
  TQuery& observacao = *form.Q_Observacao;
  observacao.Close();
  observacao.SQL().Assign(metodo_c ? form.Q_Observacao_MetodoC->SQL()
                                   : form.Q_ObservacaoZivuduru->SQL());
}

void AbreDaNota(TQuery& query, const std::string& parametro, double sequencial_nota) {
  query.Close();
  query.ParamByName(parametro)->SetAsFloat(sequencial_nota);
  query.Open();
}
