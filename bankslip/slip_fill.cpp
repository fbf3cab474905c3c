/*
 * Fills the labels, images and memos of a bank-slip form from one title, and chooses the form a
 * title needs. A TPreenchimento lives for one filling: it first prepares the texts shared by the
 * sections, letting the bank's own rules change them, then makes the bar code once, then fills
 * each enabled section. Controls are mostly found by a base name plus the section's suffix, and a
 * label the form lacks is skipped, so the same steps serve forms with different layouts.
 * Differences between banks are decided by the bank's code, the correspondent bank's code and the
 * form's kind.
 */
#include "bankslip/slip_fill.h"

#include "bankslip/bank_rules.h"
#include "bankslip/bar_code.h"
#include "bankslip/bar_code_picture.h"
#include "bankslip/check_digits.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Indexed by the section numbers below: "txtNossoNumero" is "txtNossoNumeroEntrega" in E,
// unchanged in P, and ends in "2" in R and "3" in C.
const char* const kSufixos[] = {"Entrega", "", "2", "3"};
// The order is shared with kSufixos, the images of kLogos and the two position tables; changing it
// means changing them all. E is the section switched by ImprimeComprovanteEntrega and R the one
// switched by ImprimeFichaRegistro.
enum { E, P, R, C };

std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

std::string Upper(const std::string& s) { return AnsiUpperCase(s); }

// One logo of the common form: the image of each section ("" where the
// section has none), the bank's short name on the placeholder, whether the
// name label stays under it in P, R and C, and the delivery receipt's case.
struct TLogoBanco {
  const char* banco;
  const char* nome_curto;
  const char* imagens[4];
  bool nome_mantido;
  char entrega;  // 'L' logo, name as in P; 'S' no logo, name in 15 pt; 'B' no logo, blank name
};

// Image names are written out in full because they follow no single pattern: 399 ends in "03"
// where others end in "3", and 224 starts at "1". A name the form lacks draws nothing and raises
// no error.
const TLogoBanco kLogos[] = {
    {"033", "Santander", {"", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}, false, 'S'},
    {"246", "ABC", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}, false, 'L'},
    {"212", "Original", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}, false, 'L'},
    {"399", "HSBC", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}, true, 'L'},
    {"356", "Real", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}, true, 'L'},
    {"748", "Sicredi", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}, false, 'L'},
    {"341", "Itaú", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}, false, 'L'},
    {"653", "Voiter", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}, false, 'L'},
    {"707", "Daycoval", {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}, false, 'B'},
    {"224", "Fibra", {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}, false, 'B'},
    {"756", "Sicoob", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}, false, 'L'},
    {"643", "Pine", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}, false, 'L'},
    {"329", "QI", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}, false, 'L'},
    {"604", "Industrial", {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}, false, 'L'},
    {"457", "UY3", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}, false, 'L'},
    {"094", "Finaxis", {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}, false, 'L'},
};

// Null means that the bank has no logo here and its name is printed as text.
const TLogoBanco* LogoDoBanco(const std::string& banco) {
  for (const TLogoBanco& logo : kLogos)
    if (banco == logo.banco) return &logo;
  return nullptr;
}

// Positions of the beneficiary's name, address line and caption (step of the
// fill that places them): name top, address top, name left, caption top.
struct TPosicaoCedente {
  // Values are in pixels and pass through PixelsToMm when they are applied.
  int nome_top, endereco_top, nome_left, legenda_top;
};
// Row 0 stands for section E and only keeps the index aligned: Cedente returns before using it.
const TPosicaoCedente kComEndereco[] = {{0, 0, 0, 0}, {61, 74, 48, 63}, {59, 72, 48, 61}, {63, 76, 48, 65}};
// Without an address line the name moves left from 48 to 8 and down by 10 pixels in P and 9 in R
// and C, closer to where the address would be.
const TPosicaoCedente kSemEndereco[] = {{0, 0, 0, 0}, {71, 74, 8, 61}, {68, 72, 8, 59}, {72, 76, 8, 61}};

// The number is given as bare digits and the mask adds the punctuation: "12345678901" becomes
// "123.456.789-01".
std::string MascaraCPF(const std::string& numero) { return AplicarMascara("!000\\.000\\.000\\-00;0; ", numero); }
std::string MascaraCNPJ(const std::string& numero) {
  return AplicarMascara("!00\\.000\\.000\\/0000\\-00;0; ", numero);
}

