// The print run of the freight waybills (see frete_ctrc_run.h).
#include "customer_types_freight/frete_ctrc_run.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

#include "host/forms/fretes_ctrc.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Runs the printing of the selected waybills and supplies the field readers that the layouts
// share. `ImprimeFretes` wraps the form and layout in a `TTipoFrete` and passes it to
// `ImprimeDocumentos`; each page first gathers the data kept outside the waybill row, then prints
// the layout's entries. The cursor of `Q_Fretes` is shared state: `Vai` places it and the readers
// take the row it is on, so a page must be printed before the next move. Errors are kept in
// `erro_` and thrown once the run is over.
std::string Texto(const TDataSet& dados, const char* campo) { return dados.FieldByName(campo)->AsString(); }
bool Nulo(const TDataSet& dados, const char* campo) { return dados.FieldByName(campo)->IsNull(); }

// Characters of a UTF-8 text.
int Caracteres(const std::string& texto) {
  // Counts the bytes that start a character, skipping UTF-8 continuation bytes: "ção" is 5 bytes
  // but 3 characters, and a byte count would push right-aligned texts too far left.
  return static_cast<int>(std::count_if(texto.begin(), texto.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The page's characters per inch, and the divisor of a text's pitch, in tenths.
int DecimosPitchPagina(TFonteTamanho pitch) {
  switch (pitch) {
    case S05cpp: return 50;
    case S10cpp: return 100;
    case S12cpp: return 120;
    case S17cpp: return 170;
    case S20cpp: return 200;
    case S24cpp: return 240;
  }
  return 100;
}
int DecimosDivisor(int cpi) {
  switch (cpi) {
    // A text at 17 counts as 17.1 cpi while the page pitch `S17cpp` counts as 17.0, so on such a
    // page a character is slightly narrower than a column: 170 / 171 = 0.9942.
    case 17: return 171;
    default: return cpi * 10;
  }
}

TFonteEstilo EstiloDoPitch(int cpi) {
  switch (cpi) {
    case 10: return Normal;
    case 12: return Comp12;
    case 17: return Comp17;
    case 20: return Comp20;
    default: return 0;
  }
}

TPropriedadeFrete LePropriedade(TQuery& propriedade, const Variant& chave) {
  // Closed first so that the new key takes effect on opening. Sender and receiver share this
  // query, so the values are taken out as strings before a second call replaces the row.
  propriedade.Close();
  propriedade.ParamByName("Propriedade")->SetValue(chave);
  propriedade.Open();
  return {Texto(propriedade, "Propriedade"), Texto(propriedade, "Cidade"), Texto(propriedade, "UF"),
          Texto(propriedade, "Endereco"), Texto(propriedade, "Inscricao"), Texto(propriedade, "CPF")};
}

bool Rural(const TDataSet& frete, const char* campo) { return frete.FieldByName(campo)->AsFloat() == 1; }

// The waybills as a document kind of the shared run: the grid's selected
// rows in order, nothing numbered or written back. An error on a waybill is
// kept and ends the selection, so that the run closes its report as usual.
class TTipoFrete : public TTipoDocumento {
 public:
  TTipoFrete(TF_Fretes_CTRC& form, const TLayoutFrete& layout) : form_(form), layout_(layout) {}

  void AbreSelecao() override { Vai(0); }
  // A kept error ends the selection here, whatever rows are left, and also stops `Vai` from moving
  // the cursor again.
  bool Fim() const override { return erro_ || indice_ >= form_.DBGrid1->SelectedRows.Count(); }
  void Proximo() override { Vai(indice_ + 1); }
  bool Grava(const TRDprint&) override { return false; }
  TNumeroDocumento Numera(TNumerador&, bool) override { return {0, TResultadoNumero::Reimpressao}; }
  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    Protege([&] {
      TDataSet& frete = *form_.Q_Fretes;
      TFreteEmImpressao f{frete, {}, {}, {}};
      if (layout_.le_tipo_pagamento)
        f.tipo_pagamento = TipoPagamentoFrete(frete.FieldByName("SEQUENCIAL_NOTA_SAIDA_FRETE")->AsFloat());
      if (Rural(frete, "PROPRIEDADE_RURAL_REMETENTE"))
        f.remetente = LePropriedade(*form_.Q_PropriedadeRural, frete.FieldByName("ID_PROPRIEDADE_REMETENTE")->Value());
      if (Rural(frete, "PROPRIEDADE_RURAL_DESTINATARIO"))
        f.destinatario =
            LePropriedade(*form_.Q_PropriedadeRural, frete.FieldByName("ID_PROPRIEDADE_DESTINATARIO")->Value());
      const std::string numero = FormatFloat("000000", frete.FieldByName("NUMERO_CTRC")->AsFloat());
      ImprimePaginaFrete(documento.impressora, f);
      // Added only after the whole page went through, so a waybill that failed halfway is not
      // listed as printed by `RelancaErro`.
      impressos_.push_back(numero);
    });
  }
  void GravaDocumento(const TNumeroDocumento&) override {}

  // The error that ended the selection, naming the waybills printed before it.
  void RelancaErro() const {
    if (!erro_) return;
    std::string impressos;
    for (const std::string& numero : impressos_) impressos += (impressos.empty() ? "" : ", ") + numero;
    throw Exception(*erro_ + "\n" +
                    (impressos.empty() ? std::string("Nenhum conhecimento foi impresso.")
                                       : "Conhecimentos já impressos: " + impressos + "."));
  }

 private:
  void Vai(int indice) {
    // The index is set before the test, so an empty selection or a step past the last row ends
    // without asking for a bookmark that does not exist.
    indice_ = indice;
    if (Fim()) return;
    Protege([&] { form_.Q_Fretes->GotoBookmark(form_.DBGrid1->SelectedRows.Items(indice_)); });
  }
  template <class F>
  void Protege(F&& passo) {
    try {
      passo();
    } catch (const EAbort&) {
      // An `EAbort` goes on to the caller without being kept in `erro_`; other standard exceptions
      // become text there and end the selection.
      throw;
    } catch (const std::exception& e) {
      erro_ = std::make_unique<std::string>(e.what());
    }
  }
  void ImprimePaginaFrete(TRDprint& impressora, const TFreteEmImpressao& f) const {
    for (const TCampoFrete& campo : *layout_.pagina) {
      std::string texto;
      // The entry's function wins over its mask, and the mask over the plain text. `mascara` is
      // tested by its first character, so it must point to a string, an empty one for no mask.
      if (campo.valor) texto = campo.valor(f);
      else if (*campo.mascara) texto = FormatFloat(campo.mascara, f.frete.FieldByName(campo.fonte)->AsFloat());
      else texto = Texto(f.frete, campo.fonte);
      if (texto.empty()) continue;
      int coluna = campo.coluna;
      if (campo.alinhamento == TAlinhamentoFrete::Direita)
        coluna = ColunaAlinhadaDireita(campo.coluna, Caracteres(texto), campo.cpi, layout_.folha.pitch);
      if (campo.cpi == 0) impressora.Imp(campo.linha, coluna, texto);
      else impressora.ImpF(campo.linha, coluna, texto, EstiloDoPitch(campo.cpi));
    }
  }

  TF_Fretes_CTRC& form_;
  const TLayoutFrete& layout_;
  int indice_ = 0;
  std::unique_ptr<std::string> erro_;
  std::vector<std::string> impressos_;  // numbers of the waybills printed whole
};

}  // namespace

int ColunaAlinhadaDireita(int coluna, int caracteres, int cpi, TFonteTamanho pitch_pagina) {
  // w in ten-thousandths, so that g is exact: w * n - 0.49 = (w4 * n - 4900) / 10000.
  int64_t w4 = 10000;
  if (cpi != 0) {
    const int64_t d = DecimosPitchPagina(pitch_pagina), q = DecimosDivisor(cpi);
    w4 = (d * 10000 * 2 + q) / (2 * q);  // d / q to four decimals (no exact halves at these pitches)
  }
  const int64_t g4 = w4 * caracteres - (caracteres < 2 ? 0 : 4900);
  int64_t g = g4 / 10000;
  const int64_t resto = g4 % 10000;
  if (resto > 5000 || (resto == 5000 && g % 2 != 0)) ++g;  // halves to the even one
  // A text wider than the room to its left starts at column 1 and runs past its right edge.
  return static_cast<int>(std::max<int64_t>(1, coluna - g));
}

std::string TipoPagamentoFrete(double nota_frete) {
  // Titles of several kinds: the first kind in alphabetical order, so that
  // every print of the waybill marks the same box.
  TQuery tipos;
  tipos.SetDatabaseName("Data_Base");
  tipos.SQL().SetText(
      "SELECT DISTINCT NVL(E.TIPO, ' ') TIPO\n"
      "  FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.TITULO_RECEBER T,\n"
      "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
      " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE\n"
      "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
      "   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
      " ORDER BY 1");
  tipos.ParamByName("SEQUENCIAL_NOTA_FRETE")->SetAsFloat(nota_frete);
  tipos.Open();
  // An invoice without titles counts as "AV". A kind with a null type comes back as a blank and is
  // trimmed to an empty string, which is not "AV".
  return tipos.IsEmpty() ? "AV" : Trim(tipos.FieldByName("TIPO")->AsString());
}

void ImprimeFretes(TF_Fretes_CTRC& form, const TLayoutFrete& layout) {
  TTipoFrete tipo(form, layout);
  TExecucaoImpressao execucao;
  execucao.impressora = form.RDprint1;
  execucao.setup = false;
  execucao.relatorio = TRelatorioImpressao::Execucao;
  execucao.recusa_saida = "Nenhum conhecimento foi impresso.";
  execucao.folha = layout.folha;
  try {
    ImprimeDocumentos(tipo, execucao);
  } catch (...) {
    // Called on both ways out, and before `RelancaErro` below, so it also happens when the run or
    // a single waybill failed.
    form.AtualizaFretes();
    throw;
  }
  form.AtualizaFretes();
  tipo.RelancaErro();
}

std::string EnderecoRemetente(const TFreteEmImpressao& f) {
  // `f.remetente` is filled only when this same flag is 1, so each sender reader must test it
  // before using those values.
  return Rural(f.frete, "PROPRIEDADE_RURAL_REMETENTE") ? f.remetente.propriedade : Texto(f.frete, "END_REMETENTE");
}
std::string CidadeRemetente(const TFreteEmImpressao& f) {
  return Rural(f.frete, "PROPRIEDADE_RURAL_REMETENTE") ? f.remetente.cidade : Texto(f.frete, "CID_REMETENTE");
}
std::string UfRemetente(const TFreteEmImpressao& f) {
  return Rural(f.frete, "PROPRIEDADE_RURAL_REMETENTE") ? f.remetente.uf : Texto(f.frete, "UF_REMETENTE");
}
std::string InscricaoRemetente(const TFreteEmImpressao& f) {
  return Rural(f.frete, "PROPRIEDADE_RURAL_REMETENTE") ? f.remetente.inscricao
                                                       : Texto(f.frete, "RG_INSC_REMETENTE");
}
std::string CpfRemetente(const TFreteEmImpressao& f) {
  return Rural(f.frete, "PROPRIEDADE_RURAL_REMETENTE") ? f.remetente.cpf : Texto(f.frete, "CPF_CNPJ_REMETENTE");
}

bool DestinatarioRural(const TFreteEmImpressao& f) { return Rural(f.frete, "PROPRIEDADE_RURAL_DESTINATARIO"); }

namespace {
// The waybill's own value, else the rural property's or the party's.
std::string Entrega(const TFreteEmImpressao& f, const char* do_frete, const std::string& da_propriedade,
                    const char* da_entidade) {
  // Chosen field by field: a waybill with its own city but a null state prints that city with the
  // property's or the party's state. The registration and the CPF/CNPJ have no such override.
  if (!Nulo(f.frete, do_frete)) return Texto(f.frete, do_frete);
  return DestinatarioRural(f) ? da_propriedade : Texto(f.frete, da_entidade);
}
}  // namespace

std::string EnderecoDestinatario(const TFreteEmImpressao& f) {
  return Entrega(f, "ENDERECO_DESTINATARIO", f.destinatario.propriedade, "END_DESTIN");
}
std::string CidadeDestinatario(const TFreteEmImpressao& f) {
  return Entrega(f, "CIDADE_DESTINATARIO", f.destinatario.cidade, "CID_DESTIN");
}
std::string UfDestinatario(const TFreteEmImpressao& f) {
  return Entrega(f, "UF_DESTINATARIO", f.destinatario.uf, "UF_DESTIN");
}
std::string InscricaoDestinatario(const TFreteEmImpressao& f) {
  return DestinatarioRural(f) ? f.destinatario.inscricao : Texto(f.frete, "RG_INSC_DESTINATARIO");
}
std::string CpfDestinatario(const TFreteEmImpressao& f) {
  return DestinatarioRural(f) ? f.destinatario.cpf : Texto(f.frete, "CPF_CNPJ_DESTINATARIO");
}

std::string ObservacaoFrete(const TFreteEmImpressao& f) {
  return TF_Fretes_CTRC::RemoveQuebrasLinha(Trim(Texto(f.frete, "OBSERVACAO")));
}

// Both layouts rest on this test: 0 in `QUEMPAGA` marks the first box of a pair, any other number
// the second.
bool FretePago(const TFreteEmImpressao& f) { return f.frete.FieldByName("QUEMPAGA")->AsFloat() == 0; }
