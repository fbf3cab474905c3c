// The header rows of the Brisolet and Torvastel forms (brisolet_torvastel_forms.h).
#include "layouts/common/brisolet_torvastel_forms.h"

std::vector<TCampoNota> CamposCabecalhoBrisoletTorvastel(const TPosCabecalhoBrisoletTorvastel& p,
                                                         TDocumentoFormulario documento) {
  using F = TFormatoCampo;
  const bool nota = documento == TDocumentoFormulario::Nota;
  const bool c = p.condensado;
  // A text cut to `largura` and condensed on the Brisolet form, as it is on Torvastel's.
  auto texto = [c](const char* campo, TPos pos, const char* fonte, int largura) {
    return c ? TCampoNota{campo, pos.linha, pos.coluna, F::Corta, fonte, "", largura, Comp17}
             : TCampoNota{campo, pos.linha, pos.coluna, F::Texto, fonte};
  };
  const char* const cliente = nota ? "NOME_CLIENTE" : "RAZAO_SOCIAL_CLIENTE";
  return {
      {nota ? "Exit mark" : "Entry mark", p.marca.linha, p.marca.coluna, F::Literal, "XX"},
      {"Number", p.numero.linha, p.numero.coluna, F::NumeroNota, "", "000000", 0, c ? Expandido : 0},
      {"Nature of operation", p.natureza.linha, p.natureza.coluna, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40,
       c ? Comp17 : 0},
      {"Operation code", p.cfop.linha, p.cfop.coluna, F::Cfop, "CODIGO_NATUREZA_OPERACAO", "", 0, c ? Comp20 : 0},
      texto("Customer", p.cliente, cliente, 94),
      {"Customer tax id", p.cgc.linha, p.cgc.coluna, F::CgcCpf, "CGC_CLIENTE"},
      {"Issue date", p.emissao.linha, p.emissao.coluna, F::Texto, "DATA_EMISSAO"},
      texto("Address", p.endereco, "ENDERECO_CLIENTE", 77),
      texto("District", p.bairro, "BAIRRO_CLIENTE", 23),
      {"Postal code", p.cep.linha, p.cep.coluna, F::Texto, "CEP_CLIENTE"},
      {nota ? "Exit date" : "Entry date", p.data.linha, p.data.coluna, F::Texto, nota ? "DATA_SAIDA" : "DATA_ENTRADA"},
      {"City", p.cidade.linha, p.cidade.coluna, F::Texto, "CIDADE_CLIENTE"},
      {"Phone", p.fone.linha, p.fone.coluna, F::Texto, "FONE_CLIENTE", "", 0, c ? Comp17 : 0},
      {"State", p.uf.linha, p.uf.coluna, F::Texto, "UF_CLIENTE"},
      {"State registration", p.inscricao.linha, p.inscricao.coluna, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
  };
}
