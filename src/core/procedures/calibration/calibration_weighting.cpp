/*
 * Stores and reads the weighting of a calibration and computes a weighted evaluation. The choice
 * section holds a weighting code followed by optional column weights. The results section holds
 * fixed header lines (applied, refusal, proposal) up to kFirstRow, then one line per selection
 * row. The numbers section holds the limits and model parameters at fixed indices.
 * WeighCalibration produces what WriteWeightedSections stores and ReadStoredWeighting reads back.
 * StoredWeightModel rebuilds a weight model from those numbers and a line.
 */
#include "procedures/calibration/calibration_weighting.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/procedure_head.h"

#include <charconv>
#include <cmath>

namespace zam {

namespace {
    namespace wr = kal::weighting::results;
    namespace wn = kal::weighting::num;

    // The shortest text that reads back as the same number.
    std::string Exact(double v)
    {
        // Without a format, to_chars writes the shortest text that reads back to the same value. A
        // non-finite value is written as 0.
        char text[40];
        auto end = std::to_chars(text, text + sizeof text, std::isfinite(v) ? v : 0.0).ptr;
        return { text, end };
    }

    std::string RowLine(const TWeightSelectionRow& row)
    {
        std::string code(WeightingCode(row.weighting));
        // A refused row keeps only its code and a dash. ParseRow reads that back as refused
        // because it has fewer than four fields.
        if (row.refused)
            return code + ";-";
        return code + ";" + Exact(row.sumAbsRelativeError) + ";" + Exact(row.adjustedR2) + ";" + row.pattern;
    }

    TWeightSelectionRow ParseRow(const std::string& line)
    {
        TWeightSelectionRow row;
        std::vector<std::string> parts = SplitFields(line, ';');
        if (parts.empty())
            return row;
        // An unknown code reads as None.
        row.weighting = WeightingOfCode(parts[0]).value_or(TWeighting::None);
        row.refused = parts.size() < 4;
        if (!row.refused) {
            row.sumAbsRelativeError = ParseReal(parts[1]);
            row.adjustedR2 = ParseReal(parts[2]);
            row.pattern = parts[3];
        }
        return row;
    }
}

TCalibrationWeighting ReadCalibrationWeighting(const TSectionFile& list)
{
    TCalibrationWeighting w;
    int s = list.FindSection(kal::weighting::kChoice).index;
    // A missing choice section leaves stored false and kind None. A present but empty section sets
    // only stored.
    if (s <= 0)
        return w;
    w.stored = true;
    const auto& lines = list.Lines(s);
    if (lines.empty())
        return w;
    w.kind = WeightingOfCode(Trim(lines[0])).value_or(TWeighting::None);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        TParsedNumber n = ParseNumber(lines[i]);
        // Unreadable weights become 0 so that later weights keep their positions.
        w.column.push_back(n.Valid() ? n.value : 0.0);
    }
    return w;
}

void WriteCalibrationWeighting(TSectionFile& list, const TCalibrationWeighting& weighting)
{
    int s = list.FindSection(kal::weighting::kChoice).index;
    // Nothing is written when no weighting is chosen, the file has no choice section and none was
    // read, so such files stay unchanged.
    if (weighting.kind == TWeighting::None && s <= 0 && !weighting.stored)
        return;
    std::vector<std::string> lines { std::string(WeightingCode(weighting.kind)) };
    // Column weights are written only for the Column kind, and other kinds keep just the code
    // line.
    if (weighting.kind == TWeighting::Column) {
        for (double v : weighting.column)
            lines.push_back(Exact(v));
    }
    WriteLineSection(list, kal::weighting::kChoice, lines);
}

