/*
 * Answers EWMA and CUSUM quantity names for a validation case by matching the name against two
 * patterns, rereading the chart's stored drift settings and results, and returning either one
 * field of one point or the list of points with an alarm. DriftQuantity returns nullopt when the
 * name has neither form, so a caller can go on to other forms. Once a form matches, it always
 * returns a TObtained: either found, or missing with a German reason. Point numbers in names and
 * in result texts count from 1, while the stored vectors count from 0.
 */
#include "validation/validation_drift.h"

#include "charts/chart_drift.h"

#include <cmath>
#include <regex>

namespace zam {

namespace {
    TObtained Number(double value)
    {
        // A NaN or infinite value is reported as missing with a reason instead of as a number
        // text, so it never reaches a comparison as a found value.
        if (!std::isfinite(value))
            return TObtained::Missing("keine Zahl");
        TObtained o;
        o.found = true;
        o.value = value;
        o.text = std::to_string(value);
        return o;
    }

    TObtained Text(std::string text)
    {
        TObtained o;
        o.found = true;
        o.text = std::move(text);
        return o;
    }

    TObtained Alarms(const TChartDrift& d, bool ewma)
    {
        std::size_t count = ewma ? d.ewma.size() : d.cusum.size();
        std::string text;
        // Alarmed points are listed by running number from 1: alarms at indices 0 and 3 give "1
        // 4". With no alarm the result is still found, with an empty text and no value.
        for (std::size_t k = 0; k < count; ++k)
            if (ewma ? d.ewma[k].alarm : d.cusum[k].Alarm())
                text += (text.empty() ? "" : " ") + std::to_string(k + 1);
        return Text(text);
    }

    TObtained EwmaField(const TEwmaPoint& e, const std::string& field)
    {
        if (field == "z")
            return Number(e.z);
        if (field == "lower")
            return Number(e.lower);
        if (field == "upper")
            return Number(e.upper);
        return TObtained::Missing("unbekanntes Feld");
    }

    TObtained CusumField(const TCusumPoint& c, const std::string& field)
    {
        if (field == "upper")
            return Number(c.upper);
        if (field == "lower")
            return Number(c.lower);
        if (field == "nupper")
            return Number(c.nUpper);
        if (field == "nlower")
            return Number(c.nLower);
        // shiftstart and newmean only have a meaning on a point with an alarm, so elsewhere they
        // are missing. Unknown field names fall through to the last return whether or not there is
        // an alarm.
        if (!c.Alarm() && (field == "shiftstart" || field == "newmean"))
            return TObtained::Missing("kein Alarm bei diesem Wert");
        // shiftStart is stored 0-based and is reported 1-based, like the point numbers in the
        // names.
        if (field == "shiftstart")
            return Number(c.shiftStart + 1);
        if (field == "newmean")
            return Number(c.newMean);
        return TObtained::Missing("unbekanntes Feld");
    }
}

std::optional<TObtained> DriftQuantity(const TEvaluatedCase& f, const std::string& q)
{
    // all matches a whole name such as "CUSUM.alarms"; one matches e.g. "EWMA.D12.z" with groups
    // "EWMA", "12" and "z".
    static const std::regex all(R"((EWMA|CUSUM)\.alarms)");
    static const std::regex one(R"((EWMA|CUSUM)\.D(\d+)\.(\w+))");
    std::smatch m;
    // The alarms form is tried first; m then holds the groups of whichever pattern matched, and
    // group 1 is the method in both.
    bool whole = std::regex_match(q, m, all);
    if (!whole && !std::regex_match(q, m, one))
        return std::nullopt;
    // The chart check comes after the form match, so a drift-shaped name on a file that is not a
    // chart gives a found-nothing result, not nullopt.
    if (!f.chart)
        return TObtained::Missing("keine Kontrollkarte");
    TChartDrift d = StoredChartDrift(ReadChartModel(f.list, f.path, f.chartKind, TChartReading::ChartAlone));
    bool ewma = m[1].str() == "EWMA";
    if (ewma ? !d.choice.ewmaOn : !d.choice.cusumOn)
        return TObtained::Missing(ewma ? "EWMA nicht gewählt" : "CUSUM nicht gewählt");
    if (whole)
        return Alarms(d, ewma);
    // A digit group too large for unsigned long comes back from strtoul as ULONG_MAX and fails the
    // range check below.
    std::size_t k = std::strtoul(m[2].str().c_str(), nullptr, 10);
    std::size_t count = ewma ? d.ewma.size() : d.cusum.size();
    // D0 is rejected; Dk maps to index k - 1, so D1 is the first stored point.
    if (k < 1 || k > count)
        return TObtained::Missing("kein solcher Wert");
    return ewma ? EwmaField(d.ewma[k - 1], m[3].str()) : CusumField(d.cusum[k - 1], m[3].str());
}

}
