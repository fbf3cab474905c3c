// The return print run (see return_print_run.h). Queries are the run's own,
// on "Data_Base" of the library's session, freed on every path.
#include "layouts/returns/return_print_run.h"

#include "layouts/returns/return_page.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/devolucao_nota_saida.h"
#include "layouts/common/body_rows.h"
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

// The state that decides the write-back, and the stored number.
bool Grava(const std::string& estado) { return estado != "I" && estado != "C"; }
// Whether the entry invoice's state lets the layout's test write back.
bool GravaPelaNota(const std::string& estado, TTesteGravacao teste) {
  // The two single-state tests are settled before the general rule: under NotaEntradaNaoCancelada
  // a state "I" still passes, and under NotaEntradaNaoImpressa a "C" does. An empty state passes
  // all three tests.
  if (teste == TTesteGravacao::NotaEntradaNaoCancelada) return estado != "C";
  if (teste == TTesteGravacao::NotaEntradaNaoImpressa) return estado != "I";
  return Grava(estado);
}
// Reduces the layout's test to one state for GravaPelaNota to judge. With Ambos the return's own
// state is given when it already stops the write-back, else the entry invoice's: a return in "I"
// gives "I" whatever the invoice holds, and a return that may be written with an invoice in "C"
// gives "C". Either way the write-back is refused.
std::string EstadoTestado(const TQuery& cabecalho, TTesteGravacao teste) {
  const std::string devolucao = cabecalho.FieldByName("SITUACAO_DEVOLUCAO")->AsString();
  if (teste == TTesteGravacao::Devolucao || (teste == TTesteGravacao::Ambos && !Grava(devolucao)))
    return devolucao;
  return cabecalho.FieldByName("SITUACAO")->AsString();
}

// The return's state as it stands in the database (another session may have
// printed it since the header was read).
std::string EstadoNoBanco(const TQuery& cabecalho, TTesteGravacao teste) {
  // Applies the rule of EstadoTestado with one query per table. The entry invoice is read only
  // when the return's own state still allows the write-back, and the recursion ends there because
  // both inner calls name a single table.
  if (teste == TTesteGravacao::Ambos) {
    const std::string devolucao = EstadoNoBanco(cabecalho, TTesteGravacao::Devolucao);
    return Grava(devolucao) ? EstadoNoBanco(cabecalho, TTesteGravacao::NotaEntrada) : devolucao;
  }
  auto query = QueryDoLayout(
      teste == TTesteGravacao::Devolucao
          ? "SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :chave"
          : "SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :chave");
  // The key must come from the same choice as the statement above: the return's id for
  // DEVOLUCAO_CLIENTE, the invoice's sequence for NOTA_ENTRADA. Both are bound to :chave.
  query->ParamByName("chave")->SetAsFloat(
      cabecalho.FieldByName(teste == TTesteGravacao::Devolucao ? "ID_DEVOLUCAO_CLIENTE"
                                                               : "SEQUENCIAL_NOTA_ENTRADA")
          ->AsFloat());
  query->Open();
  // A row that no longer exists gives an empty state, which GravaPelaNota counts as one that may
  // be written back.
  return query->IsEmpty() ? std::string() : query->FieldByName("SITUACAO")->AsString();
}

// Whether the return's number is drawn from the company's counter.
bool SorteiaNumero(const TLayoutDevolucao& layout, const TQuery& cabecalho) {
  // The tests run from the layout's fixed choice to the row's state and last to the configuration,
  // so the setting is read only when everything before it allows a draw.
  if (layout.numeracao == TNumeracaoDevolucao::Armazenada ||
      layout.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero)
    return false;
  // An entry invoice already in "I" keeps its number even where the layout's test lets it be
  // written again, as NotaEntradaNaoCancelada does: it is reprinted and rewritten under the same
  // number.
  if (cabecalho.FieldByName("SITUACAO")->AsString() == "I") return false;
  if (layout.mantem_numero && layout.mantem_numero(cabecalho)) return false;
  if (layout.numera_pela_devolucao && cabecalho.FieldByName("SITUACAO_DEVOLUCAO")->AsString() == "I") return false;
  if (layout.numeracao == TNumeracaoDevolucao::Configurada ||
      layout.numeracao == TNumeracaoDevolucao::ConfiguradaOuZero) {
    // A null setting counts as 0 here, so a number is drawn; a value such as 1 leaves the stored
    // number in place.
    const Variant controla = PegaConfiguracao("controla_formulario");
    if (!controla.IsNull() && controla.AsFloat() != 0) return false;
  }
  return true;
}

