/*
 * Reads an evaluated calibration file into TCalibrationStored without recomputing anything. The
 * head supplies the typed parameters and the texts built from them, and [RESULTS] and [RESNUM]
 * supply the results and numbers. [OUTLIERS] supplies one mark line per function. [DATANUM] holds
 * fixed-stride records of x, y and both residuals, read in order as the evaluated points. The
 * [DATA] cells define the listed points, and the k-th listed point borrows the k-th record. The
 * member functions turn those stored values into page texts, limit verdicts and the fit records
 * the intervals need.
 */
#include "procedures/calibration/calibration_stored.h"

#include "base/bounds.h"
#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/value_text.h"
#include "output/evaluation_context.h"
#include "stats/data_scale.h"

#include <cmath>

namespace zam {

namespace {
    std::string Line(const TSectionFile& list, const char* section, int j)
    {
        return list.GetLine(list.FindSection(section).index, j);
    }
}

std::string TCalibrationStored::V(int i) const { return ValueTextWithSplit(R(i)); }

int TCalibrationStored::Dy() const { return StoredDecimals(Num(kal::resnum::kDy)); }

std::string TCalibrationStored::PageTitle() const
{
    return showSecondDegree ? "Kalibrierfunktionen/Anpassungstest" : "Kalibrierfunktion";
}

std::string TCalibrationStored::MandelCritical() const
{
    // With 10 points and p3 typed as 99, this gives F(1,7,99%).
    return "F(1," + std::to_string(static_cast<int>(points.size()) - 3) + "," + p3Line + "%)";
}

TStoredLimits TCalibrationStored::Limits(int degree) const
{
    TStoredLimits l;
    // Degree 1 always passes because digit is never negative, while degree 2 needs a digit of at
    // least 1.
    if (digit < degree - 1) {
        l.usable = false;
        return l;
    }
    kal::TFunctionLines f = kal::FunctionLines(degree);
    l.xp = R(f.xp);
    l.yp = R(f.yp);
    l.yk = R(f.yk);
    l.xNG = R(f.xNG);
    l.xEG = R(f.xEG);
    l.xBG = R(f.xBG);
    double xp = Num(f.xpValue);
    // The verdict compares the numeric xp with xmin. With xmin 2, xp 2.5 is not secured, xp 0.8 is
    // preliminary and xp 1.5 keeps None.
    if (xp >= XMin())
        l.verdict = TStoredLimits::TVerdict::NotSecured;
    else if (xp < XMin() / 2)
        l.verdict = TStoredLimits::TVerdict::Preliminary;
    return l;
}

namespace {
    // The units of the evaluated points for the zero thresholds of the
    // intervals.
    template <typename Fit> void SetScales(Fit& f, const std::vector<TCalibrationStored::TNumbers>& points)
    {
        std::vector<double> x, y;
        for (const auto& p : points) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        // The scales come from the evaluated [DATANUM] points, not from the data cells.
        f.xScale = DataScale(x);
        f.yScale = DataScale(y);
    }
}

LinearFit TCalibrationStored::LinearRecord() const
{
    namespace rn = kal::resnum;
    LinearFit f;
    SetScales(f, evaluated);
    f.n = Num(rn::kN);
    f.xMean = Num(rn::kXMean);
    f.Qxx = Num(rn::kLinQxx);
    f.sy = Num(rn::kLinSy);
    f.sx0 = Num(rn::kLinSx0);
    f.a = Num(rn::kLinA);
    f.b = Num(rn::kLinB);
    return f;
}

QuadraticFit TCalibrationStored::QuadraticRecord() const
{
    namespace rn = kal::resnum;
    QuadraticFit f;
    SetScales(f, evaluated);
    f.n = Num(rn::kN);
    f.xMean = std::fabs(Num(rn::kXMean));
    f.Qxx = Num(rn::kQuadQxx);
    f.Qx3 = Num(rn::kQuadQx3);
    f.Qx4 = Num(rn::kQuadQx4);
    f.Sx2 = Num(rn::kQuadSx2);
    f.sy = Num(rn::kQuadSy);
    f.a = Num(rn::kQuadA);
    f.b = Num(rn::kQuadB);
    f.c = Num(rn::kQuadC);
    return f;
}

TCalibrationStored ReadStoredCalibration(
    const TSectionFile& list, const std::string& fileName, const TEvaluationContext& context)
{
    TCalibrationStored r;
    // Assigning through the base reference fills only the TStoredHead part of r.
    static_cast<TStoredHead&>(r) = ReadStoredHead(list, fileName);
    int h = list.FindSection("[HEAD]").index;
    r.pLine = list.GetLine(h, kal::head::kP);
    r.kLine = list.GetLine(h, kal::head::kK);
    r.mLine = list.GetLine(h, kal::head::kM);
    r.p2Line = list.GetLine(h, kal::head::kP2);
    r.p3Line = list.GetLine(h, kal::head::kP3);
    r.PText = "(p=" + r.pLine + "%)";
    r.KText = "%, k=" + r.kLine + "): ";
    r.P2Text = "p=" + r.p2Line + "%";
    r.MText = "m=" + r.mLine;
    TParsedNumber k = list.GetNumber(h, kal::head::kK);
    // k is clamped into 2..500, and an unreadable k counts as 0 before the clamp. A k of 4 gives L
    // 25.
    r.L = 100 / ClampReal(500, 2, k.Valid() ? k.value : 0);
    r.showSecondDegree = !context.linearOnly;

    r.ReadResults(list, kal::results::kCount, kal::resnum::kCount);
    r.decision = r.results[kal::results::kDecision];
    char first = r.decision.empty() ? ' ' : r.decision[0];
    // A decision that does not start with a digit gives digit 0.
    r.digit = first >= '0' && first <= '9' ? first - '0' : 0;
    r.linMarks = Line(list, "[OUTLIERS]", 0);
    r.quadMarks = Line(list, "[OUTLIERS]", 1);

    namespace dn = kal::datanum;
    int d = list.FindSection("[DATANUM]").index;
    // Integer division drops a trailing partial record.
    int count = list.LineCount(d) / dn::kStride;
    for (int i = 0; i < count; ++i) {
        int at = dn::kStride * i;
        r.evaluated.push_back({ list.GetCodedReal(d, at + dn::kX), list.GetCodedReal(d, at + dn::kY),
            list.GetCodedReal(d, at + dn::kLinRes), list.GetCodedReal(d, at + dn::kQuadRes) });
    }

    // Points in the order of the data cells; a new data row starts a point.
    TSectionRef data = list.FindSection("[DATA]");
    int currentRow = -1;
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = list.GetCell(data.index, j);
        // Only cells of column 1 (x text) and column 2 (y text) form points.
        if (c.col != 1 && c.col != 2)
            continue;
        // An x cell always starts a new point. A y cell joins the current point only when it is on
        // the same row, so a y with no x on its row starts its own point.
        if (c.col == 1 || c.row != currentRow) {
            r.points.emplace_back();
            currentRow = c.row;
        }
        auto& pt = r.points.back();
        auto kk = static_cast<int>(r.points.size());
        if (c.col == 1) {
            pt.xText = c.text;
        } else {
            // The k-th listed point takes the k-th [DATANUM] record, so the cells and the records
            // must be in the same order.
            int at = dn::kStride * (kk - 1);
            pt.yText = c.text;
            pt.y = list.GetCodedReal(d, at + dn::kY);
            pt.linRes = list.GetCodedReal(d, at + dn::kLinRes);
            pt.quadRes = list.GetCodedReal(d, at + dn::kQuadRes);
        }
        auto at = static_cast<std::size_t>(kk - 1);
        // A point is an outlier when its position in the mark line holds '1'. A mark line shorter
        // than that position leaves the point unmarked.
        pt.linOutlier = at < r.linMarks.size() && r.linMarks[at] == '1';
        pt.quadOutlier = at < r.quadMarks.size() && r.quadMarks[at] == '1';
    }
    return r;
}

}
