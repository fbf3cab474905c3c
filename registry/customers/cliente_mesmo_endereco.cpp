// The same-address dialog of a new customer and the customer kind's step
// that shows it.
#include "registry/customers/cliente_mesmo_endereco.h"

#include <memory>
#include <utility>

#include "core/forms/global_form5.h"
#include "platform/db/data_source.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/mestre_entidade.h"

namespace {

// Warns that other customers are already registered at a party's address and turns the user's
// reaction into a yes or no. The constructor fills the query from the master's entity fields and
// opens it, so ConfereMesmoEndereco can drop the dialog unshown when nothing was found. Otherwise
// it shows the window modally and reads the answer that the two buttons leave in the dialog. The
// kind-form registration at the end connects this check to the customer kind, and
// CriaDialogoMesmoEndereco hands out the same dialog without the check.
class TF_Entidade2_Cliente_EnderecoR : public TForm {
 public:
  TF_Entidade2_Cliente_EnderecoR(TComponent* owner, TMestreEntidade* master) : TForm(owner) {
    SetName("F_Entidade2_Cliente_EnderecoR");
    SetCaption("Entidade - Clientes com mesmo endereço");
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 760, 320);
    // The party's own ID_ENTIDADE is left out so it never matches itself. Postal code, street and
    // number must all be equal, and a null in one of them matches no row.
    qryLocalizaEnderecoClientes = NovaQuery(
        this, "qryLocalizaEnderecoClientes",
        "SELECT /*PRG#4370*/ CODIGO_CLIENTE, RAZAO_SOCIAL, CGC CNPJ, CEP, ENDERECO, NUMERO, BAIRRO, "
        "DATA_CADASTRO FROM KORVA_FIN.CLIENTE WHERE CEP = :CEP AND ENDERECO = :ENDERECO "
        "AND NUMERO = :NUMERO AND ID_ENTIDADE <> :ID_ENTIDADE ORDER BY DATA_CADASTRO DESC");
    // Each name serves both as the master's field and as the query's parameter, so the two must
    // stay spelled alike.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"})
      qryLocalizaEnderecoClientes->ParamByName(c)->SetValue(master->CampoEntidade(c)->Value());
    qryLocalizaEnderecoClientes->Open();
    auto* fonte = new TDataSource(this);
    fonte->SetName("dsLocalizaEnderecoClientes");
    fonte->SetDataSet(qryLocalizaEnderecoClientes);

    ToolBarLayout layout = CreateToolBarLayout(this);
    auto* painel = NewChild<TPanel>(this, this, "Panel1");
    painel->SetCaption("Atenção, clientes cadastrados com o mesmo endereço!");
    painel->SetAlign(alTop);
    painel->SetHeight(30);
    auto* grade = NewChild<TDBGrid>(this, this, "cxGrid1");
    grade->SetAlign(alClient);
    grade->SetDataSource(fonte);
    grade->SetReadOnly(true);
    for (auto [campo, titulo] : {std::pair{"CODIGO_CLIENTE", "Código"}, {"RAZAO_SOCIAL", "Razão Social"},
                                 {"CNPJ", "CNPJ"}, {"CEP", "CEP"}, {"ENDERECO", "Endereço"},
                                 {"NUMERO", "Número"}, {"BAIRRO", "Bairro"}, {"DATA_CADASTRO", "Data Cadastro"}})
      NovaColuna(grade, campo, titulo);
    // The bound flag is the button's answer; the sender that OnClick adds falls into Responde's
    // unused last parameter.
    NewToolButton(this, layout.ToolBar1, "B_Confirma", "&Confirmar")->OnClick =
        std::bind_front(&TF_Entidade2_Cliente_EnderecoR::Responde, this, true);
    NewToolButton(this, layout.ToolBar1, "b_cancelar", "&Cancelar")->OnClick =
        std::bind_front(&TF_Entidade2_Cliente_EnderecoR::Responde, this, false);
  }

  TQuery* qryLocalizaEnderecoClientes;
  // The answer; closing the window otherwise leaves it true.
  bool cadastraEnderecoCliente = true;

 private:
  void Responde(bool cadastra, TComponent*) {
    cadastraEnderecoCliente = cadastra;
    Close();
  }
};

bool ConfereMesmoEndereco(TComponent* owner, TMestreEntidade* master, TTipo) {
  // Either condition lets the party through before the dialog is built, so its query does not run
  // at all.
  if (ValorConfigInt(master->ConfigKorva(), "VALIDAR_ENDERECO_CLIENTE") != 1 || master->PossuiTipo(TTipo::Cliente))
    return true;
  std::unique_ptr<TF_Entidade2_Cliente_EnderecoR> dialogo(NewForm<TF_Entidade2_Cliente_EnderecoR>(owner, master));
  if (dialogo->qryLocalizaEnderecoClientes->IsEmpty()) return true;
  dialogo->ShowModal();
  // The answer is read while the pointer still holds the dialog, which is released on return.
  return dialogo->cadastraEnderecoCliente;
}

// Constructing this object performs the registration; nothing here calls the check by name.
const TKindFormRegistration kMesmoEndereco(TTipo::Cliente, {.before_show = ConfereMesmoEndereco});

}  // namespace

TForm* CriaDialogoMesmoEndereco(TComponent* owner, TMestreEntidade* master) {
  return NewForm<TF_Entidade2_Cliente_EnderecoR>(owner, master);
}
