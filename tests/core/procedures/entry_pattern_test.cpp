#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/calibration/calibration_entry.h"
#include "procedures/recovery_function/recovery_function_entry.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"
#include "procedures/standard_addition/standard_addition_entry.h"
#include "procedures/uncertainty/uncertainty_entry.h"
#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zam {

namespace {
    const TEntryField* FieldOf(const std::vector<TEntryField>& fields, int slot)
    {
        for (const auto& f : fields)
            if (f.slot == slot)
                return &f;
        return nullptr;
    }
}

// The calibration and the sample analysis name the field in the hint of a
// unit button; the procedures built like the variance homogeneity do not.
TEST(EntryPattern, UnitButtonHints)
{
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TEntryModel>()> make;
        const char* parameterHint;
        const char* measuredHint;
    };
    const TCase cases[] = {
        { "calibration", [] { return std::make_unique<TCalibrationEntry>(); },
            "Einheit Parameter ergänzen/ändern|", "Einheit Messwerte ergänzen/ändern|" },
        { "sample analysis", [] { return std::make_unique<TSampleAnalysisEntry>(); },
            "Einheit Parameter ergänzen/ändern|", "Einheit Messwerte ergänzen/ändern|" },
        { "variance homogeneity", [] { return std::make_unique<TVarianceHomogeneityEntry>(); },
            "Einheit ergänzen/ändern", "Einheit ergänzen/ändern" },
        { "recovery function", [] { return std::make_unique<TRecoveryFunctionEntry>(); },
            "Einheit ergänzen/ändern", "Einheit ergänzen/ändern" },
        { "blank value method", [] { return std::make_unique<TBlankValueEntry>(); },
            "Einheit ergänzen/ändern", "Einheit ergänzen/ändern" },
        { "standard addition", [] { return std::make_unique<TStandardAdditionEntry>(); },
            "Einheit ergänzen/ändern", "Einheit ergänzen/ändern" },
        { "measurement uncertainty", [] { return std::make_unique<TUncertaintyEntry>(); },
            "Einheit ergänzen/ändern", "Einheit ergänzen/ändern" },
    };
    for (const TCase& c : cases) {
        std::unique_ptr<TEntryModel> m = c.make();
        std::vector<TEntryField> fields = m->HeadFields();
        const TEntryField* parameter = FieldOf(fields, 3);
        const TEntryField* measured = FieldOf(fields, 4);
        ASSERT_NE(parameter, nullptr) << c.name;
        ASSERT_NE(measured, nullptr) << c.name;
        EXPECT_EQ(parameter->unitHint, c.parameterHint) << c.name;
        EXPECT_EQ(measured->unitHint, c.measuredHint) << c.name;
    }
}

// Enter goes to the next cell that can be edited: in the recovery function
// and the blank value method only the third column, so straight down.
TEST(EntryPattern, EnterPassesOverTheColumnsTakenFromTheCalibration)
{
    struct TCase {
        int col, row;
        int nextCol, nextRow;
    };
    const TCase cases[] = {
        { 3, 1, 3, 2 }, // from the value down to the next one
        { 1, 4, 3, 4 }, // from a taken-over cell to the value of its row
        { 2, 7, 3, 7 }, { 3, 59, 3, 60 }, { 3, 60, 3, 60 }, // the last one stays
    };
    TRecoveryFunctionEntry recovery;
    TBlankValueEntry blank;
    for (const TEntryModel* m :
        { static_cast<const TEntryModel*>(&recovery), static_cast<const TEntryModel*>(&blank) })
        for (const TCase& c : cases) {
            TCellPos next = m->NextCell(c.col, c.row);
            EXPECT_EQ(next.col, c.nextCol) << c.col << "/" << c.row;
            EXPECT_EQ(next.row, c.nextRow) << c.col << "/" << c.row;
        }
}

}
