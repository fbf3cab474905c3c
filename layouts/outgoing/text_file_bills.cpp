// The text-file trade bills (see text_file_bills.h).
#include "layouts/outgoing/text_file_bills.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "platform/print/printer_ports.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

bool CargaZivuduru(TF_Nota_Faturada& form) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return false;
  TQuery& verifica = *form.Q_VerificaZivuduru;
  verifica.Close();
  verifica.ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(cursor.FieldByName("SEQUENCIAL_ROMANEIO")->Value());
  verifica.Open();
  return verifica.FieldByName("QUANTIDADE")->AsFloat() > 0;
}

namespace {

const char kEsc = 27;
const char* const kFimLinha = "\r\n";
const char* const kPortaDuplicata = "PRN";

// The selection of Pimbrosk and Mervanti on the form's base trade-bill SQL.
void AbreSelecao(TF_Nota_Faturada& form) {
  TQuery& titulos = *form.Q_Impressao_Duplicata;
  titulos.Close();
  titulos.SQL().SetText(form.SQLBaseDuplicata +
                        "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "
                        "\norder by nf.nota_saida");
  titulos.Open();
}

// A delivery of commission-3 agents bills the invoices themselves: when the
// selection has no title, the rows of Q_Duplicata_Zivuduru are read. The
// form's base SQL is the host's again afterwards.
void SelecionaTitulos(TF_Nota_Faturada& form) {
  AbreSelecao(form);
  if (!form.Q_Impressao_Duplicata->IsEmpty() || !CargaZivuduru(form)) return;
  const std::string base = form.SQLBaseDuplicata;
  form.SQLBaseDuplicata = form.Q_Duplicata_Zivuduru->SQL().Text();
  try {
    AbreSelecao(form);
  } catch (...) {
    form.SQLBaseDuplicata = base;
    throw;
  }
  form.SQLBaseDuplicata = base;
}

// The amount in words in three lines of 90 characters.
const TCorteExtenso kCorteExtenso = {.tamanho = 90, .linhas = 3};

std::string TextoPeca(TF_Nota_Faturada& form, const TQuery& titulos, const TPedacoDuplicata& p) {
  switch (p.peca) {
    case TPecaDuplicata::Literal:
      return p.fonte;
    case TPecaDuplicata::Extenso: {
      const std::string& linha =
          p.linha_extenso == 1 ? form.ExtensoLinha1 : p.linha_extenso == 2 ? form.ExtensoLinha2 : form.ExtensoLinha3;
      return UpperCase(linha);
    }
    default:
      break;
  }
  const TField* campo = titulos.FieldByName(p.fonte);
  switch (p.peca) {
    case TPecaDuplicata::Data:
      return campo->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", campo->AsDateTime());
    case TPecaDuplicata::Numero:
      return FormatFloat("000000", campo->AsFloat());
    case TPecaDuplicata::Valor:
      return FormatFloat("###,###,##0.00", campo->AsFloat());
    case TPecaDuplicata::TextoAparado:
      return Trim(campo->AsString());
    case TPecaDuplicata::Ajustado: {
      std::vector<char32_t> cps = StringToCodePoints(Trim(campo->AsString()));
      cps.resize(static_cast<size_t>(p.largura), U' ');
      return CodePointsToString(cps);
    }
    default:
      return campo->AsString();
  }
}

// Writes `bytes` into a new file of the temporary folder that only this user
// can read; returns its path.
std::string GravaArquivoPrivado(const std::string& bytes) {
  const char* pasta = std::getenv("TMPDIR");
  std::string modelo = std::string(pasta && *pasta ? pasta : "/tmp") + "/quillet-dup-XXXXXX";
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  const int fd = ::mkostemp(nome.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) throw EFOpenError("Não foi possível criar o arquivo das duplicatas");
  const std::string caminho(nome.data());
  size_t gravado = 0;
  while (gravado < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + gravado, bytes.size() - gravado);
    if (n <= 0) break;
    gravado += static_cast<size_t>(n);
  }
  const bool fechado = ::close(fd) == 0;
  if (gravado < bytes.size() || !fechado) {
    ::unlink(caminho.c_str());
    throw EFOpenError("Falha ao gravar o arquivo das duplicatas " + caminho);
  }
  return caminho;
}

}  // namespace

