// Check-box preferences per user and form: the INI text stored, the states
// restored by name (boxes directly in the group and inside a panel), no row
// yet, sections missing or unreadable, saving twice, one row per user, the
// file in the user's private folder (removed after use; a folder that is not
// private refused), refused form names and failing statements.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Fixture that puts four check boxes under one group box, two directly in it and two in a nested
// panel, and drives them through GravaPreferenciaUsuario and LePreferenciaUsuario. A test sets the
// states, saves or stores INI text, changes the states, loads, and then compares the boxes, the
// click counts, the database rows and the file system. The base SetUp has to run first, since the
// tests rely on its connection and its temporary folder.
class PreferencesTest : public HelpersTest {
 protected:
  // The group is a plain member built with no owner, so its lifetime is the fixture's own.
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
    // An edit stands between the two boxes of the panel, so a walk that stopped at a control of
    // another kind would miss cbFornecedores. It must not add a section to the stored text either.
    auto* edit = new TEdit(panel);
    edit->SetName("Edit1");
    edit->SetParent(panel);
    Box(panel, "cbFornecedores");
  }

  void Box(TWinControl* parent, const std::string& name) {
    auto* box = new TCheckBox(parent);
    box->SetName(name);
    box->SetParent(parent);
    // The name is captured by value because the handler runs long after Box has returned. A count
    // exists only once a handler has run, so an empty clicks_ means that no box was clicked.
    box->OnClick = [this, name](TComponent*) { ++clicks_[name]; };
    boxes_[name] = box;
  }

  // Sets the boxes in the order ativos, inativos, clientes, fornecedores.
  void SetStates(std::vector<bool> states) {
    const char* names[] = {"cbAtivos", "cbInativos", "cbClientes", "cbFornecedores"};
    // A shorter list leaves the remaining boxes as they were; more than four states would run past
    // the names array.
    for (size_t i = 0; i < states.size(); ++i) boxes_[names[i]]->SetChecked(states[i]);
    // SetChecked can run the click handlers, so the counts are dropped here and later checks see
    // only the clicks caused by the call under test.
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

  // Inserts the row directly, so a test can store text that saving would not produce. The fixed id
  // leaves the sequence out, which lets this work even after a test has removed the sequence. USER
  // ties the row to whoever is connected.
  void Store(const std::string& form, const std::string& text) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, "
                    "PREFERENCIA) VALUES (77, USER, :F, :P)");
    q.ParamByName("F")->SetAsString(form);
    q.ParamByName("P")->SetAsBlob(text);
    q.ExecSQL();
  }

  // The user's private folder inside the test's temporary folder.
  std::filesystem::path Private() const { return dir_ / ("quillet-" + std::to_string(::geteuid())); }
  std::string PrivatePath(const std::string& name) const { return (Private() / name).string(); }

  // Reads the bytes unchanged; a file that can't be opened gives an empty string.
  std::string FileText(const std::string& name) {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TGroupBox group_;
  // Borrowed pointers for lookup by name; each box was given its parent control as owner.
  std::map<std::string, TCheckBox*> boxes_;
  std::map<std::string, int> clicks_;
};