// A number of another kind is printed as stored, with neither prefix nor mask.
std::string InscricaoFormatada(const TbkPessoa& pessoa) {
  switch (pessoa.TipoInscricao) {
    case tiPessoaFisica: return "CPF: " + MascaraCPF(pessoa.NumeroCPFCGC);
    case tiPessoaJuridica: return "CNPJ: " + MascaraCNPJ(pessoa.NumeroCPFCGC);
    case tiOutro: break;
  }
  return pessoa.NumeroCPFCGC;
}

// Holds references to the title and the form, so both must outlive it. The form's kind and the
// bank's code are taken once, at construction. codigo_ is null until Executa sets it, so Secao
// must not run before that.
class TPreenchimento {
 public:
  TPreenchimento(TbkTitulo& titulo, TFormularioBoleto& f)
      : t_(titulo), f_(f), tipo_(f.Tipo()), banco_(titulo.Cedente.ContaBancaria.Banco.Codigo()) {}

  void Executa();

 private:
  // Sets the caption of the section's field when the form has it.
  void Texto(const std::string& base, int secao, const std::string& texto) {
    TextoNome(base + kSufixos[secao], texto);
  }
  void TextoNome(const std::string& nome, const std::string& texto) {
    if (f_.Tem(nome)) f_.Rotulo(nome)->SetCaption(texto);
  }
  // Returns null when the form has no such label, so each caller tests the result before using it.
  TQRLabel* Rotulo(const std::string& base, int secao) {
    const std::string nome = base + kSufixos[secao];
    return f_.Tem(nome) ? f_.Rotulo(nome) : nullptr;
  }
  // Switches the label itself on or off, where Texto only changes its caption.
  void Mostra(const std::string& nome, bool visivel) {
    if (f_.Tem(nome)) f_.Rotulo(nome)->SetEnabled(visivel);
  }
  bool Impressa(int secao) const { return f_.Secao(secao)->Enabled(); }

  void Textos();
  void Secao(int secao);
  void NomeELogo(int secao);
  void Cedente(int secao);
  void Valores(int secao);
  void Avalista(int secao);

  TbkTitulo& t_;
  TFormularioBoleto& f_;
  TTipoFormularioBoleto tipo_;
  std::string banco_;
  TTextosBoleto textos_;
  std::string nome_banco_;
  std::vector<std::string> instrucoes_;
  std::unique_ptr<TbkCobCodBar> codigo_;
};

// The general texts are set first because the bank's FormatarBoleto receives them and may replace
// them; run earlier, its changes would be overwritten.
void TPreenchimento::Textos() {
  const TbkContaBancaria& conta = t_.Cedente.ContaBancaria;
  // With agency "1234" and code "56789" the field reads "1234/56789", or only "56789" in these two
  // cases.
  const bool so_cedente =
      (tipo_ == fbBoleto && banco_ == "399") || tipo_ == fbBoletoSemRegistro;
  textos_.AgenciaCodigoCedente =
      so_cedente ? t_.Cedente.CodigoCedente : conta.CodigoAgencia + "/" + t_.Cedente.CodigoCedente;
  // The empty text is tested first, as StrToFloat cannot convert it. Zeros such as "0000" are
  // refused as well. This runs before anything is written to the form, so a refused title leaves
  // it as it was.
  if (t_.NossoNumero.empty() || StrToFloat(t_.NossoNumero) == 0)
    throw Exception("Nosso Número em branco ou Inválido (" + t_.NossoNumero + ")!");
  textos_.NossoNumero = t_.NossoNumero;
  // The check digit is joined with a hyphen, so "12345" with digit 7 prints as "12345-7".
  if (conta.ImprimirDigitoBoleto == 1 && tipo_ != fbBoletoSemRegistro)
    textos_.NossoNumero += "-" + t_.CalcularDigitoNossoNumero();
  textos_.Carteira = t_.Carteira;
  const TbkRegrasBanco* regras = ProcuraRegrasBanco(banco_);
  // A bank without rules, or whose rules have no formatter, keeps the general texts.
  if (regras != nullptr && regras->FormatarBoleto != nullptr) regras->FormatarBoleto(t_, textos_);
  instrucoes_ = LinhasInstrucao(t_, tipo_);
}

