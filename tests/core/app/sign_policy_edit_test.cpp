#include "app/base_data.h"
#include "app/sign_policy.h"
#include "app/sign_policy_edit.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

// Level 0 sets which level gives which meaning and the two allowances; the
// base data file gains the section and the laboratory's rules follow it; a
// letter other than E, G, F is refused and asked again, an empty field keeps
// the level; another level may not edit.
TEST(SignPolicyEdit, LevelZeroSetsTheRightsInTheBaseData)
{
    test::TTempDir dir;
    test::TBaseDataGuard guard;
    TScriptedDialogs dialogs;
    std::string file = dir.File("zambasis.dat");
    test::WriteBaseData(file, {});
    BaseData().path = file;

    CurrentUser().rights = 1;
    EXPECT_FALSE(EditSignPolicy());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { "Nur mit Rechtestufe 0 änderbar." });

    CurrentUser().rights = 0;
    dialogs.Clear();
    dialogs.texts = { "", "EX", "E g", "-" };
    dialogs.answers = { kResOk, kResYes, kResNo };
    EXPECT_TRUE(EditSignPolicy());
    EXPECT_EQ(dialogs.Texts(),
        (std::vector<std::string> { "Nur die Buchstaben E, G und F, oder - für keine.",
            "Darf eine Person derselben Fassung einer Datei zwei Bedeutungen geben?",
            "Darf der eingebaute Administrator unterschreiben?" }));
    TSectionFile base;
    ASSERT_TRUE(base.LoadFile(file, kOpenShared));
    EXPECT_EQ(base.Lines(base.FindSection(kSignPolicySection).index),
        (std::vector<std::string> { "0=EGF", "1=EG", "2=", "3=", "MEHRFACH=X" }));
    TSignPolicy policy = LaboratorySignPolicy();
    EXPECT_TRUE(policy.Allows(1, TSignMeaning::Checked));
    EXPECT_FALSE(policy.Allows(1, TSignMeaning::Released));
    EXPECT_FALSE(policy.Allows(2, TSignMeaning::Created));
    EXPECT_TRUE(policy.severalMeanings);
    EXPECT_FALSE(policy.administratorSigns);

    // every field left empty and the same answers: nothing changes
    dialogs.Clear();
    dialogs.answers = { kResYes, kResNo };
    EXPECT_FALSE(EditSignPolicy());
}

}