TEST_F(PreferencesTest, SavesEveryBoxAndRestoresThemByName) {
  // States alternate, so two neighbouring boxes whose values got swapped would show up in the text
  // and after the restore.
  SetStates({true, false, true, false});
  GravaPreferenciaUsuario("F_Entidades", &group_);
  const std::string text =
      "[cbAtivos]\r\nChecked=True\r\n\r\n[cbInativos]\r\nChecked=False\r\n\r\n"
      "[cbClientes]\r\nChecked=True\r\n\r\n[cbFornecedores]\r\nChecked=False\r\n\r\n";
  EXPECT_EQ(text, Stored("F_Entidades"));
  EXPECT_EQ("SYSTEM", VarToStr(Scalar("SELECT USERNAME FROM KORVA.PREFERENCIA_USUARIO")));

  // The exact opposite of what was saved: a load that does nothing, or skips one box, fails the
  // comparison.
  SetStates({false, true, false, true});
  LePreferenciaUsuario("F_Entidades", &group_);
  EXPECT_EQ((std::vector<bool>{true, false, true, false}), States());
  // Each box changed, so each click handler ran once.
  EXPECT_EQ((std::map<std::string, int>{{"cbAtivos", 1}, {"cbInativos", 1}, {"cbClientes", 1},
                                        {"cbFornecedores", 1}}),
            clicks_);
  // The file was made in the user's private folder and is gone.
  struct stat st {};
  // lstat does not follow links, so a link to a folder would fail the S_ISDIR check below.
  ASSERT_EQ(0, ::lstat(Private().c_str(), &st));
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(0700u, st.st_mode & 0777);
  EXPECT_TRUE(std::filesystem::is_empty(Private()));
  EXPECT_FALSE(std::filesystem::exists(PathOf("F_Entidades.INI")));

  LePreferenciaUsuario("F_Entidades", &group_);  // nothing changes: no click
  // clicks_ was not cleared after the first load, so the counts still come from it. A handler run
  // again by this second load would raise cbAtivos to 2.
  EXPECT_EQ(4u, clicks_.size());
  EXPECT_EQ(1, clicks_["cbAtivos"]);
}

TEST_F(PreferencesTest, NoRowYetKeepsEveryBoxAndReplacesAnOldFile) {
  std::filesystem::create_directory(Private());
  std::filesystem::permissions(Private(), std::filesystem::perms::owner_all);
  // The old file says False while the box is set to True below, so reading the leftover instead of
  // the missing row would clear cbAtivos.
  std::ofstream(PrivatePath("F_Novo.INI"), std::ios::binary) << "[cbAtivos]\r\nChecked=False\r\n";
  SetStates({true, true, false, false});
  LePreferenciaUsuario("F_Novo", &group_);
  EXPECT_EQ((std::vector<bool>{true, true, false, false}), States());
  EXPECT_TRUE(clicks_.empty());
  EXPECT_FALSE(std::filesystem::exists(PrivatePath("F_Novo.INI")));
}

TEST_F(PreferencesTest, MissingOrUnreadableSectionsKeepTheirBoxes) {
  // cbInativos has no section (added to the form later); cbClientes holds a
  // value that is no Boolean; the walk goes on to cbFornecedores.
  Store("F_Entidades",
        "[cbAtivos]\r\nChecked=False\r\n\r\n[cbClientes]\r\nChecked=talvez\r\n\r\n"
        "[cbFornecedores]\r\nChecked=True\r\n\r\n[cbRemovido]\r\nChecked=True\r\n");
  // The two boxes that must be kept start checked, so falling back to False would be noticed.
  // Expected moves: cbAtivos true to false, cbFornecedores false to true. The stored cbRemovido
  // matches no box and has no effect.
  SetStates({true, true, true, false});
  LePreferenciaUsuario("F_Entidades", &group_);
  EXPECT_EQ((std::vector<bool>{false, true, true, true}), States());
}

TEST_F(PreferencesTest, SavingTwiceUpdatesTheOneRowOfTheUserAndForm) {
  SetStates({true, true, true, true});
  GravaPreferenciaUsuario("F_Entidades", &group_);
  // The id is compared after the second save: an equal id shows the row was updated, not deleted
  // and inserted anew.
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
  // SYSTEM's row holds False for every box, so loading it by mistake would clear cbAtivos.
  SetStates({true, false, false, false});
  LePreferenciaUsuario("F_Entidades", &group_);  // SYSTEM's row is not hers
  EXPECT_EQ((std::vector<bool>{true, false, false, false}), States());
  GravaPreferenciaUsuario("F_Entidades", &group_);
  // Rows counts all users: two forms of SYSTEM plus the one just saved by MARIA.
  EXPECT_EQ(3, Rows());
}

