// The read-only opening of an agent for openers that hold no entity master
// in edit (the customer form's agents list): the agent's party read on its
// own, standing for the master, and the agent form shown read only.
#include <memory>

#include "core/forms/global_form5.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_representante.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// What the agent form reads of the master, over the agent's party alone.
class TMestreConsultaRepresentante : public TMestreEntidade {
 public:
  explicit TMestreConsultaRepresentante(double codigo_representante)
      : entidade_(NovaQuery(nullptr, "qryEntidade",
                            "SELECT /* PRG #4379 */ E.* FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.REPRESENTANTE R "
                            "WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND R.CODIGO_REPRESENTANTE = :CODIGO")),
        fonte_(std::make_unique<TDataSource>()),
        config_(NovaQuery(nullptr, "Q_ConfigKorva", "SELECT * FROM KORVA.CONFIG_KORVA")) {
    entidade_->ParamByName("CODIGO")->SetValue(Variant(codigo_representante));
    entidade_->Open();
    if (entidade_->IsEmpty()) throw Exception("Agente não encontrado: " + VarToStr(Variant(codigo_representante)));
    fonte_->SetDataSet(entidade_.get());
    config_->Open();
  }
  TField* CampoEntidade(const std::string& coluna) const override { return entidade_->FieldByName(coluna); }
  TDataSource* FonteEntidade() const override { return fonte_.get(); }
  int64_t IdTipo(TTipo tipo) const override {
    auto q = ConsultaCadastro("SELECT ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :C");
    q->ParamByName("C")->SetValue(Variant(static_cast<double>(TipoEntidade(tipo).codigo)));
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
  }
  void PegaDadosEntidade(TEntidade& e) override {
    auto texto = [this](const char* c) { return entidade_->FieldByName(c)->AsString(); };
    e.ID = entidade_->FieldByName("ID_ENTIDADE")->AsInteger();
    e.CodigoEntidade = entidade_->FieldByName("CODIGO_ENTIDADE")->AsInteger();
    e.TipoPessoa = texto("TIPO_ENTIDADE");
    e.CGC = texto("CPF_CNPJ");
    e.IE = texto("RG_INSCRICAO");
    e.Nome = texto("NOME");
    e.Fantasia = texto("FANTASIA");
  }
  bool PossuiTipo(TTipo tipo) const override { return tipo == TTipo::Representante; }
  TDataSet* ConfigKorva() const override { return config_.get(); }
  void ConsultarDadosSefaz(const std::string&, const std::string&, double, double, TTipoConsulta) override {}
  // Opened read only: nothing to maintain.
  bool Verifica_Permissao_Manutencao_Agente() override { return false; }
  // Stands for its one agent only.
  void PreparaDetalhe(int64_t, bool) override {}

 private:
  std::unique_ptr<TQuery> entidade_;
  std::unique_ptr<TDataSource> fonte_;
  std::unique_ptr<TQuery> config_;
};

}  // namespace

void MostraRepresentanteConsulta(TComponent* owner, double codigo_representante) {
  TMestreConsultaRepresentante mestre(codigo_representante);
  std::unique_ptr<TF_Entidade2_Representante> form(NewForm<TF_Entidade2_Representante>(owner, &mestre));
  form->AbreSomenteConsulta();
  form->ShowModal();
}
