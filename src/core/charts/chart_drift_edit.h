#pragma once

#include "charts/chart_arl.h"
#include "charts/chart_drift_choice.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// The EWMA and CUSUM part of the chart parameters: the fields as typed, the
// average run lengths of what is typed (in control and at the shifts of
// kArlShifts), L or h solved for a wanted in-control run length.
class TDriftChoiceModel {
public:
    // From the chart's stored choice; `kind` fixes the sides, `byHand` offers
    // target and s.
    void Load(const TDriftChoice& stored, int kind, bool byHand);

    bool ewmaOn = false;
    std::string lambda, L;
    bool asymptotic = false, ewmaFastStart = false;
    bool cusumOn = false;
    std::string k, h;
    bool headStart = false;
    bool restartAfterAlarm = false;
    std::string target, sigma; // limits by hand only; empty: from the limits

    TDriftSides Sides() const { return sides_; }
    bool OffersTargetAndSigma() const { return byHand_; }
    // Why a range or blank value chart has the upper side only; empty for the others.
    std::string SidesNote() const;

    // One row of run lengths per statistic as the dialog shows them ("ARL"
    // and the six figures), or the reason there are none ("Lambda muss ...").
    struct TArlRow {
        std::string caption;
        std::array<std::string, kArlShifts.size()> figures;
        std::string problem;
    };
    TArlRow EwmaRow() const;
    TArlRow CusumRow() const;
    // The column heads: "0", "0,5 s", ... .
    static std::array<std::string, kArlShifts.size()> ShiftHeads();

    // Asks for the wanted in-control run length and sets L (or h) so that the
    // statistic reaches it; false when cancelled or when it cannot (with the message).
    bool SolveEwmaL();
    bool SolveCusumH();

    // The choice to store; nothing (with the message) when a field of a
    // statistic switched on is not allowed.
    std::optional<TDriftChoice> Take() const;

private:
    std::optional<TEwmaParams> Ewma(std::string* problem) const;
    std::optional<TCusumParams> Cusum(std::string* problem) const;
    std::optional<double> AskWantedArl() const;

    TDriftSides sides_ = TDriftSides::Both;
    bool byHand_ = false;
    TDriftChoice stored_;
};

// "EWMA Lambda = 0,1, L = 2,7; CUSUM k = 0,5, h = 5" or "keine": the choice as the protocol names it.
std::string DriftChoiceProtocolText(const TDriftChoice& c);

}
