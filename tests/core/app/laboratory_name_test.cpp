#include "app/base_data.h"
#include "app/laboratory_name.h"
#include "base/section_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

// The name goes into a section of its own at the end of the base data file;
// every other section stays as it was, and a second name replaces the first.
TEST(LaboratoryName, StoredInItsOwnSectionOfTheBaseData)
{
    test::TTempDir dir;
    TSectionFile base;
    base.SetTitle("ZAM-Basisdaten");
    base.AddLine(base.AddSection("[PERSONEN]").index, "1LABOR     Erika^Muster");
    base.AddLine(base.AddSection("[METHODEN]").index, "DIN 38402-51 Kalibrierung");
    ASSERT_TRUE(base.SaveFile(dir.File("zambasis.dat"), kOpenExclusive));
    TBaseData saved = BaseData();
    BaseData().path = dir.File("zambasis.dat");

    EXPECT_EQ(LaboratoryName(), "");
    EXPECT_TRUE(SetLaboratoryName("  Umweltlabor Musterstadt "));
    EXPECT_EQ(LaboratoryName(), "Umweltlabor Musterstadt");
    EXPECT_TRUE(SetLaboratoryName("Wasserlabor"));
    EXPECT_EQ(LaboratoryName(), "Wasserlabor");

    TSectionFile after;
    ASSERT_TRUE(after.LoadFile(dir.File("zambasis.dat"), kOpenShared));
    ASSERT_EQ(after.SectionCount(), 3);
    EXPECT_EQ(after.SectionName(1), "[PERSONEN]");
    EXPECT_EQ(after.GetLine(1, 0), "1LABOR     Erika^Muster");
    EXPECT_EQ(after.GetLine(2, 0), "DIN 38402-51 Kalibrierung");
    EXPECT_EQ(after.SectionName(3), "[LABORNAME]");
    EXPECT_EQ(after.LineCount(3), 1);
    BaseData() = saved;
}

}
