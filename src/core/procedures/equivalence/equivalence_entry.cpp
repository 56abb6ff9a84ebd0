/*
 * Decides which entry dialog an equivalence file opens, using the three-character stage code in
 * its head. The choices are the variance-comparison correction, the list of real-sample tests, or
 * a question offering both. The dialogs come in as callbacks, so this code reads and locks the
 * file, asks the user, releases the lock and then calls at most one callback.
 */
#include "procedures/equivalence/equivalence_entry.h"

#include "base/file_lock.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"
#include "procedures/equivalence/equivalence_layout.h"

namespace zam {

TGlwStep GlwStepOfStage(const std::string& stage)
{
    // A short or empty code counts as variance '0'. A failed F test or outliers take precedence
    // over saved tests: "910" still gives Variance.
    char variance = stage.size() > glw::stage::kVariance ? stage[glw::stage::kVariance] : '0';
    if (variance == glw::stage::kVarianceDifferent || variance == glw::stage::kVarianceOutliers)
        return TGlwStep::Variance;
    if (stage.size() > glw::stage::kTests && stage[glw::stage::kTests] == '1')
        return TGlwStep::Tests;
    return TGlwStep::Choose;
}

int GlwKindOfStage(const std::string& stage)
{
    // Only an explicit '0' at the kind position means calibration figures. A missing character
    // gives 1, value pairs.
    return stage.size() > glw::stage::kKind && stage[glw::stage::kKind] == '0' ? 0 : 1;
}

namespace {
    bool RunVariance(std::string& fileName, int kind, const TGlwEntryDialogs& dialogs)
    {
        // An unset callback counts as a cancel, so the step returns false.
        return dialogs.variance && dialogs.variance(fileName, kind);
    }

    bool RunTests(std::string& fileName, const TGlwEntryDialogs& dialogs)
    {
        return dialogs.tests && dialogs.tests(fileName);
    }
}

bool RunGlwEntryStep(std::string& fileName, const TGlwEntryDialogs& dialogs)
{
    // a page shown first belongs to the test that this entry saves
    SetCurrentEquivalenceTest(' ');
    // For a new file the first answer gives kind 0 and the second gives kind 1. A cancel gives a
    // negative index and false.
    if (fileName.empty()) {
        int kind = ChooseOption("Gleichwertigkeit", " Verfahren sind ",
            std::string_view("kalibrierfähig^nicht kalibrierfähig"), 360, 0);
        return kind >= 0 && RunVariance(fileName, kind, dialogs);
    }
    std::string stage;
    {
        // the file stays locked while the user chooses
        TSectionFile list;
        // Every return after a successful load passes ReleaseLock first, so no dialog ever starts
        // while this code still holds the edit lock.
        if (!list.LoadFile(fileName, kOpenEdit))
            return false;
        bool usable = IsZamDataFile(list, fileName);
        stage = Trim(list.GetLine(list.FindSection("[HEAD]").index, glw::head::kStage));
        TGlwStep step = GlwStepOfStage(stage);
        int choice = 0;
        if (usable && step == TGlwStep::Choose) {
            choice = ChooseOption("Gleichwertigkeit", "Verarbeitungsschritt :",
                std::string_view("Daten Streuungsvergleich korrigieren^Reale Proben vergleichen"), 362, 0);
            // Real samples end any correction of the variance data, so answering No turns the
            // choice into a cancel.
            if (choice == 1 && AskYesNo(kGlwRealSamplesQuestion) != kResYes)
                choice = -1;
        }
        ReleaseLock(fileName);
        if (!usable || choice < 0)
            return false;
        // A Tests stage goes straight to the test list without asking.
        if (step == TGlwStep::Tests || choice == 1)
            return RunTests(fileName, dialogs);
    }
    // Reached for the Variance step and for choice 0. The kind comes from the stored stage code,
    // not from a new question.
    return RunVariance(fileName, GlwKindOfStage(stage), dialogs);
}

}
