/*
 * Turns a stored ".qmu" file into a JSON document with a head, the results and an empty verdicts
 * object. It reads the file once through ReadStoredQmu and takes every found value from the stored
 * result sections, so no chart is read again. A file not yet evaluated gives the full head with
 * null results. Window renders one chart window and is used both for the u(Rw) sources and for the
 * recovery chart.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

#include "charts/chart_kind.h"
#include "output/result_json.h"
#include "procedures/procedure_verdict.h"

#include <array>

namespace zam {

namespace {
    namespace rn = qmu::resnum;

    TJson Window(const TQmuStoredWindow& w)
    {
        return { { "file", JsonText(w.file) }, { "kind", JsonText(ChartKindName(w.chartKind)) },
            { "window", JsonText(w.label) }, { "first", w.first }, { "last", w.last },
            { "first_date", JsonText(w.firstDate) }, { "last_date", JsonText(w.lastDate) } };
    }
}

TJson QcUncertaintyJson(const TSectionFile& list, const std::string& fileName)
{
    TQmuStored s = ReadStoredQmu(list, fileName);
    const TStoredHead& h = s.head;
    TJson head = JsonHead(h.title, h.method, h.xLine, h.yLine);
    // An empty coverage text is reported as "2", the value an empty k stands for in the file
    // layout.
    head["k"] = JsonNumber(s.kText.empty() ? "2" : s.kText);
    head["concentration"] = JsonNumber(s.concentrationText);

    TJson results;
    // Not evaluated: "results" is null rather than an object, and "verdicts" is still an empty
    // object.
    if (!s.evaluated)
        return { { "head", head }, { "results", nullptr }, { "verdicts", TJson::object() } };
    results["relative"] = s.Relative();
    // Each entry pairs a JSON key with a [RESNUM] index; both index fields of every entry hold the
    // same index.
    static constexpr std::array<TJsonLine, 7> kLines { { { "u_rw", rn::kURw, rn::kURw },
        { "u_bias", rn::kUBias, rn::kUBias }, { "rms_bias", rn::kRmsBias, rn::kRmsBias },
        { "u_cref", rn::kUCref, rn::kUCref }, { "uc", rn::kUc, rn::kUc }, { "k", rn::kK, rn::kK },
        { "U", rn::kU, rn::kU } } };
    AddJsonQuantities(results, kLines, s.results, s.resnum);
    // Concentration and U_abs are added only when the file has them; [RESNUM] stores 0 for either
    // when there is none.
    if (s.HasConcentration())
        results["concentration"] = JsonQuantity(s.R(rn::kConcentration), s.Num(rn::kConcentration));
    if (s.HasAbsolute())
        results["U_abs"] = JsonQuantity(s.R(rn::kUAbs), s.Num(rn::kUAbs));

    TJson sources = TJson::array();
    for (const TQmuStoredSource& src : s.sources) {
        TJson o = { { "kind", JsonText(QmuSourceKindText(src.kind)) }, { "relative", src.relative },
            { "u", JsonReal(src.found.value) }, { "u_working", JsonReal(src.found.working) },
            { "share", JsonReal(s.Share(src.found.working)) } };
        // A typed source carries its source text; a chart source carries instead the window's n,
        // mean and window description.
        if (src.kind == qmu::source_kind::kTyped)
            o["text"] = JsonText(src.text);
        else {
            o["n"] = src.found.n;
            o["mean"] = JsonReal(src.found.mean);
            o["chart"] = Window(src.found);
        }
        sources.push_back(o);
    }
    results["sources"] = sources;

    TJson bias;
    // The bias block holds either the recovery window or the reference table, depending on which
    // bias source the file chose.
    if (s.recoveryBias) {
        bias["recovery_chart"] = Window(s.recovery);
        bias["n"] = s.recovery.n;
        bias["mean_recovery"] = JsonReal(s.recovery.mean);
        bias["spiking"] = JsonNumber(s.spikingText);
    } else {
        bias["relative"] = s.tableRelative;
        TJson rows = TJson::array();
        // u_reference is filled only for reference material rows, and sd and participants only for
        // proficiency-test rows; the other fields get an empty text passed to JsonNumber.
        for (const TQmuStoredReference& r : s.references)
            rows.push_back({ { "kind", r.proficiencyTest ? "proficiency_test" : "reference_material" },
                { "text", JsonText(r.text) }, { "measured", JsonNumber(r.measured) },
                { "reference", JsonNumber(r.reference) },
                { "u_reference", JsonNumber(r.proficiencyTest ? "" : r.uncertainty) },
                { "sd", JsonNumber(r.proficiencyTest ? r.sd : "") },
                { "participants", JsonNumber(r.proficiencyTest ? r.participants : "") },
                { "bias", JsonReal(r.bias) }, { "u_cref", JsonReal(r.uCref) } });
        bias["rows"] = rows;
    }
    results["bias"] = bias;
    return { { "head", head }, { "results", results }, { "verdicts", TJson::object() } };
}

std::string QcUncertaintyVerdictLine(const TJson& doc) { return ExpandedUncertaintyLine(doc); }

}
