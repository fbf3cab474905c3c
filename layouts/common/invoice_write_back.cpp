// Write-back blocks and the re-read of an invoice's state (see
// invoice_write_back.h). The own statements run on "Data_Base".
#include "layouts/common/invoice_write_back.h"

#include "layouts/common/invoice_numbering.h"
#include "layouts/common/layout_query.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Binds the fiscal write-back blocks to the header query's row, runs them, and reads an invoice's
// state back from the database. A layout that numbers a document runs the host's block through
// ExecutaGravacaoNota; one whose number is already stored goes through ExecutaGravacaoCurta, which
// picks the series and passes it to ExecutaGravacaoCurtaSerie. BlocoSemCommit prepares a block
// whose writes must wait for a later COMMIT. LeEstadoNota also feeds the numbering: under a lock
// just taken, it hands the company's next number to the TNumeracaoNotaSaida that holds it.
void ExecutaGravacaoNota(TQuery& bloco, double numero, const TQuery& cabecalho, bool com_serie_especie) {
  bloco.Close();
  bloco.ParamByName("nota")->SetAsFloat(numero);
  bloco.ParamByName("empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
  bloco.ParamByName("sequencial_pedido")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  bloco.ParamByName("sequencial_nota_saida")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  // Must match the text of the block: `serie` and `especie` are bound only for a block that has
  // both parameters.
  if (com_serie_especie) {
    bloco.ParamByName("serie")->SetAsString(cabecalho.FieldByName("SERIE_CATEGORIA")->AsString());
    bloco.ParamByName("especie")
        ->SetAsString(cabecalho.FieldByName("ESPECIE_CATEGORIA")->AsString());
  }
  try {
    bloco.ExecSQL();
  } catch (const EDatabaseError& e) {
    // The company's number, series and kind are unique: a number another
    // invoice holds (a start number already used) is told as such.
    if (e.Message.find("ORA-00001") == std::string::npos || e.Message.find("MAT0148_0005") == std::string::npos)
      throw;
    throw Exception("O número " + FormatFloat("0", numero) + " já é de outra nota fiscal da empresa " +
                    FloatToStr(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat()) +
                    " (KORVA_MAT.NOTA_SAIDA): informe outro número inicial ou corrija a sequência "
                    "(KORVA_MAT.NOTA_SAIDA_SEQUENCIA). A nota não foi numerada nem impressa.");
  }
}

void ExecutaGravacaoCurta(const TQuery& cabecalho, const std::string& etiqueta) {
  auto parametros = QueryDoLayout(
      "select controla_numeracao_nota, serie from korva_ven.parametros \n"
      " where codigo_empresa = :empresa ");
  parametros->ParamByName("empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
  parametros->Open();
  std::string serie = "1";
  // IsEmpty is tested first, so that no field is read without a row. Series "1" stays when the
  // company has no row or its control flag is 0; otherwise the stored series is used as it stands,
  // with no return to "1".
  if (!parametros->IsEmpty() && parametros->FieldByName("controla_numeracao_nota")->AsInteger() != 0)
    serie = parametros->FieldByName("serie")->AsString();
  ExecutaGravacaoCurtaSerie(cabecalho, etiqueta, serie);
}

// Both UPDATEs and the COMMIT go to the server as one block, so the printed state and the order's
// print date are committed together, with whatever the session's transaction still had pending.
// `etiqueta` becomes part of the SQL text, while the series and the keys are bound.
void ExecutaGravacaoCurtaSerie(const TQuery& cabecalho, const std::string& etiqueta, const std::string& serie) {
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

// Compares a trimmed, upper-case copy of each line but keeps the original, so indentation and
// literals survive: "BEGIN\n x;\n commit;\nEND;" gives "BEGIN\n x;\nEND;\n". A COMMIT that shares
// its line with other text stays in the block.
std::string BlocoSemCommit(const std::string& bloco) {
  std::string sem_commit;
  size_t inicio = 0;
  while (inicio < bloco.size()) {
    size_t fim = bloco.find('\n', inicio);
    if (fim == std::string::npos) fim = bloco.size();
    const std::string linha = bloco.substr(inicio, fim - inicio);
    const std::string comando = UpperCase(Trim(linha));
    if (comando != "COMMIT;" && comando != "COMMIT WORK;") sem_commit += linha + "\n";
    inicio = fim + 1;
  }
  return sem_commit;
}

TEstadoNota LeEstadoNota(double sequencial_nota) {
  // Under a numbering lock just taken, the company's next number comes along.
  TNumeracaoNotaSaida* numeracao = TNumeracaoNotaSaida::Relendo();
  // Either statement has to offer the same `sequencial_nota_saida` parameter and the SITUACAO and
  // NOTA_SAIDA columns, since the code below serves both.
  auto query = QueryDoLayout(numeracao ? numeracao->TextoEstadoComProxima()
                                       : "SELECT SITUACAO, NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA \n"
                                         " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ");
  query->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial_nota);
  query->Open();
  TEstadoNota estado;
  // An unknown invoice gives the default state: empty SITUACAO, number 0, not printed. The
  // numbering then receives no next number from here.
  if (query->IsEmpty()) return estado;
  estado.situacao = query->FieldByName("SITUACAO")->AsString();
  estado.numero = query->FieldByName("NOTA_SAIDA")->AsFloat();
  if (numeracao) {
    TField* proxima = query->FieldByName("PROXIMA_NOTA");
    // The null flag travels beside the value because a null counter is passed as 0, and 0 alone
    // could not be told from a stored zero.
    numeracao->GuardaProxima(query->FieldByName("CODIGO_EMPRESA")->AsFloat(),
                             proxima->IsNull() ? 0 : proxima->AsFloat(), proxima->IsNull());
  }
  return estado;
}
