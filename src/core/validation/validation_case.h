#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// One reference case of the validation kit (validation/cases/*.case, format
// in validation/README.md): a data file as plain text, or none for a case
// of function calls, and the expected quantities with the agreement asked.
// Texts stay UTF-8 as read.
enum class TAgreement {
    kExact, // the same text, or the same number
    kDigits, // at least `tolerance` agreeing significant digits
    kAbs, // |obtained - expected| <= tolerance
    kRel, // |obtained - expected| <= tolerance |expected|
};

enum class TExpectQuantiles {
    kBoth,
    kApproximate,
    kExact,
};

struct TValidationExpect {
    std::string quantity; // RESNUM.kLinA, RESULTS.kFirstRow+1^3, JUDGE.D12.aks, TQuantile(10,0.025) ...
    bool isText = false; // a quoted text, compared byte for byte
    std::string text; // the expected text (also the number as written)
    double value = 0; // the expected number
    TAgreement agreement = TAgreement::kExact;
    double tolerance = 0;
    std::string agreementText; // as the case writes it: "digits 11", "abs 0.0005"
    std::vector<std::string> why; // the reason for the tolerance
    // A known, assessed deviation: the value the program is documented to
    // give instead (its own table), and the assessment. The check passes as
    // a known deviation only when the program gives exactly this value.
    std::optional<double> known;
    std::string knownWhy;
    // Which evaluations the expectation holds for: both, or only those with
    // the approximated quantiles or only those with exact ones (a line
    // "exact:" gives the value with exact quantiles of the expect above it).
    TExpectQuantiles quantiles = TExpectQuantiles::kBoth;
};

// A further file of a case, packed beside its data file before the
// evaluation (the control charts a file takes its values from).
struct TValidationFile {
    std::string name; // file name with extension
    std::string plain;
};

struct TValidationCase {
    std::string name, area, title, source;
    std::string file; // data file name with extension; empty for function calls
    std::vector<std::string> notes; // the derivation
    std::vector<TValidationExpect> expects;
    std::string plain; // the data file as the plain text `zam-cli pack` reads
    std::vector<TValidationFile> beside; // after lines "beside: NAME" of the data
};

// False with the line number and the reason in `error` when the text is not
// a well-formed case.
bool ParseValidationCase(std::string_view text, TValidationCase& out, std::string& error);

// Agreeing significant digits, -log10(|obtained - expected| / |expected|)
// (of |obtained| when 0 is expected), at most 17 when both are equal.
double AgreeingDigits(double obtained, double expected);

// Whether an obtained number meets an expectation's agreement.
bool Agrees(const TValidationExpect& e, double obtained);

}
