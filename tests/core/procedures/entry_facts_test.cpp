/*
 * Checks the fixed facts that each data-entry model reports about itself and its files, and
 * whether a fresh entry counts as changed. A table of cases builds every model through a factory
 * and compares its caption, file pattern, filter, header-source caption, help context, head line
 * count and unit-hint flag. A second test shows how the caption gains a file name, depending on
 * the model. A third opens each of six models as a new file and checks that HasChanges stays false
 * until one grid cell is typed.
 */
#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/calibration/calibration_entry.h"
#include "procedures/equivalence/equivalence_test_entry.h"
#include "procedures/equivalence/equivalence_variance_entry.h"
#include "procedures/method_comparison/method_comparison_entry.h"
#include "procedures/qc_uncertainty/qc_uncertainty_entry.h"
#include "procedures/recovery_function/recovery_function_entry.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"
#include "procedures/standard_addition/standard_addition_entry.h"
#include "procedures/uncertainty/uncertainty_entry.h"
#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"

#include "support/global_guards.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zam {

namespace {
    // What an entry dialog shows of itself and of its files, as the dialogs
    // and their file choices read it.
    struct TFactsCase {
        // A factory rather than an object, so that each case builds a new model of its own type,
        // and so that TEquivalenceVarianceEntry can be built with a constructor argument.
        std::function<std::unique_ptr<TEntryModel>()> make;
        const char* caption; // without a file
        const char* pattern;
        const char* filter;
        const char* headerSource;
        int helpContext;
        // Expected value of HeadLines(); it differs per procedure, from 4 for the measurement
        // uncertainty to 13 for the equivalence variance comparison.
        int headLines;
        // Expected FieldNamedUnitHints(). In this table only the calibration, the sample analysis
        // and both equivalence variance kinds name the field in their unit hints.
        bool namedUnitHints;
    };

    // The lambda captures the constructor arguments by value. Make<TEquivalenceVarianceEntry>(0)
    // and Make<...>(1) therefore give factories for the two kinds, and every call of a factory
    // makes a new object.
    template <class T, class... Args> std::function<std::unique_ptr<TEntryModel>()> Make(Args... args)
    {
        return [=] { return std::make_unique<T>(args...); };
    }
}

TEST(EntryFacts, EachEntryNamesItselfAndItsFiles)
{
    // The last two rows differ only in the constructor argument and the help context (365 for kind
    // 0, 366 for kind 1); caption, pattern, filter and header source are shared.
    const TFactsCase cases[] = {
        { Make<TCalibrationEntry>(), "Kalibrierdaten", "*.klb", "Kalibrierung (*.klb)|*.klb",
            "Kalibrierungsdatei für Übernahme der Kopfdaten auswählen", 110, 9, true },
        { Make<TStandardAdditionEntry>(), "Standardaddition", "*.sad", "Standardadd. (*.sad)|*.sad",
            "Auswertungsdatei Standardaddition für Übernahme der Kopfdaten auswählen", 310, 6, false },
        { Make<TVarianceHomogeneityEntry>(), "Varianzen-Vergleich", "*.vho", "Var.-Homogenität (*.vho)|*.vho",
            "Auswertungsdatei Varianzenhomogenität für Übernahme der Kopfdaten auswählen", 120, 7, false },
        { Make<TUncertaintyEntry>(), "Dateneingabe Messunsicherheit", "*.mun",
            "Messunsicherheit (*.mun)|*.mun",
            "Auswertungsdatei Messunsicherheit für Übernahme der Kopfdaten auswählen", 350, 4, false },
        { Make<TMethodComparisonEntry>(), "Methodenvergleich", "*.mvg", "Methodenvergleich (*.mvg)|*.mvg",
            "Datei Methodenvergleich für Übernahme der Kopfdaten auswählen", 370, 9, false },
        { Make<TQcUncertaintyEntry>(), "Messunsicherheit aus QK-Daten", "*.qmu",
            "MU aus QK-Daten (*.qmu)|*.qmu",
            "Datei Messunsicherheit aus QK-Daten für Übernahme der Kopfdaten auswählen", 380, 8, false },
        { Make<TBlankValueEntry>(), "Blindwertmethode", "*.blw", "Blindwert-Meth. (*.blw)|*.blw",
            "Blindwert-Datei für Übernahme der Kopfdaten auswählen", 140, 8, false },
        { Make<TRecoveryFunctionEntry>(), "Wiederfindungsfunktion", "*.wff",
            "Wiederfindungsfkt. (*.wff)|*.wff", "Wiederfindungs-Datei für Übernahme der Kopfdaten auswählen",
            130, 7, false },
        { Make<TSampleAnalysisEntry>(), "Proben-Analyse", "*.pak", "Probenauswertung (*.pak)|*.pak",
            "Analysendatei für Übernahme der Kopfdaten auswählen", 320, 8, true },
        { Make<TEquivalenceVarianceEntry>(0), "Gleichwertigkeit - Dateneingabe Streuungsvergleich", "*.glw",
            "Gleichwertigkeit (*.glw)|*.glw",
            "Auswertungsdatei Gleichwertigkeit für Übernahme der Kopfdaten auswählen", 365, 13, true },
        { Make<TEquivalenceVarianceEntry>(1), "Gleichwertigkeit - Dateneingabe Streuungsvergleich", "*.glw",
            "Gleichwertigkeit (*.glw)|*.glw",
            "Auswertungsdatei Gleichwertigkeit für Übernahme der Kopfdaten auswählen", 366, 13, true },
    };
    for (const TFactsCase& c : cases) {
        // A new model per case, so nothing set while checking one case can leak into the next.
        std::unique_ptr<TEntryModel> e = c.make();
        SCOPED_TRACE(c.caption);
        // No file name has been set, so this is the bare caption that a dialog shows for a new
        // file.
        EXPECT_EQ(e->Caption(), c.caption);
        EXPECT_EQ(e->FilePattern(), c.pattern);
        EXPECT_EQ(e->FileFilter(), c.filter);
        EXPECT_EQ(e->HeaderSourceCaption(), c.headerSource);
        EXPECT_EQ(e->HelpContext(), c.helpContext);
        EXPECT_EQ(e->HeadLines(), c.headLines);
        EXPECT_EQ(e->FieldNamedUnitHints(), c.namedUnitHints);
    }
}

