// Loose-invoice layout Oskelund: the invoice as a text file of 36-line pages
// with ESC/P codes (CR LF line ends, one byte a character in Windows-1252),
// not through the printer component. Every selected invoice is printed, in
// the run's order, each from its own first page. The bytes go to the site's
// port PRN as one job (no shell), and a copy is kept whole as "Nota.txt" in
// the user's private folder (or in the private folder under the folder the
// installation names in "pasta_nota_texto"). An invoice is marked printed
// only once the port took the job.
//
// A page holds twelve body lines (item, discount, due-date and heading
// lines and the brought-forward line); a page breaks when a further body
// line comes on a full page, so every page is 36 lines and the last page
// always carries the total block. The carried total is the sum of the items
// since the last brought-forward line.
//
// The printed number is the stored one. When the site keeps its form count
// ("controla_formulario" not 0, or no configuration row) the write-back also
// stores that number with series "U"; an invoice without a number is then
// refused with a message.
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/library/installation_settings.h"
#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/port_file_report.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_folder.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

const char kEsc = 27;
const char kDc2 = 18;
const char* const kFimLinha = "\r\n";
const char* const kPorta = "PRN";
const char* const kArquivo = "Nota.txt";
constexpr int kLinhasCorpo = 12;
constexpr int kLinhasAteTotais = 14;  // body lines and the blank ones down to the total block

const char* const kNotas =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,\n"
    "       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.VALOR_TOTAL,\n"
    "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACAO_NOTA,\n"
    "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       CLIENTE.TIPO_PESSOA, CLIENTE.CGC CGC_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
    "       CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE, CLIENTE.CEP CEP_CLIENTE,\n"
    "       CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_FIN.CLIENTE, KORVA_VEN.TRANSPORTADORA, KORVA_FIN.TIPO_CLIENTE\n"
    " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NOTA_SAIDA.ORIGEM = 'M'\n"
    " ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";

// The body's rows: the items, the discounts, then the due dates (titles of
// the same date and value once), each part in an order of its own.
const char* const kItens =
    "SELECT 'I' TIPO, I.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    " ORDER BY I.SEQUENCIAL_ITEM_SERVICO";
const char* const kDescontos =
    "SELECT 'D' TIPO,\n"
    "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
    "              'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', '') DESCRICAO,\n"
    "       0 QUANTIDADE, D.PERCENTUAL VALOR_UNITARIO, D.VALOR VALOR_TOTAL\n"
    "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    " ORDER BY D.TIPO";
const char* const kVencimentos =
    "SELECT 'T' TIPO,\n"
    "       DECODE(T.DATA_VENCIMENTO, NULL, 'C/APRES', TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')) DESCRICAO,\n"
    "       0 QUANTIDADE, NVL(T.VALOR, 0) VALOR_UNITARIO, 0 VALOR_TOTAL\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    " GROUP BY T.DATA_VENCIMENTO, T.VALOR\n"
    " ORDER BY DECODE(T.DATA_VENCIMENTO, NULL, 1, 0), T.DATA_VENCIMENTO, T.VALOR";

const char* const kGravacao =
    "UPDATE KORVA_MAT.NOTA_SAIDA \n"
    "   SET SITUACAO = 'I' \n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :1 ";
const char* const kGravacaoFormulario =
    "UPDATE KORVA_MAT.NOTA_SAIDA \n"
    "   SET SITUACAO = 'I' ,\n"
    "       SERIE = 'U' ,\n"
    "       NOTA_SAIDA = :2\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :1 ";

// `texto` padded with blanks behind to `tamanho` characters, then cut there.
std::string CompletaEspacosDireita(const std::string& texto, int tamanho) {
  return Copy(texto + Espacos(tamanho - Length(texto)), 1, tamanho);
}

// One byte a character, as the Windows-1252 code page has them; a character
// it lacks becomes "?".
std::string ParaWindows1252(const std::string& texto) {
  static const std::pair<char32_t, unsigned char> kEspeciais[] = {
      {U'€', 0x80}, {U'‚', 0x82}, {U'ƒ', 0x83}, {U'„', 0x84}, {U'…', 0x85}, {U'†', 0x86}, {U'‡', 0x87},
      {U'ˆ', 0x88}, {U'‰', 0x89}, {U'Š', 0x8A}, {U'‹', 0x8B}, {U'Œ', 0x8C}, {U'Ž', 0x8E}, {U'‘', 0x91},
      {U'’', 0x92}, {U'“', 0x93}, {U'”', 0x94}, {U'•', 0x95}, {U'–', 0x96}, {U'—', 0x97}, {U'˜', 0x98},
      {U'™', 0x99}, {U'š', 0x9A}, {U'›', 0x9B}, {U'œ', 0x9C}, {U'ž', 0x9E}, {U'Ÿ', 0x9F}};
  std::string bytes;
  for (char32_t c : StringToCodePoints(texto)) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      continue;
    }
    char byte = '?';
    for (const auto& [caractere, codigo] : kEspeciais)
      if (caractere == c) byte = static_cast<char>(codigo);
    bytes += byte;
  }
  return bytes;
}