TEST_F(PreferencesTest, RefusesFormNamesThatLeaveTheTemporaryFolder) {
  // Both kinds of slash are refused, and so is a double dot anywhere in the name, as in "a..b",
  // which holds no separator at all.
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
  std::filesystem::create_directory(Private());
  std::filesystem::permissions(Private(), std::filesystem::perms::owner_all);
  // The link carries the very name the load uses for its file, so writing through it would
  // overwrite alvo.txt.
  std::filesystem::create_symlink(target, PrivatePath("F_Link.INI"));
  SetStates({true, false, false, false});
  LePreferenciaUsuario("F_Link", &group_);
  EXPECT_EQ("intacto", FileText("alvo.txt"));
  // symlink_status looks at the link itself, so a link left behind would count even if its target
  // were gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PrivatePath("F_Link.INI"))));
}

TEST_F(PreferencesTest, AFolderThatIsNotPrivateIsRefused) {
  namespace fs = std::filesystem;
  // With this row in place, a load that got past the folder check would uncheck cbAtivos, which
  // the state check in the loop would catch.
  Store("F_Entidades", "[cbAtivos]\r\nChecked=False\r\n");
  struct Case {
    int line;
    std::function<void()> prepare;
    std::string reason;
  };
  std::vector<Case> cases = {
      {__LINE__, [&] { fs::create_directory(Private()); fs::permissions(Private(), fs::perms::all); },
       "aberta a outros usuários"},
      {__LINE__,
       [&] {
         // The target folder has private permissions of its own, so the link is the only reason
         // left for refusing it.
         fs::create_directory(PathOf("outra"));
         fs::permissions(PathOf("outra"), fs::perms::owner_all);
         fs::create_directory_symlink(PathOf("outra"), Private());
       },
       "não é uma pasta"},
      {__LINE__, [&] { std::ofstream(Private().string()) << "x"; }, "não é uma pasta"},
  };
  if (::geteuid() == 0) {  // only root can give the folder to another user
    cases.push_back({__LINE__,
                     [&] {
                       fs::create_directory(Private());
                       fs::permissions(Private(), fs::perms::owner_all);
                       // An ASSERT inside a lambda leaves only the lambda, so after a failure here
                       // the loop still runs the rest of the case.
                       ASSERT_EQ(0, ::chown(Private().c_str(), 4242, ::getegid()));
                     },
                     "pertence a outro usuário"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Every case starts with nothing at the path. For the link case, remove_all deletes the link
    // and not the folder it points to.
    fs::remove_all(Private());
    c.prepare();
    SetStates({true, true, true, true});
    EXPECT_EQ("Pasta temporária recusada: " + Private().string() + " (" + c.reason + ")",
              MessageOf([&] { LePreferenciaUsuario("F_Entidades", &group_); }));
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), States());
    // Nothing may have been written through the link into the other folder.
    EXPECT_FALSE(fs::exists(PathOf("outra/F_Entidades.INI")));
  }
  fs::remove_all(Private());
}

TEST_F(PreferencesTest, FailingStatementsRaiseAndChangeNothing) {
  // Without its sequence entry the first save can't get an id for the new row, so it must raise
  // and leave the table empty.
  conn_->Execute("DELETE FROM \"SYS.SEQUENCES\" WHERE \"NAME\" = 'KORVA.SQ_PREFERENCIA_USUARIO'", {});
  EXPECT_THROW(GravaPreferenciaUsuario("F_Entidades", &group_), EDatabaseError);
  EXPECT_EQ(0, Rows());

  Store("F_Entidades", "[cbAtivos]\r\nChecked=False\r\n");
  // Renaming the table makes the load's own query fail although a row was stored. That row would
  // have cleared cbAtivos, so the unchanged states show that nothing was applied.
  conn_->Execute("ALTER TABLE \"KORVA.PREFERENCIA_USUARIO\" RENAME TO \"KORVA.PREF_OLD\"", {});
  SetStates({true, true, true, true});
  EXPECT_THROW(LePreferenciaUsuario("F_Entidades", &group_), EDatabaseError);
  EXPECT_EQ((std::vector<bool>{true, true, true, true}), States());
  EXPECT_TRUE(clicks_.empty());
}

}  // namespace