TEST(EntryFacts, CaptionNamesTheFileBeingEdited)
{
    TStandardAdditionEntry e;
    // The name is set directly, without Open, so the test depends only on how Caption combines the
    // caption with fileName.
    e.fileName = "zugabe.sad";
    EXPECT_EQ(e.Caption(), "Standardaddition - zugabe.sad");
    // An entry built on a calibration names only a file it opened as stored,
    // not the name a new one was just saved under.
    TBlankValueEntry blank;
    blank.fileName = "leer.blw";
    // A name alone is not enough for the blank value model; existingFile must also be set before
    // the name shows.
    EXPECT_EQ(blank.Caption(), "Blindwertmethode");
    blank.existingFile = true;
    EXPECT_EQ(blank.Caption(), "Blindwertmethode - leer.blw");
    // The test entry is missing from the table above. It shares the .glw filter with the variance
    // entry but offers no header-source caption.
    TEquivalenceTestEntry test;
    EXPECT_EQ(test.FileFilter(), "Gleichwertigkeit (*.glw)|*.glw");
    EXPECT_EQ(test.HeaderSourceCaption(), "");
}

// What a new entry proposes (the unspiked sample x = 0, the coverage factor
// k = 2) is no entry of the user: cancelling an untouched new entry does not
// ask whether to discard it.
TEST(EntryFacts, AnUntouchedNewEntryHasNoChanges)
{
    test::TBaseDataGuard guard;
    const std::function<std::unique_ptr<TEntryModel>()> makes[]
        = { Make<TCalibrationEntry>(), Make<TStandardAdditionEntry>(), Make<TVarianceHomogeneityEntry>(),
              Make<TUncertaintyEntry>(), Make<TMethodComparisonEntry>(), Make<TQcUncertaintyEntry>() };
    for (const auto& make : makes) {
        std::unique_ptr<TEntryModel> model = make();
        // An empty name opens a new entry with whatever values the model proposes for it.
        ASSERT_TRUE(model->Open(""));
        EXPECT_FALSE(model->HasChanges()) << model->Caption();
        // A single typed cell (column 1, row 2) is a user entry, so from here on HasChanges must
        // report true.
        model->grid.SetCell(1, 2, "1");
        EXPECT_TRUE(model->HasChanges()) << model->Caption();
    }
}

}