std::string Valor(const char* mascara, double valor, int largura) {
  return CompletaEspacosEsquerda(FormatFloat(mascara, valor), largura);
}

// The customer's CNPJ ("J") or CPF cut from the stored digits.
std::string CgcCpfOskelund(const std::string& tipo_pessoa, const std::string& cgc) {
  if (tipo_pessoa == "J")
    return Copy(cgc, 1, 2) + "." + Copy(cgc, 3, 3) + "." + Copy(cgc, 6, 3) + "/" + Copy(cgc, 9, 4) + "-" +
           Copy(cgc, 13, 2);
  return Copy(cgc, 1, 3) + "." + Copy(cgc, 4, 3) + "." + Copy(cgc, 7, 3) + "-" + Copy(cgc, 10, 2);
}

// The pages of one invoice, as text lines.
class TTextoOskelund {
 public:
  TTextoOskelund(const TQuery& nota, double numero) : nota_(nota), numero_(numero) {}

  std::string Monta() {
    Cabecalho(false);
    const double sequencial = nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
    for (const char* texto : {kItens, kDescontos, kVencimentos}) {
      auto linhas = QueryDoLayout(texto);
      linhas->ParamByName("SEQ_NOTA")->SetAsFloat(sequencial);
      linhas->Open();
      for (; !linhas->Eof(); linhas->Next()) Linha(*linhas);
    }
    for (int k = corpo_; k < kLinhasAteTotais; ++k) Escreve("");
    Totais();
    for (int k = 0; k < 3; ++k) Escreve("");
    return ParaWindows1252(texto_);
  }

 private:
  std::string Texto(const char* campo) const { return nota_.FieldByName(campo)->AsString(); }
  void Escreve(const std::string& linha) { texto_ += linha + kFimLinha; }

