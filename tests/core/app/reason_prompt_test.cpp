#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/reason_policy.h"
#include "app/reason_policy_edit.h"
#include "app/reason_prompt.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

TEST(ReasonPolicy, TheSectionSwitchesAndListsTheReasons)
{
    EXPECT_FALSE(ReadReasonPolicy({}).required);
    EXPECT_FALSE(ReadReasonPolicy({}).reasons.empty());
    TReasonPolicy on = ReadReasonPolicy({ "X", "Tippfehler", " ", "Messfehler" });
    EXPECT_TRUE(on.required);
    EXPECT_EQ(on.reasons, (std::vector<std::string> { "Tippfehler", "Messfehler" }));
    EXPECT_FALSE(ReadReasonPolicy({ "-", "Tippfehler" }).required);
    EXPECT_EQ(ReasonPolicyLines(on), (std::vector<std::string> { "X", "Tippfehler", "Messfehler" }));
}

class ReasonPrompt : public ::testing::Test {
protected:
    test::TTempDir dir;
    test::TBaseDataGuard guard;
    TScriptedDialogs dialogs;

    void Require(bool required)
    {
        std::string file = dir.File("zambasis.dat");
        test::WriteBaseData(
            file, { { kReasonSection, { required ? "X" : "-", "Tippfehler", "Messfehler" } } });
        BaseData().path = file;
    }
};

TEST_F(ReasonPrompt, NoQuestionWhereNoneIsRequiredOrTheRunGaveOne)
{
    Require(false);
    EXPECT_EQ(AskChangeReason("Wert 3"), std::string());
    Require(true);
    TAuditScope run({ {}, {}, {}, {}, "Neue Periode" });
    EXPECT_EQ(AskChangeReason("Wert 3"), std::string("Neue Periode"));
    EXPECT_TRUE(dialogs.requests.empty());
}

// A common reason is taken from the list; a free text is typed after
// "Andere Begründung ..."; an empty one is refused with the message and the
// list comes again; Cancel of the list gives none (the change is not saved).
TEST_F(ReasonPrompt, AListChoiceAFreeTextAndAnEmptyTextRefused)
{
    Require(true);
    dialogs.answers = { 1 };
    EXPECT_EQ(AskChangeReason("Wert 3"), std::string("Messfehler"));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].caption, "Begründung erforderlich");
    EXPECT_EQ(dialogs.requests[0].items,
        (std::vector<std::string> { "Tippfehler", "Messfehler", "Andere Begründung ..." }));

    dialogs.Clear();
    dialogs.answers = { 2, 1, 2 }; // the list, the error box, the list
    dialogs.texts = { "", "Probe vertauscht" };
    EXPECT_EQ(AskChangeReason("Wert 3"), std::string("Probe vertauscht"));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { "Bitte eine Begründung angeben." });

    dialogs.Clear();
    dialogs.answers = { -1 };
    EXPECT_FALSE(AskChangeReason("Wert 3").has_value());
}

// Level 0 switches the rule on and edits the list; the base data file gains
// the section; another level is refused.
TEST_F(ReasonPrompt, LevelZeroSwitchesTheRuleInTheBaseData)
{
    Require(false);
    CurrentUser().rights = 1;
    EXPECT_FALSE(EditReasonPolicy());
    CurrentUser().rights = 0;
    dialogs.Clear();
    dialogs.answers = { kResYes };
    dialogs.texts = { "Tippfehler; Probe vertauscht ;" };
    EXPECT_TRUE(EditReasonPolicy());
    TSectionFile base;
    ASSERT_TRUE(base.LoadFile(BaseData().path, kOpenShared));
    EXPECT_EQ(base.Lines(base.FindSection(kReasonSection).index),
        (std::vector<std::string> { "X", "Tippfehler", "Probe vertauscht" }));
    EXPECT_TRUE(LaboratoryReasonPolicy().required);
}

}
