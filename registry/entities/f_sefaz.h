// `TF_SEFAZ` (caption "Consulta Cadastro"): the state tax-registry lookup of a
// CNPJ through the company's electronic-invoice gateway ("Manager eDoc"):
// the silent `ConsultaCNPJ` and the dialog `ConsultaNovoCNPJ`, which checks
// the answer's postal code with a TF_CEP of its own. The gateway query
// (settings, one-day cache, request, reading) is in sefaz_gateway.cpp; the
// rows a customer's consult records are in consulta_sefaz_cliente.h.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/f_cep.h"

// The last answer of the tax registry.
struct TXMLCadastro {
  std::string XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE,
      Endereco, Numero, Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The gateway query of one document in one state: the answer record, with
// MotivoRetorno saying why when there is none; never raises for a failure of
// the gateway or of its answer. `tempo_limite_ms` bounds the request.
TXMLCadastro ConsultaGatewaySefaz(const std::string& documento, const std::string& uf,
                                  long tempo_limite_ms);

class TF_SEFAZ : public TForm {
 public:
  explicit TF_SEFAZ(TComponent* owner);
  ~TF_SEFAZ() override;

  TLabel* lblUF;
  TComboBox* cmbUF;
  TLabel* LTipoDocumento;
  TEdit* edDocumento;
  TButton* cxButton1;
  TLabel* lblProgresso;
  TLabel* LProgresso;
  TPanel* Panel1;
  TLabel* lblNome;
  TLabel* L_nome;
  TLabel* lblEndereco;
  TRadioButton* R_endereco1;
  TLabel* lblEnderecoCep;
  TLabel* L_cep;
  TRadioButton* R_endereco2;
  TButton* b_confirmar;

  TXMLCadastro XMLCadastro;
  // The gateway's read time-out.
  long TempoLimiteMs = 12000;

  // 0 active, 1 not active, -1 no usable answer; fills XMLCadastro.
  virtual int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
  // The dialog: 0 / 1 found (active / not active), 3 its postal code unknown,
  // 9 the postal-code service failed, -1 nothing usable or closed without a lookup.
  virtual int ConsultaNovoCNPJ(const std::string& CNPJ, double CodigoEmpresa);
  std::string NomeDocumento() const;
  void Inicializa(double CodigoEmpresa);
  int Resultado() const { return _Resultado; }
  TF_CEP* CEP() const { return _F_CEP; }

  virtual void FormShow(TComponent* sender);
  virtual void cmbUFKeyPress(TComponent* sender, char32_t& key);
  virtual void cxButton1Click(TComponent* sender);
  virtual void b_confirmarClick(TComponent* sender);

 private:
  void Progresso(const std::string& texto);
  int LeCadastros(const TXMLCadastro& resposta);

  double _CodigoEmpresa = 0;
  TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
  std::string _Documento;
  int _Resultado = -1;
  TF_CEP* _F_CEP = nullptr;
  int v_Height = 0;
};
