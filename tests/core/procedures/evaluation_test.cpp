#include "app/base_data.h"
#include "app/quantile_setting.h"
#include "base/section_file.h"
#include "output/result_page.h"
#include "output/result_tables.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/evaluation.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"
#include "stats/distributions.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zam {

namespace {
    // What the fake procedure's functions do, set by each case.
    TComputed gOutcome = TComputed::Changed;
    int gPagesCalls = 0;
    TPageList gPageList;

    TComputed FakeCompute(TSectionFile& list, const std::string&)
    {
        list.AddLine(list.AddSection("[RESULTS]").index, "computed");
        return gOutcome;
    }

    TPageList FakePages(TResultPages& pages, TBoundFile, const TEvaluationContext&)
    {
        ++gPagesCalls;
        pages.StartTable(1, TTabHead {});
        pages.StartTable(2, TTabHead {});
        return gPageList;
    }

    void FakeExport(const TExportBlocks&, TBoundFile, const TEvaluationContext&) { }

    const TEvaluationFunctions kFake { 1, FakeCompute, FakePages, FakeExport };

    // A procedure whose result is the critical value t(8; 0.99).
    TComputed TCompute(TSectionFile& list, const std::string&)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.12f", TQuantile(8, 0.01));
        TSectionRef ref = list.AddSection("[RESULTS]");
        list.ClearSection(ref.index);
        list.AddLine(ref.index, text);
        return TComputed::Changed;
    }

    const TEvaluationFunctions kTProcedure { 1, TCompute, FakePages, FakeExport };
}

// The file is written only when the procedure's computation changed it, and
// a refused computation is a failure whatever it wrote into the loaded list.
TEST(FileEvaluation, SavesOnlyAChangedFile)
{
    struct TCase {
        TComputed outcome;
        bool result;
        bool saved;
    };
    const TCase cases[] = {
        { TComputed::Changed, true, true },
        { TComputed::Unchanged, true, false },
        { TComputed::Refused, false, false },
    };
    for (const TCase& c : cases) {
        test::TTempDir dir;
        std::string file = dir.File("a.vho");
        TSectionFile list;
        gOutcome = c.outcome;
        EXPECT_EQ(ComputeAndSave(kFake, list, file), c.result) << static_cast<int>(c.outcome);
        EXPECT_EQ(std::filesystem::exists(file), c.saved) << static_cast<int>(c.outcome);
    }
}

// The captions become the page list with the graphic on every page; the
// graph button and the plot request (with the bound file) come only with a
// plot class, the correction button below rights 2.
TEST(FileEvaluation, OutputSetsPageListButtonsAndPlotRequest)
{
    struct TCase {
        TPlotClass plot;
        int rights;
        bool graph;
        bool correction;
    };
    const TCase cases[] = {
        { PlotClassOfKind(vho::kFile.kind), 1, true, true },
        { PlotClassOfKind(vho::kFile.kind), 2, true, false },
        { TPlotClass::None, 1, false, true },
    };
    for (const TCase& c : cases) {
        TSectionFile list;
        gPageList = { { "Daten / Test", "Protokoll" }, c.plot, "7" };
        TEvaluationContext context;
        context.rights = c.rights;
        TEvaluationOutput out = EvaluationOutput(kFake, { list, "/data/a.vho" }, context);
        SCOPED_TRACE(static_cast<int>(c.plot) * 10 + c.rights);
        EXPECT_EQ(ParsePageEntry(out.pages.PageEntry(1)).caption, "Daten / Test");
        EXPECT_EQ(ParsePageEntry(out.pages.PageEntry(2)).caption, "Protokoll");
        EXPECT_EQ(ParsePageEntry(out.pages.PageEntry(2)).plot, 1);
        EXPECT_EQ(out.pages.Buttons().Has(TResultButton::Graph), c.graph);
        EXPECT_EQ(out.pages.Buttons().Has(TResultButton::Correction), c.correction);
        EXPECT_EQ(out.plot.plotClass, c.plot);
        EXPECT_EQ(out.plot.dataFile, c.graph ? "/data/a.vho" : "");
        EXPECT_EQ(out.plot.variant, c.graph ? "7" : "");
    }
}

// A procedure that sets its own page entries and buttons keeps them.
TEST(FileEvaluation, EmptyCaptionsLeaveThePageEntriesToTheProcedure)
{
    TSectionFile list;
    gPageList = { {}, PlotClassOfKind(glw::kFile.kind), "A" };
    TEvaluationOutput out = EvaluationOutput(kFake, { list, "a.glw" }, {});
    EXPECT_EQ(out.pages.PageEntry(1), "");
    EXPECT_FALSE(out.pages.Buttons().Has(TResultButton::Correction));
    EXPECT_EQ(out.plot.plotClass, PlotClassOfKind(glw::kFile.kind));
    EXPECT_EQ(out.plot.dataFile, "a.glw");
}

// The laboratory's choice of exact quantiles holds while a file is computed
// and nowhere else: t(8; 0.99) is 2.89645944770962 exactly (DIN 32645's
// example), 2.896423340 by the approximation's search. The file remembers
// the choice and its pages say so; computed again with the approximation, the
// file is byte for byte as if the choice had never been made.
TEST(FileEvaluation, TheQuantileChoiceHoldsForTheComputationAndIsStored)
{
    test::TTempDir dir;
    test::TBaseDataGuard guard;
    std::string base = dir.File("zambasis.dat");
    test::WriteBaseData(base, { { "[PERSONEN]", {} } });
    BaseData().path = base;
    std::string file = dir.File("a.klb");
    auto compute = [&] {
        TSectionFile list;
        list.AddSection("[HEAD]");
        EXPECT_TRUE(ComputeAndSave(kTProcedure, list, file));
        TSectionFile stored;
        EXPECT_TRUE(stored.LoadFile(file, kOpenShared));
        return stored;
    };
    auto resultOf = [](const TSectionFile& list) {
        return std::stod(list.GetLine(list.FindSection("[RESULTS]").index, 0));
    };

    TSectionFile approximate = compute();
    std::string approximateBytes = test::ReadBytes(file);
    EXPECT_NEAR(resultOf(approximate), 2.896423340, 5E-10);
    EXPECT_EQ(approximate.FindSection("[QUANTILE]").index, 0);

    ASSERT_TRUE(SetLaboratoryQuantileMode(TQuantileMode::kExact));
    TSectionFile exact = compute();
    EXPECT_NEAR(resultOf(exact), 2.89645944770962, 1E-12);
    EXPECT_EQ(QuantileModeIn(exact), TQuantileMode::kExact);
    // outside the computation the approximation still holds
    EXPECT_NEAR(TQuantile(8, 0.01), 2.896423340, 5E-10);
    gPageList = { { "Daten", "Protokoll" }, TPlotClass::None, "" };
    TEvaluationOutput out = EvaluationOutput(kTProcedure, { exact, file }, {});
    ASSERT_NE(out.pages.Table(1), nullptr);
    EXPECT_EQ(out.pages.Table(1)->Head.Notice, "exakte Quantile");
    EXPECT_EQ(out.pages.Table(2)->Head.Notice, "exakte Quantile");
    EXPECT_EQ(EvaluationOutput(kTProcedure, { approximate, file }, {}).pages.Table(1)->Head.Notice, "");

    ASSERT_TRUE(SetLaboratoryQuantileMode(TQuantileMode::kApproximate));
    compute();
    EXPECT_EQ(test::ReadBytes(file), approximateBytes);
}

}