void TPreenchimento::Executa() {
  Textos();
  nome_banco_ = t_.Cedente.ContaBancaria.Banco.Nome();
  f_.SetReportTitle(tipo_ == fbBoletoSemRegistro
                        ? "Cobrança - " + t_.NumeroDocumento + " - " + nome_banco_ + " - Sacado: " + t_.Sacado.Nome
                        : " Cobrança - " + t_.NumeroDocumento + "  " + nome_banco_ + " - Sacado: " + t_.Sacado.Nome);
  // The bar code is read once, before any section: the 021 form's ASBACE key
  // is then the one of this title, the same in every section.
  codigo_ = t_.CodigoBarra();
  // These switches must be set before the loop, which skips disabled sections. Only E and R depend
  // on the title; P and C keep the state the form gives them.
  f_.Secao(E)->SetEnabled(t_.ImprimeComprovanteEntrega == aSim);
  f_.Secao(R)->SetEnabled(t_.ImprimeFichaRegistro == tSim);
  for (int secao = E; secao <= C; ++secao)
    if (Impressa(secao)) Secao(secao);
}

// Writes the bank's name as text first, then puts the logo in its place where there is one.
// Emptying the images keeps a logo from an earlier filling off this slip; imgCodigoBarras3 is
// spared because it holds the bar code.
void TPreenchimento::NomeELogo(int secao) {
  TQRLabel* nome = Rotulo("txtNomeBanco", secao);
  if (nome) nome->SetCaption(nome_banco_);
  // Every logo image of the section starts empty.
  for (const TQRPrintable* control : f_.Secao(secao)->ControlList())
    if (auto* imagem = dynamic_cast<const TQRImage*>(control); imagem && imagem->Name() != "imgCodigoBarras3")
      const_cast<TQRImage*>(imagem)->Picture().Clear();
  // The picture is made to the control's own size, from millimetres to whole pixels, with 0.5
  // added so that the cast rounds: 47.6 becomes 48.
  auto mostra = [&](const std::string& imagem, const std::string& nome_curto) {
    if (imagem.empty() || !f_.Tem(imagem)) return;
    TQRImage* img = f_.Imagem(imagem);
    // A stretched control fits the picture to its own frame, so it can take one drawn at a larger
    // scale.
    const int escala = img->Stretch() ? 3 : 1;
    img->Picture().LoadFromBytes(
        PngLogoBanco(banco_, nome_curto, static_cast<int>(MmToPixels(img->Width()) + 0.5),
                     static_cast<int>(MmToPixels(img->Height()) + 0.5), escala),
        "PNG");
  };
  // These three form kinds have fixed image names and return before the table is consulted,
  // whatever row the bank may have there.
  if (tipo_ == fbBoleto021) {
    const char* banestes[] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2",
                              "imgNomeBancoBanestes3"};
    mostra(banestes[secao], "Banestes");
    return;
  }
  if (tipo_ == fbBoleto104) {
    const char* caixa[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
    mostra(caixa[secao], "Caixa");
    // Of the three fixed forms, only this one blanks the name label.
    if (nome) nome->SetCaption("");
    return;
  }
  if (tipo_ == fbBoletoSemRegistro) {
    const char* hsbc[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
    mostra(hsbc[secao], "HSBC");
    return;
  }
  const TLogoBanco* logo = LogoDoBanco(banco_);
  // The name stays as text, in a smaller size for 004 than for the other banks without a logo.
  if (logo == nullptr) {
    if (nome) nome->Font().Size = TamanhoFonte(banco_ == "004" ? 8 : 10);
    return;
  }
  // Returns before any image is loaded: such a row has no image for E, only a text name or a blank
  // one.
  if (secao == E && logo->entrega != 'L') {
    if (nome && logo->entrega == 'S') nome->Font().Size = TamanhoFonte(15);
    if (nome && logo->entrega == 'B') nome->SetCaption("");
    return;
  }
  mostra(logo->imagens[secao], logo->nome_curto);
  if (nome && !logo->nome_mantido) nome->SetCaption("");
}

// Chooses the beneficiary's text and then, on the forms with an address line, places name, address
// and caption together.
void TPreenchimento::Cedente(int secao) {
  const std::string correspondente = t_.Cedente.ContaBancaria.BancoCorrespondente;
  const std::string nome = Upper(t_.Cedente.Nome);
  std::string texto = nome;
  // The variants with the CNPJ never apply to E, and on the 021 form they apply only to R.
  const bool regras_completas =
      secao != E && (tipo_ != fbBoleto021 || secao == R);
  // Tested first, so with correspondent 707 the bank's name is added and the CNPJ variants below
  // are not reached. Unlike them, it also applies to section E, except on the 021 form.
  if (correspondente == "707" && (tipo_ != fbBoleto021 || secao == R)) {
    texto = nome + " / BANCO DAYCOVAL S.A";
  } else if (regras_completas && tipo_ == fbBoletoSemRegistro) {
    if (!t_.Cedente.NumeroCPFCGC.empty()) texto = nome + "      CNPJ: " + t_.Cedente.NumeroCPFCGC;
  } else if (regras_completas && correspondente == "637" && !t_.Cedente.NumeroCPFCGC.empty()) {
    texto = nome + "      CNPJ: " + t_.Cedente.NumeroCPFCGC;
  }
  Texto("txtNomeCedente", secao, texto);
  // Section E and the form without registration keep the positions designed in the form.
  if (secao == E || tipo_ == fbBoletoSemRegistro) return;
  TQRLabel* rotulo = Rotulo("txtNomeCedente", secao);
  TQRLabel* endereco = Rotulo("txtEnderecoCedente", secao);
  TQRLabel* legenda = Rotulo("lblNomeCedente", secao);
  // The three labels move as a group; moving only some could make them overlap.
  if (!rotulo || !endereco || !legenda) return;
  // Section C of the 021 form prints no address even when the beneficiary has one.
  const bool com_endereco = !t_.Cedente.EnderecoCedente.empty() && !(tipo_ == fbBoleto021 && secao == C);
  const TPosicaoCedente& p = com_endereco ? kComEndereco[secao] : kSemEndereco[secao];
  rotulo->SetTop(PixelsToMm(p.nome_top));
  rotulo->SetLeft(PixelsToMm(p.nome_left));
  endereco->SetTop(PixelsToMm(p.endereco_top));
  legenda->SetTop(PixelsToMm(p.legenda_top));
  endereco->SetCaption(com_endereco ? t_.Cedente.EnderecoCedente : "");
  endereco->SetEnabled(com_endereco);
}

// Optional amounts are left blank when zero or negative, instead of printing "0,00".
void TPreenchimento::Valores(int secao) {
  const bool itau_sem_registro = tipo_ == fbBoleto && banco_ == "341" && t_.CobrancaRegistrada == 0;
  auto valor = [](Currency v) { return v > Currency() ? FormataValorBoleto(v) : std::string(); };
  // Here even the captions of the two amount fields are emptied, not only their values.
  if (itau_sem_registro) {
    for (const char* campo : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorMoraMultaB", "txtValorCobrado",
                              "lblOutrasDeducoes", "lblOutrosAcrescimos"})
      Texto(campo, secao, "");
  } else {
    // Tests the wallet in textos_, so what counts is the value after the bank's rules have run,
    // not the title's own.
    const bool rcr = tipo_ == fbBoleto && banco_ == "033" && textos_.Carteira == "101";
    Texto("txtCarteira", secao, rcr ? "RCR" : textos_.Carteira);
    Texto("txtValorDescontoAbatimento", secao, valor(t_.DescontoAbatimento));
    Texto("txtValorMoraMultaB", secao, valor(t_.ValorOutrosCreditos));
    Texto("txtValorCobrado", secao, valor(t_.ValorCobrado));
  }
  // These labels are kept blank; the amounts go to txtValorDescontoAbatimento and
  // txtValorMoraMultaB above.
  Texto("txtValorDescontoAbatimentoB", secao, "");
  Texto("txtValorMoraMulta", secao, "");
}

