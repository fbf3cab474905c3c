// The customer consult of the entity master's mode Consulta: ask (or reuse
// the answer held for the same CNPJ), record the occurrence with the whole
// answer and, for a registration that is not active, the blocking-history row.
#include "registry/entities/consulta_sefaz_cliente.h"

#include "core/printtext/print_text.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

int ConsultaSefazCliente(TF_SEFAZ& sefaz, const std::string& CNPJ, const std::string& UF,
                         double codigoEmpresa, double codigoCliente) {
  const bool mesma = !sefaz.XMLCadastro.CNPJ.empty() &&
                     SomenteNumeros(sefaz.XMLCadastro.CNPJ) == SomenteNumeros(CNPJ);
  const int resultado = mesma ? 0 : sefaz.ConsultaCNPJ(codigoEmpresa, CNPJ, UF);
  if (resultado != 0 && resultado != 1) return resultado;
  const TXMLCadastro& x = sefaz.XMLCadastro;

  TQuery ocorrencia;
  ocorrencia.SetDatabaseName("Data_Base");
  ocorrencia.SQL().SetText(
      "INSERT INTO KORVA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
      "TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) "
      "VALUES (KORVA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0, :HISTORICO, "
      "SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)");
  ocorrencia.ParamByName("CODIGO_CLIENTE")->SetAsFloat(codigoCliente);
  ocorrencia.ParamByName("HISTORICO")->SetAsString("Consulta Automática Sefaz");
  ocorrencia.ParamByName("NOME_ARQUIVO")->SetAsString(CNPJ + FormatDateTime("ddmmyyyy", Date()) + ".xml");
  ocorrencia.ParamByName("ARQUIVO")->SetAsMemo(x.XML);
  ocorrencia.ExecSQL();

  if (x.SituacaoCadastro != "1") {
    TQuery bloqueio;
    bloqueio.SetDatabaseName("Data_Base");
    bloqueio.SQL().SetText(
        "INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
        "CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO) VALUES (KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, "
        "SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, USER, 7)");
    bloqueio.ParamByName("CODIGO_CLIENTE")->SetAsFloat(codigoCliente);
    bloqueio.ExecSQL();
  }
  // The next consult asks the registry again.
  sefaz.XMLCadastro.CNPJ.clear();
  return resultado;
}
