// The kind-form table: every kind opens its form from the table (its own, or
// the least form where it has none), a kind form that registers later takes
// its kind over for as long as it is registered and reports its failed save,
// and a kind registered twice is refused.
#include <stdexcept>
#include <string>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "registry/entities/entidade2_tipo_minimo.h"
#include "registry/entities/kind_forms.h"

namespace {

using KindFormsTest = EntityMasterTest;

// A kind form of a later area: it leaves its save failed when asked to.
class TF_Teste_Tipo : public TF_Entidade2_TipoBase {
 public:
  TF_Teste_Tipo(TComponent* owner, TMestreEntidade*) : TF_Entidade2_TipoBase(owner) {
    SetName("F_Teste_Tipo");
    falha_gravacao_ = falha;
  }
  static inline bool falha = false;
};

bool deixa_mostrar = false;
bool PassoTeste(TComponent*, TMestreEntidade*, TTipo) { return deixa_mostrar; }

TEST_F(KindFormsTest, EveryKindOpensItsForm) {
  struct Case {
    int line;
    TTipo tipo;
    const char* form;
    bool minimo;  // the least form, for want of one of its own
  };
  const Case cases[] = {
      {__LINE__, TTipo::Assessor, "F_Entidade2_AssessorPecuario", false},
      {__LINE__, TTipo::Cliente, "F_Entidade2_Cliente", false},
      {__LINE__, TTipo::Fornecedor, "F_Entidade2_Fornecedor", false},
      {__LINE__, TTipo::Funcionario, "F_Entidade2_Funcionario", false},
      {__LINE__, TTipo::Pecuarista, "F_Entidade2_Pecuarista", false},
      {__LINE__, TTipo::Representante, "F_Entidade2_Representante", false},
      {__LINE__, TTipo::Transportadora, "F_Entidade2_Transportadora", false},
      {__LINE__, TTipo::Cooperado, "F_Entidade2_Cooperado", false},
      {__LINE__, TTipo::Terceiro, "F_Entidade2_Terceiro", false},
  };
  Sql("INSERT INTO \"KORVA_FIS.EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\", \"CGC\") "
      "VALUES (1, 'Frigorífico Alfa Ltda', '11.222.333/0001-81')");
  Master(2);  // inactive: the forms open read-only and close without a question
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ui.ExpectModal(c.form, [&c](TForm& f) {
      EXPECT_EQ(c.minimo, dynamic_cast<TF_Entidade2_TipoMinimo*>(&f) != nullptr);
      f.UserClose();
    });
    EXPECT_TRUE(ShowKindForm(LibraryApplication(), form, c.tipo));
  }
}

// Every kind has its form now: a second form of a kind is refused.
TEST_F(KindFormsTest, SecondFormOfAKindIsRefused) {
  Master(2);  // inactive: the forms close without a question
  for (TTipo tipo : {TTipo::Terceiro, TTipo::Funcionario, TTipo::Cliente})
    EXPECT_THROW(TKindFormRegistration(tipo, {.show = ShowKindFormModal<TF_Teste_Tipo>}), std::logic_error);
  ui.ExpectModal("F_Entidade2_Terceiro", [](TForm& f) { f.UserClose(); });
  EXPECT_TRUE(ShowKindForm(LibraryApplication(), form, TTipo::Terceiro));
}

// A step registered beside the kind's form decides whether the form is
// shown, and goes with its registration.
TEST_F(KindFormsTest, KindStepDecidesWhetherItsFormIsShown) {
  Master(2);  // inactive: the forms close without a question
  TApplication* app = LibraryApplication();
  {
    const TKindFormRegistration passo(TTipo::Terceiro, {.before_show = PassoTeste});
    for (bool deixa : {false, true}) {
      deixa_mostrar = deixa;
      EXPECT_EQ(deixa, KindFormMayShow(app, form, TTipo::Terceiro));
    }
    EXPECT_TRUE(KindFormMayShow(app, form, TTipo::Transportadora));  // a kind without a step
    ui.ExpectModal("F_Entidade2_Terceiro", [](TForm& f) { f.UserClose(); });
    EXPECT_TRUE(ShowKindForm(app, form, TTipo::Terceiro));
    EXPECT_THROW(TKindFormRegistration(TTipo::Terceiro, {.before_show = PassoTeste}), std::logic_error);
    deixa_mostrar = false;
    EXPECT_FALSE(KindFormMayShow(app, form, TTipo::Terceiro));
  }
  EXPECT_TRUE(KindFormMayShow(app, form, TTipo::Terceiro));
}

}  // namespace