void TPreenchimento::Avalista(int secao) {
  const TbkPessoa& avalista = t_.SacadoAvalista;
  // Without a guarantor the caption goes too, so no label is printed with nothing beside it.
  if (avalista.Nome.empty()) {
    Texto("lblSacadoAvalista", secao, "");
    Texto("txtSacadoAvalistaNome", secao, "");
    Texto("txtSacadoAvalistaCPFCGC", secao, "");
    return;
  }
  Texto("txtSacadoAvalistaNome", secao, Upper(avalista.Nome));
  // The guarantor's number is shown by its own kind (CPF for a person).
  Texto("txtSacadoAvalistaCPFCGC", secao, InscricaoFormatada(avalista));
}

// Fills one section from the texts already prepared by Textos and the bar code made by Executa.
// The first part is shared by the four sections; E leaves early, and the rest serves P, R and C,
// with a few fields for one of them alone.
void TPreenchimento::Secao(int secao) {
  const bool sem_registro = tipo_ == fbBoletoSemRegistro;
  const bool comum = tipo_ == fbBoleto;
  NomeELogo(secao);

  std::string codigo_banco = banco_ + "-" + t_.Cedente.ContaBancaria.Banco.Digito();
  const std::string correspondente = t_.Cedente.ContaBancaria.BancoCorrespondente;
  // On the common form some banks print a fixed digit in place of the registered one. For 237 it
  // depends on the correspondent: 229 gives "237-2", 707 gives "237-4", and any other keeps
  // Digito().
  if (comum) {
    if (banco_ == "237" && correspondente == "229") codigo_banco = "237-2";
    else if (banco_ == "094") codigo_banco = "094-1";
    else if (banco_ == "237" && correspondente == "707") codigo_banco = "237-4";
    else if (banco_ == "748") codigo_banco = "748-X";
    else if (banco_ == "329") codigo_banco = "329-8";
  }
  Texto("txtCodigoBanco", secao, codigo_banco);

  std::string local = "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nome_banco_ + ")";
  // The first match wins, so the form's kind is tested before the bank's code. The sentence built
  // above remains for banks not listed.
  if (tipo_ == fbBoleto104) local = "Local de Pagamento";
  else if (sem_registro || banco_ == "399") local = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
  else if (banco_ == "341") local = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
  else if (banco_ == "409") local = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
  else if (banco_ == "001" || banco_ == "329") local = "Local de Pagamento";
  else if (banco_ == "237" && (correspondente == "229" || correspondente == "707")) local = "Local de Pagamento";
  // The 021 form keeps the caption designed in it.
  if (tipo_ != fbBoleto021) Texto("lblLocalPagamento", secao, local);

  // For 409 on the common form the text keeps its own case; elsewhere it is put in capitals.
  Texto("txtLocalPagamento", secao, comum && banco_ == "409" ? t_.LocalPagamento : Upper(t_.LocalPagamento));
  if (secao != E && (comum || tipo_ == fbBoleto021))
    if (TQRLabel* l = Rotulo("txtLocalPagamento", secao)) l->Font().Size = TamanhoFonte(comum && banco_ == "001" ? 7 : 8);

  Texto("txtDataVencimento", secao, Data(t_.DataVencimento));
  Cedente(secao);
  Texto("txtAgenciaCodigoCedente", secao, textos_.AgenciaCodigoCedente);
  Texto("txtNumeroDocumento", secao, t_.NumeroDocumento);
  Texto("txtNossoNumero", secao, textos_.NossoNumero);
  // Always printed, even when zero, as "0,00", unlike the optional amounts in Valores.
  Texto("txtValorDocumento", secao, FormataValorBoleto(t_.ValorDocumento));
  Texto("txtSacadoNome", secao, Upper(t_.Sacado.Nome));
  Texto("txtEspecieMoeda", secao, comum && banco_ == "399" ? "REAL" : sem_registro ? "REAL" : "R$");
  // The processing date printed is the title's own (today's when it has none).
  const std::string processamento = Data(t_.DataProcessamento != 0 ? t_.DataProcessamento : Date());
  // The delivery receipt ends here; it gets no instructions, amounts, address or bar code.
  if (secao == E) {
    Texto("txtDataProcessamento", secao, processamento);
    return;
  }

  const bool responsabilidade = t_.Cedente.ContaBancaria.BoletoResponsabilidade == "S";
  // The caption names who answers for the instructions: the guarantor when BoletoResponsabilidade
  // is "S", otherwise the beneficiary. The form without registration matches neither branch and
  // keeps its own caption.
  if (tipo_ == fbBoleto104) {
    Texto("lblInstrucoes", secao,
          responsabilidade ? (secao == R ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                                         : "Instruções (Texto de Responsabilidade do Sacador/Avalista)")
                           : "Instruções (Texto de Responsabilidade do Beneficiário)");
  } else if (!sem_registro) {
    Texto("lblInstrucoes", secao,
          responsabilidade ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                             "Sacador/Avalista.)"
                           : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                             "beneficiário.)");
  }
  Texto("txtDataDocumento", secao, Data(t_.DataDocumento));
  // Section R's label is "txtCip2", outside the usual suffix pattern, so its name is given in
  // full.
  TextoNome(secao == R ? "txtCip2" : std::string("txtCIP") + kSufixos[secao], t_.Cedente.ContaBancaria.CIP);
  // The form without registration leaves these three fields blank and is the one that shows the
  // instalment.
  if (sem_registro) {
    Texto("txtEspecieDocumento", secao, "");
    Texto("txtAceite", secao, "");
    Texto("txtDataProcessamento", secao, "");
    Texto("txtParcela", secao, t_.Parcela);
  } else {
    Texto("txtEspecieDocumento", secao, comum && banco_ == "399" ? "PD" : textos_.EspecieDocumento);
    Texto("txtAceite", secao, t_.AceiteDocumento == adSim ? "S" : "N");
    Texto("txtDataProcessamento", secao, processamento);
  }
  Texto("txtUsoBanco", secao, textos_.UsoBanco);
  Texto("txtQuantidadeMoeda", secao, "");
  Texto("txtValorMoeda", secao, "");
  // The memo is cleared before the lines are added, or filling the same form again would append to
  // the old instructions.
  const std::string memo = std::string("txtInstrucoes") + kSufixos[secao];
  if (f_.Tem(memo)) {
    TStringList& linhas = f_.Memo(memo)->Lines();
    linhas.Clear();
    for (const std::string& linha : instrucoes_) linhas.Add(linha);
  }
  Valores(secao);
  Texto("txtSacadoCPFCGC", secao, InscricaoFormatada(t_.Sacado));
  const TbkEndereco& end = t_.Sacado.Endereco;
  // Separators are written even around empty parts: a street "Rua A", number "10" and no
  // complement give "RUA A, 10" followed by three blanks.
  Texto("txtSacadoRuaNumeroComplemento", secao, Upper(end.Rua + ", " + end.Numero + "   " + end.Complemento));
  // The mask turns the postal code "01310100" into "01310-100".
  Texto("txtSacadoCEPBairroCidadeEstado", secao,
        Upper(AplicarMascara("00000-000;0; ", end.CEP) + "    " + end.Bairro + "    " + end.Cidade + "    " +
              end.Estado.str()));
  const bool baixa_em_branco = sem_registro || (comum && banco_ == "399" && t_.CobrancaRegistrada == 0);
  Texto("txtCodigoBaixa", secao, baixa_em_branco ? "" : textos_.NossoNumero);
  // These labels end in the section's number, not in its suffix, so P uses "txtChaveASBACE1".
  if (tipo_ == fbBoleto021) TextoNome("txtChaveASBACE" + std::to_string(secao), "CHAVE ASBACE: " + t_.ChaveASBACE);
  if (secao != R) Avalista(secao);

  // On this form the two lines are taken whole from Rua and Complemento; number, district and city
  // are not added, so the beneficiary's data must already carry them.
  if (sem_registro && secao == P) {
    TextoNome("txtCedenteRuaNumeroComplementoBairro", t_.Cedente.Endereco.Rua);
    TextoNome("txtCedenteCEPEstado", t_.Cedente.Endereco.Complemento);
  }
  if (secao == P) {
    if (tipo_ == fbBoleto104) {
      TextoNome("txtLinhaDigitavel4", codigo_->LinhaDigitavel());
    } else if (!sem_registro) {
      // The option swaps the head of the payer's receipt: with "1" the digitable line and "Recibo
      // Pagador" appear and lblReciboSacado is hidden, otherwise the reverse. Both sides are set
      // each time, so an earlier filling leaves no trace.
      const bool linha = t_.Cedente.LinhaDigitavelRecibPagador == "1";
      TextoNome("txtLinhaDigitavel", linha ? codigo_->LinhaDigitavel() : "");
      Mostra("txtLinhaDigitavel", linha);
      Mostra("lblReciboSacado", !linha);
      TextoNome("lblReciboPagador", linha ? "Recibo Pagador" : "");
      Mostra("lblReciboPagador", linha);
    }
  }
  if (secao == C) {
    TextoNome("txtLinhaDigitavel3", codigo_->LinhaDigitavel());
    // Fetched without the Tem test used for the logos: every form filled here is expected to have
    // imgCodigoBarras3.
    f_.Imagem("imgCodigoBarras3")->Picture().LoadFromBytes(PngCodigoBarra(codigo_->Imagem()), "PNG");
  }
}