  void Cabecalho(bool continuacao) {
    Escreve(std::string{kEsc, '0'});
    Escreve(std::string{kEsc, '2'});
    Escreve(std::string{kEsc, 'G'});
    Escreve(std::string{kEsc, kDc2} + Espacos(69) + Valor("#######0", numero_, 8));
    Escreve(std::string{kEsc, 'H'});
    Escreve("");
    Escreve(Espacos(60) + CompletaEspacosDireita(Texto("CODIGO_NATUREZA_OPERACAO"), 7));
    Escreve(Espacos(60) + Texto("DATA_EMISSAO"));
    Escreve("");
    Escreve("");
    Escreve(Espacos(8) + CompletaEspacosDireita(Texto("RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(continuacao ? 13 : 4) +
            Texto("CEP_CLIENTE"));
    Escreve(Espacos(8) + CompletaEspacosDireita(Texto("ENDERECO_CLIENTE"), 35) + Espacos(13) +
            CompletaEspacosDireita(Texto("BAIRRO_CLIENTE"), 17));
    Escreve(Espacos(8) + CompletaEspacosDireita(Texto("CIDADE_CLIENTE"), 27) + Espacos(21) + Texto("UF_CLIENTE"));
    Escreve(Espacos(8) + CompletaEspacosDireita(CgcCpfOskelund(Texto("TIPO_PESSOA"), Texto("CGC_CLIENTE")), 23) +
            Espacos(24) + CompletaEspacosDireita(Texto("INSCRICAO_ESTADUAL_CLIENTE"), 16));
    Escreve("");
    Escreve("");
    corpo_ = 0;
  }

  // A body line; on a full page the page first ends with the carried total
  // and the next one begins under the brought-forward total.
  void Corpo(const std::string& linha) {
    if (corpo_ == kLinhasCorpo) {
      Escreve(std::string{kEsc, kDc2} + Espacos(5) + "A TRANSPORTAR" + Espacos(40) + Valor("##,###,##0.00", total_, 12));
      for (int k = 0; k < 7; ++k) Escreve("");
      Cabecalho(true);
      if (total_ != 0) {
        Escreve(Espacos(7) + "DE TRANSPORTE" + Espacos(40) + Valor("##,###,##0.00", total_, 12));
        ++corpo_;
        total_ = 0;
      }
    }
    Escreve(linha);
    ++corpo_;
  }

  void Linha(const TQuery& linha) {
    const std::string tipo = linha.FieldByName("TIPO")->AsString();
    const std::string descricao = linha.FieldByName("DESCRICAO")->AsString();
    const double unitario = linha.FieldByName("VALOR_UNITARIO")->AsFloat();
    const double total = linha.FieldByName("VALOR_TOTAL")->AsFloat();
    if (tipo == "I") {
      Corpo(" " + Valor("#,###,##0", linha.FieldByName("QUANTIDADE")->AsFloat(), 8) + " " +
            CompletaEspacosDireita(descricao, 38) + " " + Valor("##,###,##0.0000", unitario, 9) + "  " +
            Valor("#,###,##0.00", total, 10));
      total_ += total;
    } else if (tipo == "D") {
      Corpo("  " + CompletaEspacosDireita(descricao + " (" + Valor("##0.00%", unitario, 7) + " )", 40) + Espacos(16) +
            Valor("##,###,##0.00", total, 12));
    } else {
      if (primeiro_titulo_) {
        Corpo(Espacos(12) + "VENCIMENTO(s):");
        primeiro_titulo_ = false;
      }
      Corpo(Espacos(13) + descricao + "  -  " + Valor("##,###,##0.00", unitario, 12));
    }
  }

  // The remark in three pieces of 55 and the invoice's total.
  void Totais() {
    const std::string total = Valor("#,###,##0.00", nota_.FieldByName("VALOR_TOTAL")->AsFloat(), 12);
    const std::string observacao = JuntaLinhas(Texto("OBSERVACAO_NOTA"));
    if (observacao.empty()) {
      Escreve("");
      Escreve("");
      Escreve(Espacos(58) + total);
      return;
    }
    Escreve(" " + Copy(observacao, 1, 55));
    Escreve(" " + CompletaEspacosDireita(Copy(observacao, 56, 55), 55));
    Escreve(" " + CompletaEspacosDireita(Copy(observacao, 111, 55), 55) + " " + total);
  }

  const TQuery& nota_;
  double numero_;
  std::string texto_;
  int corpo_ = 0;
  double total_ = 0;
  bool primeiro_titulo_ = true;
};

// Oskelund's invoices: every one selected, its bytes in the run's port file,
// marked printed once the port took it.
class TNotasOskelund : public TNotasAvulsasDoLayout {
 public:
  explicit TNotasOskelund(std::string& copia) : copia_(copia) {}

  void AbreSelecao() override {
    controla_formulario_ = ControlaFormularioAvulsa();
    TNotasAvulsasDoLayout::AbreSelecao();
  }

  bool Grava(const TRDprint&) override { return true; }
  TNumeroDocumento Numera(TNumerador&, bool) override {
    const TField* numero = notas_->FieldByName("NOTA_SAIDA");
    if (controla_formulario_ && (numero->IsNull() || numero->AsFloat() <= 0))
      return {0, TResultadoNumero::Recusado, false,
              "A nota " + notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsString() +
                  " não tem número e não foi impressa."};
    return {numero->AsFloat(), TResultadoNumero::Numerado};
  }
  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    const std::string bytes = TTextoOskelund(*notas_, documento.numero.numero).Monta();
    documento.arquivo->Escreve(bytes);
    copia_ += bytes;
  }
  void GravaDocumento(const TNumeroDocumento&) override {}
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    return {notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(), 0, numero.numero};
  }
  // Each invoice's update, all in one unit of their own.
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    TDatabase& banco = *Session().DatabaseByName("Data_Base");
    if (!banco.Connected()) banco.Open();
    TUnitOfWork unidade(banco);
    for (const TGravacaoPendente& g : gravacoes) {
      auto gravacao = QueryDoLayout(controla_formulario_ ? kGravacaoFormulario : kGravacao);
      gravacao->ParamByName("1")->SetAsFloat(g.chave);
      if (controla_formulario_) gravacao->ParamByName("2")->SetAsFloat(g.numero);
      gravacao->ExecSQL();
    }
    unidade.Commit();
  }

 private:
  std::string TextoSelecao() const override { return kNotas; }
  std::string& copia_;
  bool controla_formulario_ = false;
};

// The kept copy: the installation's folder, else the user's private folder.
void GuardaCopia(const std::string& bytes) {
  const std::string pasta = ConfiguracaoInstalacao("pasta_nota_texto");
  if (pasta.empty()) UserPrivateFolder().Replace(kArquivo, bytes);
  else UserPrivateFolder(pasta).Replace(kArquivo, bytes);
}

}  // namespace

void impressao_nota_avulsa_oskelund(TF_Nota_Avulsa* form, TRDprint* impressora) {
  (void)impressora;  // the printer component is not used
  if (form == nullptr) throw Exception("Formulário não informado para a nota avulsa.");
  std::string copia;
  TNotasOskelund notas(copia);
  TRelatorioArquivo arquivo(kPorta, kArquivo);
  TExecucaoImpressao execucao;
  execucao.arquivo = &arquivo;
  execucao.setup = false;
  execucao.relatorio = TRelatorioImpressao::Execucao;
  execucao.gravacao = TMomentoGravacao::AposRelatorio;
  ImprimeDocumentos(notas, execucao);
  GuardaCopia(copia);
}
