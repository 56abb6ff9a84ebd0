#include "app/base_data.h"
#include "base/section_file.h"
#include "charts/chart_exclusion_change.h"
#include "charts/chart_exclusions.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

// Deleting values moves the running numbers of the excluded ones after
// them; an excluded value that is deleted is gone.
TEST(ChartExclusions, RunningNumbersFollowDeletions)
{
    TSectionFile list;
    ExcludeValue(list, 2, "a");
    ExcludeValue(list, 5, "b");
    ExcludeValue(list, 9, "c");
    EXPECT_FALSE(ExcludeValue(list, 5, "b"));
    // values 1..10, 3 and 5 deleted
    RenumberExclusions(list, { false, false, true, false, true, false, false, false, false, false });
    EXPECT_EQ(ExcludedValues(list), (std::map<int, std::string> { { 2, "a" }, { 7, "c" } }));
    std::vector<double> data { 1, 2, 3, 4, 5, 6, 7, 8 };
    EXPECT_EQ(WithoutExcluded(data, 1, 8, ExcludedValues(list)), (std::vector<double> { 1, 3, 4, 5, 6, 8 }));
    EXPECT_EQ(WithoutExcluded(data, 5, 3, ExcludedValues(list)), (std::vector<double> { 5, 6 }));
    EXPECT_TRUE(IncludeValue(list, 2));
    EXPECT_TRUE(IncludeValue(list, 7));
    EXPECT_EQ(list.FindSection(kExclusions).index, 0); // no section while nothing is excluded
}

// In the program: levels 0 and 1 only; the running number, then a reason
// from the list (asked for even where the base data require none).
TEST(ChartExclusions, TheProgramAsksForTheValueAndTheReason)
{
    test::TTempDir dir;
    test::TBaseDataGuard guard;
    BaseData() = TBaseData();
    std::string file = test::CopyDemoFile(dir, "blei_mittelwert.mwk");
    TScriptedDialogs dialogs;
    CurrentUser().rights = 2;
    AskChangeExclusion(file, true);
    EXPECT_TRUE(dialogs.requests.empty());
    CurrentUser().rights = 1;
    dialogs.texts = { "3" };
    dialogs.answers = { 0 };
    AskChangeExclusion(file, true);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].caption, "Begründung erforderlich");
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    EXPECT_EQ(ExcludedValues(list), (std::map<int, std::string> { { 3, dialogs.requests[1].items[0] } }));
    EXPECT_EQ(ChangeExclusion(file, 999, true, "x"), TExclusionChange::NoSuchValue);
    EXPECT_EQ(ChangeExclusion(file, 3, false, "zurück"), TExclusionChange::Changed);
    EXPECT_EQ(ChangeExclusion(file, 3, false, "zurück"), TExclusionChange::Unchanged);
}

}