void GuardaExtenso(TF_Nota_Faturada& form, double valor, const TCorteExtenso& corte) {
  TExtensoCortado cortado = CortaExtenso(*form.Extenso1, valor, corte);
  form.ValorExtenso = std::move(cortado.texto);
  form.ExtensoLinha1 = std::move(cortado.linhas.at(0));
  form.ExtensoLinha2 = std::move(cortado.linhas.at(1));
  form.ExtensoLinha3 = std::move(cortado.linhas.at(2));
}

std::string TextoDuplicata(TF_Nota_Faturada& form, const TQuery& titulos,
                           const std::vector<TLinhaDuplicata>& plano) {
  GuardaExtenso(form, titulos.FieldByName("valor")->AsFloat(), kCorteExtenso);
  std::vector<std::string> linhas(kLinhasDuplicata);
  linhas[0] = std::string{kEsc, 15};
  for (const TLinhaDuplicata& linha : plano) {
    std::string texto;
    for (const TPedacoDuplicata& p : linha.pedacos)
      texto += std::string(p.brancos, ' ') + TextoPeca(form, titulos, p);
    linhas.at(linha.linha - 1) = TranslitForPrinter(texto);
  }
  std::string bytes;
  for (const std::string& l : linhas) bytes += l + kFimLinha;
  return bytes;
}

std::string TextoMarcaDuplicata() {
  return "UPDATE korva_fin.titulo_receber tr                                 "
         "   SET tr.situacao_duplicata = 'I'                               "
         " WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber "
         "   AND tr.situacao_duplicata = 'G'                               ";
}

namespace {

// The bills of the rows of Q_Impressao_Duplicata into one private file for
// the port; once the port took it, each title is marked when `marca`.
void EnviaDuplicatas(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                     const std::string& layout, bool marca) {
  TQuery& titulos = *form.Q_Impressao_Duplicata;
  if (titulos.IsEmpty()) return;  // nothing to print: nothing is sent
  std::string bytes;
  std::vector<Variant> chaves;
  for (titulos.First(); !titulos.Eof(); titulos.Next()) {
    bytes += TextoDuplicata(form, titulos, plano);
    chaves.push_back(titulos.FieldByName("sequencial_titulo_receber")->Value());
  }
  bytes += std::string{kEsc, 18} + kFimLinha;  // out of condensed mode

  form.ArquivoDuplicata = GravaArquivoPrivado(bytes);
  try {
    SendFileToPrinterPort(kPortaDuplicata, form.ArquivoDuplicata, layout);
  } catch (...) {
    ::unlink(form.ArquivoDuplicata.c_str());
    throw;
  }
  ::unlink(form.ArquivoDuplicata.c_str());
  if (!marca) return;

  // The port took the bills: each title is marked now, not before.
  for (const Variant& chave : chaves) {
    if (chave.IsNull()) continue;
    auto marcacao = QueryDoLayout(TextoMarcaDuplicata());
    marcacao->ParamByName("p_sequencial_titulo_receber")->SetValue(chave);
    marcacao->ExecSQL();
  }
}

}  // namespace

void ImprimeDuplicatasArquivo(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                              const std::string& layout) {
  SelecionaTitulos(form);
  EnviaDuplicatas(form, plano, layout, /*marca=*/true);
}

void ImprimeDuplicatasArquivoSemMarca(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                                      const std::string& layout, const std::string& sql) {
  TQuery& titulos = *form.Q_Impressao_Duplicata;
  titulos.Close();
  titulos.SQL().SetText(sql);
  titulos.Open();
  EnviaDuplicatas(form, plano, layout, /*marca=*/false);
}
