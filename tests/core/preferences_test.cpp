// Check-box preferences per user and form: the INI text stored, the states
// restored by name (boxes directly in the group and inside a panel), no row
// yet, sections missing or unreadable, saving twice, one row per user, the
// file in the temporary folder, refused form names and failing statements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "dbhelpers_fixture.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/std_controls.h"

namespace {

using helpers_test::HelpersTest;
using helpers_test::MessageOf;

class PreferencesTest : public HelpersTest {
 protected:
  PreferencesTest() : group_(nullptr) {}

  void SetUp() override {
    HelpersTest::SetUp();
    group_.SetName("GB_Filtros");
    Box(&group_, "cbAtivos");
    Box(&group_, "cbInativos");
    auto* panel = new TPanel(&group_);
    panel->SetName("Panel1");
    panel->SetParent(&group_);
    Box(panel, "cbClientes");
    auto* edit = new TEdit(panel);
    edit->SetName("Edit1");
    edit->SetParent(panel);
    Box(panel, "cbFornecedores");
  }

  void Box(TWinControl* parent, const std::string& name) {
    auto* box = new TCheckBox(parent);
    box->SetName(name);
    box->SetParent(parent);
    box->OnClick = [this, name](TComponent*) { ++clicks_[name]; };
    boxes_[name] = box;
  }

  // Sets the boxes in the order ativos, inativos, clientes, fornecedores.
  void SetStates(std::vector<bool> states) {
    const char* names[] = {"cbAtivos", "cbInativos", "cbClientes", "cbFornecedores"};
    for (size_t i = 0; i < states.size(); ++i) boxes_[names[i]]->SetChecked(states[i]);
    clicks_.clear();
  }
  std::vector<bool> States() {
    return {boxes_["cbAtivos"]->Checked(), boxes_["cbInativos"]->Checked(),
            boxes_["cbClientes"]->Checked(), boxes_["cbFornecedores"]->Checked()};
  }

  std::string Stored(const std::string& form) {
    const Variant v = Scalar("SELECT PREFERENCIA FROM KORVA.PREFERENCIA_USUARIO WHERE FORM = :F",
                             {{"F", Variant(form)}});
    return v.IsNull() ? "<none>" : v.AsBlob().bytes;
  }
  int64_t Rows() { return Scalar("SELECT COUNT(*) FROM KORVA.PREFERENCIA_USUARIO").AsInteger(); }

  void Store(const std::string& form, const std::string& text) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, "
                    "PREFERENCIA) VALUES (77, USER, :F, :P)");
    q.ParamByName("F")->SetAsString(form);
    q.ParamByName("P")->SetAsBlob(text);
    q.ExecSQL();
  }

  std::string FileText(const std::string& name) {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TGroupBox group_;
  std::map<std::string, TCheckBox*> boxes_;
  std::map<std::string, int> clicks_;
};

TEST_F(PreferencesTest, SavesEveryBoxAndRestoresThemByName) {
  SetStates({true, false, true, false});
  GravaPreferenciaUsuario("F_Entidades", &group_);
  const std::string text =
      "[cbAtivos]\r\nChecked=True\r\n\r\n[cbInativos]\r\nChecked=False\r\n\r\n"
      "[cbClientes]\r\nChecked=True\r\n\r\n[cbFornecedores]\r\nChecked=False\r\n\r\n";
  EXPECT_EQ(text, Stored("F_Entidades"));
  EXPECT_EQ("SYSTEM", VarToStr(Scalar("SELECT USERNAME FROM KORVA.PREFERENCIA_USUARIO")));

  SetStates({false, true, false, true});
  LePreferenciaUsuario("F_Entidades", &group_);
  EXPECT_EQ((std::vector<bool>{true, false, true, false}), States());
  // Each box changed, so each click handler ran once.
  EXPECT_EQ((std::map<std::string, int>{{"cbAtivos", 1}, {"cbInativos", 1}, {"cbClientes", 1},
                                        {"cbFornecedores", 1}}),
            clicks_);
  EXPECT_EQ(text, FileText("F_Entidades.INI"));  // left in the temporary folder

  LePreferenciaUsuario("F_Entidades", &group_);  // nothing changes: no click
  EXPECT_EQ(4u, clicks_.size());
  EXPECT_EQ(1, clicks_["cbAtivos"]);
}

TEST_F(PreferencesTest, NoRowYetKeepsEveryBoxAndWritesAnEmptyFile) {
  std::ofstream(PathOf("F_Novo.INI"), std::ios::binary) << "[cbAtivos]\r\nChecked=False\r\n";
  SetStates({true, true, false, false});
  LePreferenciaUsuario("F_Novo", &group_);
  EXPECT_EQ((std::vector<bool>{true, true, false, false}), States());
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(std::filesystem::exists(PathOf("F_Novo.INI")));
  EXPECT_EQ("", FileText("F_Novo.INI"));  // an old file of that name is replaced
}

