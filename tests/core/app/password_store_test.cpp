#include "app/base_data.h"
#include "app/base_data_lists.h"
#include "app/credential_check.h"
#include "app/e_signing.h"
#include "app/password_check.h"
#include "app/password_hash.h"
#include "app/password_store.h"
#include "app/person_release.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/scripted_dialogs.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zam {

namespace {
    std::string Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::vector<std::string> Section(const std::string& file, const char* name)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        TSectionRef ref = list.FindSection(name);
        return ref.index > 0 ? list.Lines(ref.index) : std::vector<std::string> {};
    }
}

TEST(PasswordHash, Argon2idSaltedAndVerified)
{
    std::optional<std::string> a = HashPassword("GEHEIM");
    std::optional<std::string> b = HashPassword("GEHEIM");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rfind("$argon2id$", 0), 0U) << *a;
    EXPECT_NE(*a, *b); // each with its own salt
    EXPECT_TRUE(VerifyPassword(*a, "GEHEIM"));
    EXPECT_FALSE(VerifyPassword(*a, "GEHEIN"));
    EXPECT_FALSE(VerifyPassword("kein Hash", "GEHEIM"));
}

class PasswordFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = dir_.File("zambasis.dat");
        test::WriteBaseData(
            file_, { { "[PERSONEN]", { "0CHEF      Anna^Meier", "1LABOR     Erika^Muster" } } });
        BaseData().BaseDataStart(dir_.Path(), false);
    }

    // Sets Erika Muster's password in the person editor.
    void SetPassword(const std::string& password)
    {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file_, kOpenEdit));
        TStammEntry e(kStammPersons);
        e.Load(list);
        ASSERT_EQ(e.Display(1), "Erika Muster   (Status 1)");
        TPerson p = e.Person(1);
        p.password = password;
        ASSERT_TRUE(e.StorePerson(1, p));
        ASSERT_TRUE(e.Store(list));
        ASSERT_TRUE(BaseData().SaveBaseData(list));
    }

    test::TBaseDataGuard guard_;
    test::TTempDir dir_;
    std::string file_;
};

// A password set in the editor is kept only as a hash: no file holds it, an
// earlier version (which compares the column in capitals) opens the person
// with no password at all, the program with the new one; editing the rights
// keeps it.
TEST_F(PasswordFile, ASetPasswordIsKeptOnlyAsAHash)
{
    SetPassword("neu7");
    std::string column = Section(file_, "[PERSONEN]").at(1).substr(1, 10);
    EXPECT_TRUE(IsPasswordToken(column)) << column;
    EXPECT_EQ(Bytes(file_).find("NEU7"), std::string::npos);
    EXPECT_EQ(Section(file_, kPasswordSection).size(), 1U);
    // the comparison of an earlier version: never a match
    EXPECT_NE(UpperCase(column), column);
    EXPECT_FALSE(BaseData().CheckLogin(1, "labor"));
    EXPECT_FALSE(BaseData().CheckLogin(1, column));
    EXPECT_TRUE(BaseData().CheckLogin(1, "Neu7"));
    EXPECT_EQ(CurrentUser().name, " Erika Muster");
    // the legacy person is unchanged
    EXPECT_EQ(Section(file_, "[PERSONEN]").at(0), "0CHEF      Anna^Meier");
    // a second change replaces the hash
    SetPassword("anders");
    EXPECT_EQ(Section(file_, kPasswordSection).size(), 1U);
    EXPECT_FALSE(BaseData().CheckLogin(1, "neu7"));
    EXPECT_TRUE(BaseData().CheckLogin(1, "ANDERS"));
}

// Five failed logins or signings in a row lock the person; the right
// password then fails too until a level-0 person releases the lock; a
// success resets the count.
TEST_F(PasswordFile, FiveFailuresInARowLock)
{
    EXPECT_FALSE(BaseData().CheckLogin(1, "x"));
    EXPECT_FALSE(BaseData().CheckLogin(1, "x"));
    EXPECT_TRUE(BaseData().CheckLogin(1, "labor"));
    EXPECT_EQ(Section(file_, kFailureSection).size(), 0U);
    std::string person = BaseData().Persons().at(1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(CheckCredentials(file_, person, "x"), TCredential::Refused) << i;
    EXPECT_FALSE(IsPersonLocked(file_, "Erika^Muster"));
    EXPECT_EQ(CheckCredentials(file_, person, "x"), TCredential::Locked);
    EXPECT_TRUE(IsPersonLocked(file_, "Erika^Muster"));
    EXPECT_EQ(CheckCredentials(file_, person, "labor"), TCredential::Locked);
    EXPECT_FALSE(BaseData().CheckLogin(1, "labor"));
    EXPECT_TRUE(ReleaseLockedPerson(file_, "Erika^Muster"));
    EXPECT_TRUE(BaseData().CheckLogin(1, "labor"));
    // a new password set in the person editor (level 0) releases as well
    for (int i = 0; i < kLockoutFailures; ++i)
        CheckCredentials(file_, person, "x");
    EXPECT_TRUE(IsPersonLocked(file_, "Erika Muster"));
    SetPassword("frisch");
    EXPECT_FALSE(IsPersonLocked(file_, "Erika Muster"));
    EXPECT_TRUE(BaseData().CheckLogin(1, "frisch"));
    // Anna Meier is counted apart
    EXPECT_TRUE(BaseData().CheckLogin(0, "chef"));
}

// Level 0 releases a locked person from the base data panel: only the
// locked ones are offered; another level is refused; with none locked it
// says so.
TEST_F(PasswordFile, LevelZeroReleasesALockedPersonFromTheList)
{
    TScriptedDialogs dialogs;
    CurrentUser().rights = 0;
    EXPECT_FALSE(ReleaseLockedPersonByChoice());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { "Keine Person ist nach Fehlversuchen gesperrt." });
    std::string person = BaseData().Persons().at(1);
    for (int i = 0; i < kLockoutFailures; ++i)
        CheckCredentials(file_, person, "x");
    CurrentUser().rights = 1;
    dialogs.Clear();
    EXPECT_FALSE(ReleaseLockedPersonByChoice());
    EXPECT_TRUE(IsPersonLocked(file_, "Erika Muster"));
    CurrentUser().rights = 0;
    dialogs.Clear();
    dialogs.answers = { 0 };
    EXPECT_TRUE(ReleaseLockedPersonByChoice());
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].items, std::vector<std::string> { "Erika Muster" });
    EXPECT_FALSE(IsPersonLocked(file_, "Erika Muster"));
    EXPECT_TRUE(BaseData().CheckLogin(1, "labor"));
}

}