void WriteWeightedSections(TSectionFile& list, const TWeightedCalibration& w)
{
    // The header lines before kFirstRow stay empty unless set. The proposal line is filled only
    // when proposal is a row index of 0 or more.
    std::vector<std::string> lines(wr::kFirstRow);
    lines[wr::kApplied] = WeightingCode(w.applied);
    lines[wr::kRefusal] = w.refusal;
    if (w.selection.proposal >= 0)
        lines[wr::kProposal]
            = WeightingCode(w.selection.rows[static_cast<std::size_t>(w.selection.proposal)].weighting);
    for (const TWeightSelectionRow& row : w.selection.rows)
        lines.push_back(RowLine(row));
    WriteLineSection(list, kal::weighting::kResults, lines);
    // Unset numbers stay 0, and the unweighted values are copied in starting at kYk.
    std::array<double, wn::kCount> numbers {};
    std::copy(w.unweighted.begin(), w.unweighted.end(), numbers.begin() + wn::kYk);
    numbers[wn::kWNG] = w.limits.wNG;
    numbers[wn::kWEG] = w.limits.wEG;
    numbers[wn::kWBG] = w.limits.wBG;
    numbers[wn::kOutside] = w.limits.outside ? 1 : 0;
    numbers[wn::kReplaced] = w.model.replaced;
    numbers[wn::kS0] = w.model.s0;
    numbers[wn::kS1] = w.model.s1;
    numbers[wn::kLo] = w.model.lo;
    numbers[wn::kHi] = w.model.hi;
    numbers[wn::kMeanRaw] = w.model.meanRaw;
    numbers[wn::kSFloor] = w.model.sFloor;
    WriteFiniteSection(list, kal::weighting::kNumbers, numbers);
}

TStoredWeighting ReadStoredWeighting(const TSectionFile& list)
{
    TStoredWeighting w;
    w.present = list.FindSection(kal::weighting::kChoice).index > 0;
    int r = list.FindSection(kal::weighting::kResults).index;
    // Results are read only when the choice section exists as well.
    if (!w.present || r <= 0)
        return w;
    const auto& lines = list.Lines(r);
    // Header lines missing from the section read as empty text.
    auto line = [&](int i) {
        return static_cast<std::size_t>(i) < lines.size() ? lines[static_cast<std::size_t>(i)]
                                                          : std::string();
    };
    w.applied = WeightingOfCode(Trim(line(wr::kApplied))).value_or(TWeighting::None);
    w.refusal = line(wr::kRefusal);
    w.proposal = Trim(line(wr::kProposal));
    for (std::size_t i = wr::kFirstRow; i < lines.size(); ++i)
        w.rows.push_back(ParseRow(lines[i]));
    int n = list.FindSection(kal::weighting::kNumbers).index;
    // At most kCount numbers are read, and no more than the section holds; the others keep their
    // defaults.
    for (int i = 0; n > 0 && i < wn::kCount && i < list.LineCount(n); ++i)
        w.numbers[static_cast<std::size_t>(i)] = list.GetCodedReal(n, i);
    return w;
}

TWeightedCalibration WeighCalibration(std::span<const double> x, std::span<const double> y,
    const TCalibrationWeighting& weighting, const TLimitParams& params, TWeightedFits& fits)
{
    TWeightedCalibration w;
    // The selection table is computed even when no weighting is chosen, so it can always be
    // stored.
    w.selection = SelectWeighting(x, y);
    if (weighting.kind == TWeighting::None)
        return w;
    w.model = WeightsOf(weighting.kind, x, y, weighting.column);
    // A refused model returns only the refusal, with applied still None and no weighted fits.
    if (w.model.Refused()) {
        w.refusal = w.model.refusal;
        return w;
    }
    w.applied = weighting.kind;
    fits.linear = FitWeightedLinear(x, y, w.model.w);
    fits.quadratic = FitWeightedQuadratic(x, y, w.model.w);
    // The line is set from the weighted linear fit before WeightedLimits, which uses the model
    // together with that fit.
    SetLine(w.model, fits.linear.fit.a, fits.linear.fit.b);
    w.limits = WeightedLimits(fits.linear.fit, w.model, params);
    return w;
}

TWeightModel StoredWeightModel(const TStoredWeighting& stored, double a, double b)
{
    TWeightModel m;
    // For the Column kind the default model is returned, without the stored numbers or the line.
    if (stored.applied == TWeighting::Column)
        return m;
    auto num = [&](int i) { return stored.numbers[static_cast<std::size_t>(i)]; };
    m.kind = stored.applied;
    m.s0 = num(wn::kS0);
    m.s1 = num(wn::kS1);
    m.lo = num(wn::kLo);
    m.hi = num(wn::kHi);
    m.meanRaw = num(wn::kMeanRaw);
    m.sFloor = num(wn::kSFloor);
    m.a = a;
    m.b = b;
    return m;
}

}