TEST_F(PreferencesTest, MissingOrUnreadableSectionsKeepTheirBoxes) {
  // cbInativos has no section (added to the form later); cbClientes holds a
  // value that is no Boolean; the walk goes on to cbFornecedores.
  Store("F_Entidades",
        "[cbAtivos]\r\nChecked=False\r\n\r\n[cbClientes]\r\nChecked=talvez\r\n\r\n"
        "[cbFornecedores]\r\nChecked=True\r\n\r\n[cbRemovido]\r\nChecked=True\r\n");
  SetStates({true, true, true, false});
  LePreferenciaUsuario("F_Entidades", &group_);
  EXPECT_EQ((std::vector<bool>{false, true, true, true}), States());
}

TEST_F(PreferencesTest, SavingTwiceUpdatesTheOneRowOfTheUserAndForm) {
  SetStates({true, true, true, true});
  GravaPreferenciaUsuario("F_Entidades", &group_);
  const Variant id = Scalar("SELECT ID_PREFERENCIA_USUARIO FROM KORVA.PREFERENCIA_USUARIO");
  SetStates({false, false, false, false});
  GravaPreferenciaUsuario("F_Entidades", &group_);
  EXPECT_EQ(1, Rows());
  EXPECT_EQ(id.AsInteger(),
            Scalar("SELECT ID_PREFERENCIA_USUARIO FROM KORVA.PREFERENCIA_USUARIO").AsInteger());
  EXPECT_NE(std::string::npos, Stored("F_Entidades").find("[cbAtivos]\r\nChecked=False"));

  GravaPreferenciaUsuario("F_Outro", &group_);  // another form: another row
  EXPECT_EQ(2, Rows());

  // Another user keeps a row of their own and reads only it.
  dbside::CreateUser(*conn_, "MARIA", "segredo1");
  Connect({{"USER NAME", "MARIA"}, {"PASSWORD", "segredo1"}});
  SetStates({true, false, false, false});
  LePreferenciaUsuario("F_Entidades", &group_);  // SYSTEM's row is not hers
  EXPECT_EQ((std::vector<bool>{true, false, false, false}), States());
  GravaPreferenciaUsuario("F_Entidades", &group_);
  EXPECT_EQ(3, Rows());
}

TEST_F(PreferencesTest, RefusesFormNamesThatLeaveTheTemporaryFolder) {
  for (const std::string form : {"../F_Entidades", "sub/F", "sub\\F", "..", "a..b"}) {
    const std::string expected = "Nome de formulário inválido: '" + form + "'";
    EXPECT_EQ(expected, MessageOf([&] { LePreferenciaUsuario(form, &group_); })) << form;
    EXPECT_EQ(expected, MessageOf([&] { GravaPreferenciaUsuario(form, &group_); })) << form;
  }
  EXPECT_EQ(0, Rows());
  EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "F_Entidades.INI"));
}

TEST_F(PreferencesTest, APlantedLinkIsReplacedNotFollowed) {
  const std::string target = PathOf("alvo.txt");
  std::ofstream(target) << "intacto";
  std::filesystem::create_symlink(target, PathOf("F_Link.INI"));
  SetStates({true, false, false, false});
  LePreferenciaUsuario("F_Link", &group_);
  EXPECT_EQ("intacto", FileText("alvo.txt"));
  EXPECT_FALSE(std::filesystem::is_symlink(PathOf("F_Link.INI")));
}

TEST_F(PreferencesTest, FailingStatementsRaiseAndChangeNothing) {
  conn_->Execute("DELETE FROM \"SYS.SEQUENCES\" WHERE \"NAME\" = 'KORVA.SQ_PREFERENCIA_USUARIO'", {});
  EXPECT_THROW(GravaPreferenciaUsuario("F_Entidades", &group_), EDatabaseError);
  EXPECT_EQ(0, Rows());

  Store("F_Entidades", "[cbAtivos]\r\nChecked=False\r\n");
  conn_->Execute("ALTER TABLE \"KORVA.PREFERENCIA_USUARIO\" RENAME TO \"KORVA.PREF_OLD\"", {});
  SetStates({true, true, true, true});
  EXPECT_THROW(LePreferenciaUsuario("F_Entidades", &group_), EDatabaseError);
  EXPECT_EQ((std::vector<bool>{true, true, true, true}), States());
  EXPECT_TRUE(clicks_.empty());
}

}  // namespace