// Writes back one return at once, for layouts without gravacao_por_layout. A layout's own
// statement replaces the whole standard block, including its update of the company's counter.
void ExecutaGravacao(const TLayoutDevolucao& layout, const TQuery& cabecalho, double numero) {
  if (!layout.texto_gravacao.empty()) {
    // The layout's own statement, committed with the return (the host's
    // session has nothing of this run left pending).
    auto bloco = QueryDoLayout(layout.texto_gravacao);
    bloco->ParamByName("ID_DEVOLUCAO_CLIENTE")
        ->SetAsFloat(cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
    // The layout's statement may have no :nota, so the parameter is looked for first and bound
    // only when found.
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

// Reads the first row only. The result is a copy of the texts, so it outlives the query, which is
// freed on return.
std::optional<TPropriedadeRural> LePropriedadeRural(const std::string& texto, double id) {
  auto query = QueryDoLayout(texto);
  query->ParamByName("propriedade")->SetAsFloat(id);
  query->Open();
  if (query->IsEmpty()) return std::nullopt;
  auto valor = [&](const char* campo) { return query->FieldByName(campo)->AsString(); };
  // The values fill the struct by position, so their order here must follow the order of its
  // members.
  return TPropriedadeRural{valor("endereco"), valor("bairro"), valor("cidade"),
                           valor("cep"),      valor("uf"),     valor("inscricao_produtor")};
}

int EmpresaDaDevolucao(TF_Devolucao_Nota_Saida& form, bool guardada, const std::string& etiqueta) {
  try {
    // Thrown inside the try on purpose of the guard: with `guardada` a missing selection ends in
    // the same warning and -1 as a failed query, and without it this message reaches the caller.
    if (!form.Q_Devolucao->Active() || form.Q_Devolucao->IsEmpty())
      throw Exception("A lista de devoluções não tem uma devolução selecionada para impressão.");
    auto query = QueryDoLayout(TextoEmpresaDevolucao(guardada, etiqueta));
    query->ParamByName("ID_DEVOLUCAO_CLIENTE")
        ->SetAsFloat(form.Q_Devolucao->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
    query->Open();
    return query->IsEmpty() ? 0 : static_cast<int>(query->FieldByName("codigo_empresa")->AsInteger());
  } catch (const EAbort&) {
    // EAbort is the silent way out and must be caught ahead of Exception, or the guarded branch
    // would turn a quiet cancel into a warning box.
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

  // Decides, before any query of the run is opened, whether another layout prints instead. Segue
  // goes on with this layout, Entregue means a sister has done the work, and Encerra ends the run
  // after the guarded warning.
  TResultadoEntrega EntregaPorEmpresa() override {
    if (layout_.consulta_empresa == TConsultaEmpresa::Nenhuma) return TResultadoEntrega::Segue;
    const int empresa = EmpresaDaDevolucao(form_, layout_.consulta_empresa == TConsultaEmpresa::ComGuarda,
                                           layout_.etiqueta_empresa);
    // Below zero comes only from the guarded failure, whose message was already shown. A company
    // of 0 passes on and matches a sister only if one is listed under 0.
    if (empresa < 0) return TResultadoEntrega::Encerra;
    for (const TEntregaDevolucao& irma : layout_.irmas) {
      if (irma.empresa != empresa) continue;
      // The sister runs in full on the same form and printer before this call returns; the first
      // entry for the company wins.
      irma.layout(&form_, &impressora_);
      return TResultadoEntrega::Entregue;
    }
    return TResultadoEntrega::Segue;
  }

  void AbreSelecao() override {
    // Prepared once here and used again for each return's page. Without this block the pointer
    // stays null, which tells ImprimePagina's callee to print no referenced invoices.
    if (layout_.referenciadas.primeira_linha > 0) {
      referenciadas_ = QueryDoLayout(TextoNotasReferenciadas(layout_.textos));
      referenciadas_->Prepare();
    }
    if (layout_.texto_cabecalho.empty()) {
      // The rural property chosen on the form, when it has a row.
      const std::optional<TPropriedadeRural> propriedade =
          LePropriedadeRural(TextoPropriedadeRural(layout_.textos), form_.IdPropriedadeRural);
      // The property is needed only while the text is built, since its values become literals in
      // the statement. They then apply to every return of the selection.
      cabecalho_ = QueryDoLayout(TextoCabecalhoDevolucao(layout_.textos, propriedade ? &*propriedade : nullptr));
    } else {
      cabecalho_ = QueryDoLayout(layout_.texto_cabecalho);
    }
    cabecalho_->Open();
    // An item text that depends on the return cannot be built yet, because the header's current
    // row decides it; PreparaDocumento does it for each return.
    if (!layout_.texto_itens_por_devolucao)
      itens_ = QueryDoLayout(layout_.texto_itens.empty() ? TextoItensDevolucao(layout_.textos) : layout_.texto_itens);
    cabecalho_->First();
  }
  bool Fim() const override { return cabecalho_->Eof(); }
  void Proximo() override { cabecalho_->Next(); }
  void FechaSelecao() override { cabecalho_->Close(); }

  void PreparaDocumento(TRDprint&) override {
    // Assigning the new query frees the one of the previous return.
    if (layout_.texto_itens_por_devolucao) itens_ = QueryDoLayout(layout_.texto_itens_por_devolucao(*cabecalho_));
    // The items must be open on this return before ExcedeLimite counts them and ImprimePagina
    // prints them.
    AbreDaNota(*itens_, "ID_DEVOLUCAO_CLIENTE", Chave());
  }
  bool ExcedeLimite() override {
    return layout_.limite_itens > 0 &&
           LinhasDaDevolucao(*itens_, *cabecalho_, layout_.observacao) > layout_.limite_itens;
  }
  // Judges the state as the header query read it when the selection was opened. Numera asks the
  // database again before it draws, because that state may be old by then.
  bool Grava(const TRDprint&) override {
    return GravaPelaNota(EstadoTestado(*cabecalho_, layout_.teste), layout_.teste);
  }

  // Settles the number in this order: the stored one, 0 for forms that carry their own, the
  // layout's own source, the company's counter. Whatever is left without a number is refused, so a
  // blank stored number does not reach the page.
  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override {
    const TQuery& cabecalho = *cabecalho_;
    // Handed to the numbering step, so that the state is read afresh there and a return printed
    // meanwhile is not given a second number.
    const auto impressa = [&] { return !GravaPelaNota(EstadoNoBanco(cabecalho, layout_.teste), layout_.teste); };
    TNumeroDocumento numero{cabecalho.FieldByName("NOTA_ENTRADA")->AsFloat()};
    // Kept apart from the value, since 0 can be a number to print and so cannot stand for a
    // missing one.
    bool tem_numero = !cabecalho.FieldByName("NOTA_ENTRADA")->IsNull();
    if (layout_.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero ||
        layout_.numeracao == TNumeracaoDevolucao::ConfiguradaOuZero) {
      // The forms carry their own number (a null setting: the stored
      // number's layout prints 0, the drawing one draws, as it reads 0).
      const Variant controla = PegaConfiguracao("controla_formulario");
      // With a null setting, ArmazenadaOuZero prints 0 while ConfiguradaOuZero goes on to draw.
      // With a setting of 1 both print 0, and with 0 neither does.
      if (controla.IsNull() ? layout_.numeracao == TNumeracaoDevolucao::ArmazenadaOuZero : controla.AsFloat() != 0) {
        numero.numero = 0;
        // Marks the 0 as intended; without it a return with no stored number would be refused by
        // SemNumero below.
        tem_numero = true;
      }
    }
    // A number is drawn only for a return that will be written back: one
    // that is not keeps its stored number and takes no lock.
    if (grava && SorteiaNumero(layout_, cabecalho) && layout_.proximo_numero) {
      // The layout's own number source, read under the same lock.
      if (!numerador.Toma(impressa)) return Reimpressao(numero, tem_numero);
      numero.numero = layout_.proximo_numero(cabecalho);
      // Zero or less means that the company has no number to give. The refusal text is the
      // layout's, with %empresa and %devolucao replaced by this return's values.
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
      // No number drawn is taken as printed by another session, so the return goes on with its
      // stored number, or is refused when it has none.
      if (proximo <= 0) return Reimpressao(numero, tem_numero);
      numero.numero = proximo;
      // Set only on this path, where the company's counter gave the number; GravaDocumento passes
      // it on to gravacao_por_layout.
      numero.sorteado = true;
      return numero;
    }
    if (!tem_numero) return SemNumero(numero);
    return numero;
  }

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TDevolucaoEmImpressao devolucao(impressora_, *cabecalho_, *itens_, documento.numero.numero);
    ImprimePaginaDevolucao(devolucao, layout_, documento.paginacao.politica, referenciadas_.get());
  }

  void GravaDocumento(const TNumeroDocumento& numero) override {
    if (layout_.gravacao_por_layout) layout_.gravacao_por_layout(*cabecalho_, numero.numero, numero.sorteado);
    else ExecutaGravacao(layout_, *cabecalho_, numero.numero);
  }
  // Takes key, company and number out of the header's row, because a later write-back happens when
  // the header has moved to other returns.
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    return {Chave(), cabecalho_->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero.numero};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool sob_bloqueio) override {
    for (const TGravacaoPendente& g : gravacoes) {
      // Under the lock the block goes without its COMMIT: in Oracle a commit ends the transaction
      // and frees its locks, so the first return's block would release them before the others were
      // written.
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
    // A return printed elsewhere but without a stored number here has nothing to print under, so
    // it is refused like any other.
    if (!tem_numero) return SemNumero(numero);
    numero.resultado = TResultadoNumero::Reimpressao;
    return numero;
  }

  // The form, the printer and the layout are held by reference and must outlive this object;
  // ImprimeDevolucoes keeps it on its stack for the length of the run.
  TF_Devolucao_Nota_Saida& form_;
  TRDprint& impressora_;
  const TLayoutDevolucao& layout_;
  std::unique_ptr<TQuery> referenciadas_, cabecalho_, itens_;
};

// The first filled table wins: a layout with continuacao.ultima_linha at 50 and a folhas table as
// well is paged by QuebraAntecipada. With none filled, each return takes one page.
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
  // A null gate means that no print dialog is shown. Setup is a separate switch, so
  // DialogoImpressao with setup_apos_dialogo gives both dialogs.
  execucao.portao = layout.portao == TPortaoDevolucao::DialogoImpressao ? form.PrintDialog1 : nullptr;
  execucao.setup = layout.portao == TPortaoDevolucao::Setup || layout.setup_apos_dialogo;
  execucao.relatorio = TRelatorioImpressao::Execucao;
  execucao.gravacao = layout.grava_apos_preview ? TMomentoGravacao::AposPreview : TMomentoGravacao::Pagina;
  execucao.recusa_saida = "A devolução não foi numerada nem impressa.";
  // A layout printing the last six digits (skipping those ending in 000000) numbers on.
  execucao.maior_numero = layout.pula_numero_zerado ? kMaiorNumeroNota : kMaiorNumeroFormulario;
  const TPaginaDevolucao& pagina = layout.pagina;
  // The values go in by position. The manager option is either true or left unset, so a layout
  // that does not use it does not force it off.
  execucao.folha = {pagina.linhas, pagina.colunas, pagina.lpp, pagina.pitch, /*define_lpp_pitch=*/true,
                    pagina.usa_gerenciador ? std::optional<bool>(true) : std::nullopt, pagina.preview};
  execucao.paginacao.politica = PoliticaDevolucao(layout);
  TDevolucoes devolucoes(form, impressora, layout);
  ImprimeDocumentos(devolucoes, execucao);
}
