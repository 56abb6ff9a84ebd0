#pragma once

#include <functional>
#include <string>

namespace zam {

// Which dialog the stage code of an equivalence file opens for entry.
enum class TGlwStep {
    Variance, // the initial variance comparison must be corrected
    Tests, // real-sample tests were saved: only the test list
    Choose, // the user chooses between the two
};
TGlwStep GlwStepOfStage(const std::string& stage);
// Kind of the initial comparison in the stage code: 0 calibration figures,
// 1 value pairs.
int GlwKindOfStage(const std::string& stage);

// The two entry dialogs: each opens its model on the file (empty for a new
// one) and runs; true on OK, when the file was saved and the name holds its
// full path.
struct TGlwEntryDialogs {
    std::function<bool(std::string& fileName, int kind)> variance; // TEquivalenceVarianceEntry
    std::function<bool(std::string& fileName)> tests; // TEquivalenceTestEntry
};

// The entry step of an equivalence file: a new file (empty name) starts with
// the choice of the kind of the initial comparison; an existing one opens
// the dialog that its stage code allows. Returns whether a dialog saved the
// file; the name then holds its full path.
bool RunGlwEntryStep(std::string& fileName, const TGlwEntryDialogs& dialogs);

inline constexpr const char* kGlwRealSamplesQuestion
    = "Sind Sie wirklich sicher, dass Sie mit dem\rVergleich realer Proben beginnen wollen?\r(Korrekturen an "
      "den Daten des initialen Streuungs-\rvergleich sind dann nicht mehr möglich!)";

}
