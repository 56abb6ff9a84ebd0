#pragma once

#include "procedures/calibration/calibration_stored.h"
#include "procedures/entry_pattern.h"
#include "procedures/kind_facts.h"

#include <span>
#include <string>

namespace zam {

class TSectionFile;

// What the procedures built on a calibration share: the stored decision and
// the two equations they keep as [RESULTS] lines 0 to 3.
namespace derived::results {
    inline constexpr int kDecision = 0;
    inline constexpr int kN = 1;
    inline constexpr int kLinearEquation = 2;
    inline constexpr int kQuadraticEquation = 3;
    inline constexpr int kCopied = 4;
}

// The decision digit as a number: "1" and "2" name the function found
// adequate; "0", a falling calibration ("1-") and anything else read as 0.
int DecisionNumber(const std::string& decision);
bool DecisionFalling(const std::string& decision);
// False, with the message, for a calibration that was never evaluated.
bool HasCalibrationResults(const TSectionFile& list, const std::string& calibrationFile);

// The [RESULTS] lines 0 to 3 a derived file starts with.
std::vector<std::string> CopiedCalibrationLines(const TCalibrationStored& cal);

// Empties what belongs to the calibration's own evaluation and keeps the
// [RESNUM] positions listed, in that order.
void ReduceToDerived(TSectionFile& list, const TCalibrationStored& cal, std::span<const int> resnumPositions,
    const std::vector<std::string>& results);

// An entry built on a calibration: a new file starts from a calibration
// chosen by the user and carries copies of what it needs, so that it stays
// valid when the calibration changes.
class TDerivedEntry : public TEntryModel {
public:
    TDerivedEntry(std::vector<std::string> columnCaptions, int rows, const TEntryFacts& facts);

    // Choices and import layout; a new file asks for its calibration first.
    bool Open(const std::string& file) override;
    // A new file from a calibration file; false with the system's message
    // when it cannot be read or was never evaluated.
    bool Derive(const std::string& calibrationFile);
    // "Kalibrierdaten: " and the calibration file name.
    std::string SourceLabel() const;
    std::string calibrationName;
    // The title, with the file's name once it is stored.
    std::string Caption() const override;

protected:
    // The head line that names the calibration file; it ends the head.
    virtual int CalibrationLine() const = 0;
    int HeadLines() const override { return CalibrationLine(); }
    // Builds the derived sections and the procedure's parameter lines.
    virtual void PrepareFrom(const TCalibrationStored& cal) = 0;
    // The end of OK after the checks: the question about measured values
    // below 0, then the save (a new file under the name the user chooses).
    TOkResult SaveChecked(const std::string& negativeRows);
    // [DATA] of the calibration with the procedure's own column empty, and
    // the header lines that hold presets from the program's presets.
    void TakeCalibrationData(int ownColumn, THeadPresets heads);
};

// [RESULTS] of a derived file: the lines copied from the calibration stay,
// the procedure's own lines follow them.
void WriteDerivedResults(TSectionFile& list, const std::vector<std::string>& results);

}
