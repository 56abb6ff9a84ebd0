#pragma once

#include "stats/weight_selection.h"
#include "stats/weighted_limits.h"
#include "stats/weighted_regression.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The weighting of a calibration. A file without [WICHTUNG] is unweighted
// and stays byte for byte as it was; the weighted fits then take the places
// of the unweighted ones in [RESULTS] and [RESNUM], and the unweighted
// limits of DIN 32645, the weights at the limits and the weight selection
// are kept in sections of their own.
namespace kal::weighting {
    // The choice: line 0 the code ("1/x"), for "column" the weight of every
    // point after it, in the order of the data rows.
    inline constexpr const char* kChoice = "[WICHTUNG]";
    // What the evaluation made of it: the weighting applied, the refusal,
    // then the selection rows "code;Σ|RE|;adjusted R²;pattern" ("code;-" when
    // it cannot be used), the proposal marked by a line of its own.
    inline constexpr const char* kResults = "[WICHTERG]";
    namespace results {
        inline constexpr int kApplied = 0;
        inline constexpr int kRefusal = 1;
        inline constexpr int kProposal = 2;
        inline constexpr int kFirstRow = 3;
    }
    // Coded reals: the unweighted limits beside the weighted ones, the
    // weights at the weighted limits, and what the weights rest on.
    inline constexpr const char* kNumbers = "[WICHTNUM]";
    namespace num {
        inline constexpr int kYk = 0; // unweighted: yk, xNG, xEG, xBG follow
        inline constexpr int kXNG = 1;
        inline constexpr int kXEG = 2;
        inline constexpr int kXBG = 3;
        inline constexpr int kWNG = 4; // weights at xNG, xEG, xBG
        inline constexpr int kWEG = 5;
        inline constexpr int kWBG = 6;
        inline constexpr int kOutside = 7; // 1: a weight taken at the nearest end of the range
        inline constexpr int kReplaced = 8; // standards at x = 0 or y <= 0
        inline constexpr int kS0 = 9; // 1/s²: s = s0 + s1 x
        inline constexpr int kS1 = 10;
        // the weight function for a content (a derived file has no standards):
        inline constexpr int kLo = 11; // x or y range of the weights
        inline constexpr int kHi = 12;
        inline constexpr int kMeanRaw = 13;
        inline constexpr int kSFloor = 14;
        inline constexpr int kCount = 15;
    }
}

struct TCalibrationWeighting {
    TWeighting kind = TWeighting::None;
    bool stored = false; // the file has the section (also "none")
    std::vector<double> column; // the weights of "column"
};

TCalibrationWeighting ReadCalibrationWeighting(const TSectionFile& list);
// The choice into the file; a calibration that had none and gets none keeps
// no section.
void WriteCalibrationWeighting(TSectionFile& list, const TCalibrationWeighting& weighting);

// The weighted evaluation beside the unweighted one.
struct TWeightedCalibration {
    TWeighting applied = TWeighting::None;
    std::string refusal; // why the chosen weighting could not be used
    TWeightModel model;
    TWeightedLimits limits;
    std::array<double, 4> unweighted {}; // yk, xNG, xEG, xBG (-1: none) of DIN 32645
    TWeightSelection selection;
};

// The weighted fits, the weight model, the weighted limits and the weight
// selection of the standards; the fits stay as they were when the weighting
// is none or refused.
struct TWeightedFits {
    TFitResult<LinearFit> linear;
    TFitResult<QuadraticFit> quadratic;
};
TWeightedCalibration WeighCalibration(std::span<const double> x, std::span<const double> y,
    const TCalibrationWeighting& weighting, const TLimitParams& params, TWeightedFits& fits);

void WriteWeightedSections(TSectionFile& list, const TWeightedCalibration& w);

// The weight model of an evaluated calibration, for a prediction: the
// standards as evaluated and the stored line.
struct TStoredWeighting {
    TWeighting applied = TWeighting::None;
    bool present = false; // the file has a weighting section
    std::string refusal;
    std::string proposal; // code
    std::vector<TWeightSelectionRow> rows;
    std::array<double, kal::weighting::num::kCount> numbers {};
};
TStoredWeighting ReadStoredWeighting(const TSectionFile& list);
// The weight of any content from what the evaluation stored (the line a + b x
// of the weighted fit for 1/y): for a file derived from the calibration. The
// weights per point ("column") give the mean weight 1 there.
TWeightModel StoredWeightModel(const TStoredWeighting& stored, double a, double b);

}
