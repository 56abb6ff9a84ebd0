#pragma once

#include "validation/validation_case.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// One expected number or text of a case, checked. Every text of the outcome
// is UTF-8, as the case files are.
struct TCheckedValue {
    std::string quantity;
    std::string expected; // as the case writes it (texts without quotes)
    std::string obtained; // as the program gives it, empty when not found
    std::optional<double> digits; // agreeing significant digits (numbers only)
    std::string agreement; // "digits 11", "abs 0.0005", "exact"
    bool pass = false; // agrees, or is exactly the known deviation
    bool knownDeviation = false; // passes only as the assessed deviation
    std::string knownWhy; // its assessment
    std::string problem; // why nothing was obtained
};

struct TCaseOutcome {
    std::string name, area, title, source, file;
    std::vector<std::string> why; // the reasons of the agreements, in order
    std::vector<TCheckedValue> values;
    std::string error; // the case could not run at all
    bool Passed() const;
};

struct TValidationRun {
    std::vector<TCaseOutcome> cases;
    int Passed() const;
    int CheckedValues() const;
    int KnownDeviations() const;
    bool AllPassed() const { return !cases.empty() && Passed() == static_cast<int>(cases.size()); }
};

// The case files of a folder (*.case), sorted by name.
std::vector<std::string> ValidationCaseFiles(const std::string& folder);

// Runs one case text the way a user works: a data case is packed into its
// data file in a new folder under workFolder, evaluated as the program
// evaluates it (a chart gets its limits recomputed), read back, and every
// expected quantity compared; a case of function calls calls the statistics.
// The program must have been started on a start directory without base data
// or presets of a laboratory (no case depends on them).
TCaseOutcome RunValidationCase(const std::string& caseText, const std::string& workFolder);

// Every case of the folder; progress(done, total, case name) before each.
TValidationRun RunValidation(const std::string& folder, const std::string& workFolder,
    const std::function<void(int, int, const std::string&)>& progress = {});

// The agreeing digits with one decimal ("12.3"); empty for a text or when
// nothing was obtained.
std::string DigitsText(const TCheckedValue& v);

// The agreement as the case states it ("digits 11").
std::string AgreementText(const TValidationExpect& e);

}
