/*
 * Holds what the procedures built on a calibration share: the decision digit, the copied decision,
 * count and equation lines, and the trimming of a calibration list into a derived one.
 * TDerivedEntry starts a new derived entry by loading a chosen calibration into its own section
 * list. Derive checks that the calibration was evaluated, takes over its common head lines and
 * lets the subclass fill the grid through PrepareFrom. The state reached after PrepareFrom becomes
 * the baseline against which changes are measured. Checking and saving then run through the base
 * entry model.
 */
#include "procedures/derived_source.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/evaluation_context.h"
#include "platform/user_dialogs.h"
#include "stats/regression_intervals.h"

namespace zam {

int DecisionNumber(const std::string& decision)
{
    TParsedNumber n = ParseNumber(decision);
    // A text that does not parse gives 0; a parsed value is truncated to int by the cast.
    return n.Valid() ? static_cast<int>(n.value) : 0;
}

// A minus sign anywhere in the text counts as falling.
bool DecisionFalling(const std::string& decision) { return decision.find('-') != std::string::npos; }

std::vector<std::string> CopiedCalibrationLines(const TCalibrationStored& cal)
{
    namespace rl = kal::results;
    // The order matches derived::results. The linear equation takes the two coefficients from
    // kLinA on, the quadratic one the three from kQuadA on.
    return { cal.R(rl::kDecision), cal.R(rl::kN),
        LinearEquationText("y", cal.R(rl::kLinA), cal.R(rl::kLinA + 1), "x"),
        QuadraticEquationText("y", cal.R(rl::kQuadA), cal.R(rl::kQuadA + 1), cal.R(rl::kQuadA + 2), "x") };
}

void ReduceToDerived(TSectionFile& list, const TCalibrationStored& cal, std::span<const int> resnumPositions,
    const std::vector<std::string>& results)
{
    // Each of the five sections is fetched or added and then emptied, so all of them exist and are
    // empty before [RESULTS] and [RESNUM] are refilled.
    for (const char* name : { "[PROTOCOL]", "[DATANUM]", "[OUTLIERS]", "[RESULTS]", "[RESNUM]" })
        list.ClearSection(list.AddSection(name).index);
    int res = list.FindSection("[RESULTS]").index;
    for (const auto& line : results)
        list.AddLine(res, line);
    int rn = list.FindSection("[RESNUM]").index;
    // Values keep the order of resnumPositions, so derived [RESNUM] line i holds the calibration
    // value at resnumPositions[i].
    for (int p : resnumPositions)
        list.AddCodedReal(rn, cal.Num(p));
}

TDerivedEntry::TDerivedEntry(std::vector<std::string> columnCaptions, int rows, const TEntryFacts& facts)
    : TEntryModel(std::move(columnCaptions), rows, facts)
{
}

std::string TDerivedEntry::Caption() const
{
    // Unlike the base caption, this one depends on existingFile and not on whether fileName is
    // empty.
    return existingFile ? Title() + " - " + ShortenPath(fileName, 30) : Title();
}

bool TDerivedEntry::Open(const std::string& file)
{
    // Choices and the import layout are loaded both for a stored file and for a new one.
    LoadChoices();
    if (!file.empty()) {
        if (!TEntryModel::Open(file))
            return false;
        // A stored derived file takes the calibration name from its own head line, so the
        // calibration file itself is not read again.
        calibrationName = headSlots[static_cast<std::size_t>(CalibrationLine())];
        return true;
    }
    // If the user cancels the choice, the call returns false and nothing in the entry has changed.
    auto chosen = ChooseFile(
        "Kalibrierdaten auswählen", StartFolders().dataDir, "", kOpenExisting, "Kalibrierung (*.klb)|*.klb");
    return chosen && Derive(*chosen);
}

bool TDerivedEntry::Derive(const std::string& calibrationFile)
{
    // list_ becomes the calibration itself; the derived file is built from it in place and later
    // saved under a new name.
    list_.Clear();
    if (!list_.LoadFile(calibrationFile, kOpenExclusive) || !IsZamDataFile(list_, calibrationFile))
        return false;
    // An unevaluated calibration is cleared from list_ again, so none of its content is carried
    // further.
    if (!HasCalibrationResults(list_, calibrationFile)) {
        list_.Clear();
        return false;
    }
    TCalibrationStored cal = ReadStoredCalibration(list_, calibrationFile, TEvaluationContext {});
    // The next file dialog starts in the calibration's folder.
    StartFolders().dataDir = DirectoryPart(calibrationFile);
    int h = list_.FindSection("[HEAD]").index;
    // The common head lines from kTitle to kMeasured are copied trimmed. Lines from kFirstOwn on
    // are blanked, and then the calibration line receives the file name.
    for (int j = head::kTitle; j <= head::kMeasured; ++j)
        headSlots[static_cast<std::size_t>(j)] = Trim(list_.GetLine(h, j));
    for (std::size_t j = head::kFirstOwn; j < headSlots.size(); ++j)
        headSlots[j].clear();
    calibrationName = FileNamePart(calibrationFile);
    headSlots[static_cast<std::size_t>(CalibrationLine())] = calibrationName;
    // The grid's non-fixed cells are cleared before PrepareFrom fills them. The snapshot is taken
    // after it, so DataChanged compares against the prepared state and not against an empty grid.
    grid.ClearNonFixed();
    PrepareFrom(cal);
    original_ = grid;
    originalSlots_ = headSlots;
    // The derived entry counts as new: it holds no lock, and saving asks for a file name.
    existingFile = false;
    fileName.clear();
    return true;
}

bool HasCalibrationResults(const TSectionFile& list, const std::string& calibrationFile)
{
    // A calibration that was never evaluated holds no function to build on.
    std::string decision = Trim(list.GetLine(list.FindSection("[RESULTS]").index, kal::results::kDecision));
    int stored = list.LineCount(list.FindSection("[RESNUM]").index);
    // Both conditions are required: a decision text, and a [RESNUM] section with more than
    // kQuadSx2 lines, so that the value at position kQuadSx2 exists.
    if (decision.empty() || stored <= kal::resnum::kQuadSx2) {
        ShowError("Datei " + FileNamePart(calibrationFile)
            + " enthält keine Kalibrierergebnisse!\rBitte die Kalibrierung zuerst auswerten.");
        return false;
    }
    return true;
}

std::string TDerivedEntry::SourceLabel() const { return "Kalibrierdaten: " + calibrationName; }

TEntryModel::TOkResult TDerivedEntry::SaveChecked(const std::string& negativeRows)
{
    // If the user chooses to correct the negative values, nothing is saved and the dialog stays
    // open.
    if (CorrectNegatives(negativeRows))
        return TOkResult::StayOpen;
    return SaveToTarget();
}

void TDerivedEntry::TakeCalibrationData(int ownColumn, THeadPresets heads)
{
    // [DATA] is read from list_, which holds the calibration once Derive has loaded it.
    list_.SectionToGrid(grid, "[DATA]");
    for (int r = 1; r <= DataRows(); ++r)
        grid.SetCell(ownColumn, r, "");
    // The listed head lines are filled from the program's presets.
    TakeHeadPresets(heads, BaseData().Presets);
}

void WriteDerivedResults(TSectionFile& list, const std::vector<std::string>& results)
{
    int res = list.AddSection("[RESULTS]").index;
    list.CutSection(res, derived::results::kCopied);
    list.PadSection(res, derived::results::kCopied - 1);
    for (const auto& line : results)
        list.AddLine(res, line);
}

}