std::string Moeda(Currency v) { return "R$ " + FormataValorBoleto(v); }

}  // namespace

// Works on whole centavos, so no binary fraction can change a digit.
std::string FormataValorBoleto(Currency valor) {
  int64_t centavos = valor.RoundedCents();
  const bool negativo = centavos < 0;
  // The sign is taken off before dividing, because in C++ the remainder of a negative number is
  // negative and would put a minus among the centavos.
  if (negativo) centavos = -centavos;
  std::string inteiro = std::to_string(centavos / 100);
  // Goes from right to left, so each inserted point leaves the positions still to come unchanged:
  // "1234567" becomes "1234.567" and then "1.234.567".
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, ".");
  const int64_t resto = centavos % 100;
  // A remainder below 10 needs its leading zero: 5 centavos print as "0,05".
  return (negativo ? "-" : "") + inteiro + "," + (resto < 10 ? "0" : "") + std::to_string(resto);
}

// Builds the lines in print order: the generated ones, the title's own, then the notice of
// assignment. The result is the same for every section, so it is made once per title.
std::vector<std::string> LinhasInstrucao(const TbkTitulo& t, TTipoFormularioBoleto tipo) {
  std::vector<std::string> linhas;
  const std::string banco = t.Cedente.ContaBancaria.Banco.Codigo();
  const bool proprias_primeiro = tipo == fbBoleto && banco == "329";
  // On the common form, 329 prints the title's own instructions before the generated ones; the
  // same flag below keeps them from being added twice.
  if (proprias_primeiro) linhas.insert(linhas.end(), t.Instrucoes.begin(), t.Instrucoes.end());
  // Only the generated lines depend on this option. In each of them a zero amount or a zero date
  // means that there is none.
  if (t.GeraObsevacaoPadraoVariaveis == 1) {
    const Currency zero;
    if (t.DataProtesto != 0) linhas.push_back("Protestar em " + Data(t.DataProtesto));
    // Without a date of its own the rebate holds until the due date, whereas a discount or daily
    // interest without a date is printed with no date at all.
    if (t.ValorAbatimento != zero)
      linhas.push_back("Conceder abatimento de " + Moeda(t.ValorAbatimento) + " para pagamento até " +
                       Data(t.DataAbatimento != 0 ? t.DataAbatimento : t.DataVencimento));
    if (t.ValorDesconto != zero)
      linhas.push_back(t.DataDesconto != 0 ? "Conceder desconto de " + Moeda(t.ValorDesconto) +
                                                 " para pagamento até " + Data(t.DataDesconto)
                                           : "Conceder desconto de " + Moeda(t.ValorDesconto));
    if (t.ValorMoraJuros != zero)
      linhas.push_back(t.DataMoraJuros != 0 ? "Cobrar juros de " + Moeda(t.ValorMoraJuros) +
                                                  " por dia de atraso para pagamento a partir de " +
                                                  Data(t.DataMoraJuros)
                                            : "Cobrar juros de " + Moeda(t.ValorMoraJuros) + " por dia de atraso");
  }
  if (!proprias_primeiro) linhas.insert(linhas.end(), t.Instrucoes.begin(), t.Instrucoes.end());
  // Added last and whatever the option above says, on every form but 021. The notice takes three
  // lines: the warning, the beneficiary's name with its CNPJ, and its address.
  if (tipo != fbBoleto021 && t.Cedente.ContaBancaria.BancoCorrespondente == "320") {
    const TbkCedente& c = t.Cedente;
    linhas.push_back("Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial);
    linhas.push_back(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
    linhas.push_back(c.Endereco.Rua + ", " + c.Endereco.Numero + " - " + c.Endereco.CEP.str() + " " +
                     c.Endereco.Bairro + " " + c.Endereco.Cidade + " " + c.Endereco.Estado.str());
  }
  return linhas;
}

// Registration matters only for 399: without it the title gets its own form, with it the common
// one. 104 and 021 have their own forms in either case.
TTipoFormularioBoleto EscolheFormularioBoleto(const TbkTitulo& titulo) {
  const std::string banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
  if (banco == "399" && titulo.CobrancaRegistrada == 0) return fbBoletoSemRegistro;
  if (banco == "104") return fbBoleto104;
  if (banco == "021") return fbBoleto021;
  return fbBoleto;
}

// The filler is a temporary that ends with this call, so nothing of one title is carried to the
// next except what is left in the form. Exceptions from the filling reach the caller.
void PreencherFormularioBoleto(TbkTitulo& titulo, TFormularioBoleto& formulario) {
  TPreenchimento(titulo, formulario).Executa();
}
