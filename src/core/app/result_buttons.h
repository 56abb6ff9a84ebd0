#pragma once

#include <cstdint>
#include <initializer_list>

namespace zam {

// The tool buttons a result can ask for beside print, form feed, save and
// export.
enum class TResultButton : std::uint8_t {
    Graph, // PltBtn: draw the graphic of the result
    EditGraphic, // EdiBtn
    Switch, // UBtn: between the table and the graphic
    Correction, // CorrBtn
    ChartStatus, // ChStatBtn
    ClosePrePeriod, // VlEBtn
    CheckLimits, // ChLBtn
    ChoosePeriod, // ChPBtn
    PreviousPeriod, // PerVBtn
    NextPeriod, // PerZBtn
};
inline constexpr int kResultButtonCount = 10;

// What the correction button corrects: the procedure's entry or the chart.
enum class TCorrection : std::uint8_t { Procedure, Chart };

// The buttons of a result, with the two facts that are more than on or off.
class TResultButtons {
public:
    constexpr TResultButtons() = default;
    constexpr TResultButtons(std::initializer_list<TResultButton> shown)
    {
        for (TResultButton b : shown)
            Set(b);
    }

    constexpr bool Has(TResultButton b) const { return (bits_ & Bit(b)) != 0; }
    constexpr TResultButtons& Set(TResultButton b, bool on = true)
    {
        bits_ = on ? bits_ | Bit(b) : bits_ & ~Bit(b);
        return *this;
    }
    // The same set with b on or off, for a result's one line.
    constexpr TResultButtons With(TResultButton b, bool on = true) const
    {
        TResultButtons r = *this;
        r.Set(b, on);
        return r;
    }
    constexpr int Count() const
    {
        int n = 0;
        for (unsigned bits = bits_; bits != 0; bits &= bits - 1)
            ++n;
        return n;
    }
    constexpr bool operator==(const TResultButtons&) const = default;

    // Only read when the correction button is shown.
    TCorrection correction = TCorrection::Procedure;
    // false: the graphics window of the result offers no graph button (a
    // chart and the chart report).
    bool graphOnGraphic = true;

private:
    static constexpr unsigned Bit(TResultButton b) { return 1U << static_cast<unsigned>(b); }
    unsigned bits_ = 0;
};

}
