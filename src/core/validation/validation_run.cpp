#include "validation/validation_run.h"

#include "app/quantile_setting.h"
#include "base/atomic_file.h"
#include "base/file_names.h"
#include "base/plain_section_text.h"
#include "base/section_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "platform/cp1252.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_kind.h"
#include "validation/quantile_agreement.h"
#include "validation/validation_quantity.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace zam {

namespace {
    namespace fs = std::filesystem;

    // The shortest text that reads back as the same double.
    std::string Shortest(double v)
    {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, v);
        return ec == std::errc() ? std::string(text, end) : std::string();
    }

    // exact: the evaluation used exact quantiles, and a value may differ from
    // the approximation's by its size
    void Compare(TCheckedValue& v, const TValidationExpect& e, const TObtained& got, bool exact)
    {
        if (!got.found) {
            v.problem = Cp1252ToUtf8(got.problem);
            return;
        }
        v.obtained = got.value && !e.isText ? Shortest(*got.value) : got.text;
        auto withinQuantiles = [&](bool agrees) {
            if (v.pass || !exact || !agrees)
                return;
            v.pass = true;
            v.agreement = kExactQuantileAgreement;
        };
        if (e.isText) {
            v.pass = got.text == e.text;
            withinQuantiles(TextAgreesWithinQuantiles(got.text, e.text));
            return;
        }
        if (!got.value) {
            v.problem = Cp1252ToUtf8("keine Zahl: ") + got.text;
            return;
        }
        v.digits = AgreeingDigits(*got.value, e.value);
        v.pass = Agrees(e, *got.value);
        withinQuantiles(AgreesWithinQuantiles(*got.value, e.value));
        if (!v.pass && e.known && *got.value == *e.known) {
            v.pass = true;
            v.knownDeviation = true;
            v.knownWhy = e.knownWhy;
        }
    }

    bool Pack(const std::string& plain, const std::string& file)
    {
        std::istringstream in(plain);
        TSectionFile list;
        return ReadPlainSections(in, list) && list.SaveFile(file, kOpenEdit);
    }

    // Packs the files beside it, packs, evaluates and reads back the case's
    // data file; an error text when one of the steps fails.
    std::string Evaluate(const TValidationCase& c, const std::string& folder, TEvaluatedCase& out)
    {
        for (const TValidationFile& f : c.beside)
            if (!Pack(f.plain, (fs::path(folder) / f.name).string()))
                return "Datei " + f.name + " nicht geschrieben";
        std::istringstream in(c.plain);
        TSectionFile list;
        if (!ReadPlainSections(in, list))
            return "Daten nicht lesbar";
        std::string file = (fs::path(folder) / c.file).string();
        if (!list.SaveFile(file, kOpenEdit))
            return "Datendatei nicht geschrieben";
        if (IsChartFile(c.file)) {
            TSectionFile chart;
            if (!chart.LoadFile(file, kOpenShared))
                return "Kontrollkarte nicht lesbar";
            RecomputeLimitsForState(chart, ChartKindOfFile(c.file));
            if (!chart.SaveFile(file, kOpenEdit))
                return "Kontrollkarte nicht gespeichert";
        } else if (ProcedureKindOfFile(c.file) == 0) {
            return "unbekannte Dateiart " + fs::path(c.file).extension().string();
        } else if (RecomputeFile(file, ProcedureKindOfFile(c.file), false, ProgramEvaluationContext()).status
            != TRecompute::Done) {
            return "Auswertung fehlgeschlagen";
        }
        if (!LoadEvaluatedCase(file, out))
            return "ausgewertete Datei nicht lesbar";
        return {};
    }

    std::string NewFolder(const std::string& under)
    {
        std::string pattern = (fs::path(under) / "fall-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        return mkdtemp(name.data()) == nullptr ? std::string() : std::string(name.data());
    }
}

bool TCaseOutcome::Passed() const
{
    return error.empty() && !values.empty()
        && std::all_of(values.begin(), values.end(), [](const TCheckedValue& v) { return v.pass; });
}

int TValidationRun::Passed() const
{
    return static_cast<int>(
        std::count_if(cases.begin(), cases.end(), [](const auto& c) { return c.Passed(); }));
}

int TValidationRun::KnownDeviations() const
{
    int n = 0;
    for (const auto& c : cases)
        n += static_cast<int>(std::count_if(
            c.values.begin(), c.values.end(), [](const TCheckedValue& v) { return v.knownDeviation; }));
    return n;
}

int TValidationRun::CheckedValues() const
{
    int n = 0;
    for (const auto& c : cases)
        n += static_cast<int>(c.values.size());
    return n;
}

std::string DigitsText(const TCheckedValue& v)
{
    if (!v.digits)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *v.digits);
    return text;
}

std::string AgreementText(const TValidationExpect& e)
{
    switch (e.agreement) {
    case TAgreement::kExact:
        return "exact";
    case TAgreement::kDigits:
        return "digits " + Shortest(e.tolerance);
    case TAgreement::kAbs:
        return "abs " + Shortest(e.tolerance);
    case TAgreement::kRel:
        return "rel " + Shortest(e.tolerance);
    }
    return {};
}

std::vector<std::string> ValidationCaseFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".case" && entry.is_regular_file(ec))
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TCaseOutcome RunValidationCase(const std::string& caseText, const std::string& workFolder)
{
    TCaseOutcome out;
    TValidationCase c;
    std::string error;
    if (!ParseValidationCase(caseText, c, error)) {
        out.error = Cp1252ToUtf8("Fall nicht lesbar: " + error);
        return out;
    }
    out.name = c.name;
    out.area = c.area;
    out.title = c.title;
    out.source = c.source;
    out.file = c.file;
    TEvaluatedCase evaluated;
    if (!c.file.empty()) {
        std::string folder = NewFolder(workFolder);
        if (folder.empty()) {
            out.error = Cp1252ToUtf8("kein Arbeitsordner in " + workFolder);
            return out;
        }
        out.error = Cp1252ToUtf8(Evaluate(c, folder, evaluated));
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (!out.error.empty())
            return out;
    }
    // function calls check the approximations themselves, whatever the choice
    bool exact = !c.file.empty() && LaboratoryQuantileMode() == TQuantileMode::kExact;
    for (const TValidationExpect& e : c.expects) {
        if (e.quantiles == (exact ? TExpectQuantiles::kApproximate : TExpectQuantiles::kExact))
            continue;
        TCheckedValue v;
        v.quantity = e.quantity;
        v.expected = e.text;
        v.agreement = e.agreementText.empty() ? AgreementText(e) : e.agreementText;
        Compare(v, e,
            c.file.empty() ? ObtainFunctionValue(e.quantity) : ObtainQuantity(evaluated, e.quantity), exact);
        for (const std::string& why : e.why)
            out.why.push_back(e.quantity + ": " + why);
        out.values.push_back(std::move(v));
    }
    return out;
}

TValidationRun RunValidation(const std::string& folder, const std::string& workFolder,
    const std::function<void(int, int, const std::string&)>& progress)
{
    TValidationRun run;
    std::vector<std::string> files = ValidationCaseFiles(folder);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (progress)
            progress(static_cast<int>(i), static_cast<int>(files.size()), fs::path(files[i]).stem().string());
        std::string text;
        ReadFileBytes(files[i], text);
        run.cases.push_back(RunValidationCase(text, workFolder));
        if (run.cases.back().name.empty())
            run.cases.back().name = fs::path(files[i]).stem().string();
    }
    if (progress)
        progress(static_cast<int>(files.size()), static_cast<int>(files.size()), {});
    return run;
}

}
