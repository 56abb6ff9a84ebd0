#include "base/section_file.h"
#include "output/result_page.h"
#include "output/result_tables.h"
#include "procedures/evaluation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zam {

namespace {
    // What the fake procedure's functions do, set by each case.
    TComputed gOutcome = TComputed::Changed;
    int gPagesCalls = 0;
    TPageList gPageList;

    TComputed FakeCompute(TSList& list, const std::string&)
    {
        list.AddLine(list.AddSection("[RESULTS]").index, "computed");
        return gOutcome;
    }

    TPageList FakePages(TTMng& pages, TBoundFile, const TEvaluationContext&)
    {
        ++gPagesCalls;
        pages.StartTable(1, TTabHead {});
        pages.StartTable(2, TTabHead {});
        return gPageList;
    }

    void FakeExport(const TExportBlocks&, TBoundFile, const TEvaluationContext&) { }

    const TProcedureFunctions kFake { 1, FakeCompute, FakePages, FakeExport };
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
        TSList list;
        TFileEvaluation evaluation(kFake);
        evaluation.Bind(list, file);
        gOutcome = c.outcome;
        EXPECT_EQ(evaluation.Compute(), c.result) << static_cast<int>(c.outcome);
        EXPECT_EQ(std::filesystem::exists(file), c.saved) << static_cast<int>(c.outcome);
    }
}

TEST(FileEvaluation, DoesNothingBeforeBind)
{
    TFileEvaluation evaluation(kFake);
    gPagesCalls = 0;
    EXPECT_FALSE(evaluation.Compute());
    TEvaluationOutput out = evaluation.Output({});
    EXPECT_EQ(gPagesCalls, 0);
    EXPECT_EQ(out.plot.plotClass, TPlotClass::None);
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
        { TPlotClass::VarianceHomogeneity, 1, true, true },
        { TPlotClass::VarianceHomogeneity, 2, true, false },
        { TPlotClass::None, 1, false, true },
    };
    for (const TCase& c : cases) {
        TSList list;
        TFileEvaluation evaluation(kFake);
        evaluation.Bind(list, "/data/a.vho");
        gPageList = { { "Daten / Test", "Protokoll" }, c.plot, "7" };
        TEvaluationContext context;
        context.rights = c.rights;
        TEvaluationOutput out = evaluation.Output(context);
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
    TSList list;
    TFileEvaluation evaluation(kFake);
    evaluation.Bind(list, "a.glw");
    gPageList = { {}, TPlotClass::Equivalence, "A" };
    TEvaluationOutput out = evaluation.Output({});
    EXPECT_EQ(out.pages.PageEntry(1), "");
    EXPECT_FALSE(out.pages.Buttons().Has(TResultButton::Correction));
    EXPECT_EQ(out.plot.plotClass, TPlotClass::Equivalence);
    EXPECT_EQ(out.plot.dataFile, "a.glw");
}

}
