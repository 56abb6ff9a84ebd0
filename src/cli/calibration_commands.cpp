/*
 * Implements two calibration subcommands. NewCommand builds a .klb calibration from a CSV table
 * and prints its evaluation. PredictCommand turns signals into contents using an existing
 * calibration. NewCommand validates arguments and weighting before StartHome, refuses an existing
 * target, reads the table, fills the entry's head slots and grid, saves it, releases the lock, and
 * then runs RecomputeFile on the saved file. PredictCommand parses every option and signal before
 * loading anything, calls PredictFromCalibration, and prints one row or JSON object per signal.
 */
#include "cli/calibration_commands.h"

#include "base/atomic_file.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "cli/page_print.h"
#include "platform/cp1252.h"
#include "procedures/calibration/calibration_csv.h"
#include "procedures/calibration/calibration_entry.h"
#include "procedures/calibration/calibration_predict.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_kind.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace zam {

namespace {
    // The weightings a calibration may be made with from the command line.
    std::optional<TWeighting> ChosenWeighting(const std::string& code)
    {
        std::optional<TWeighting> w = WeightingOfCode(code);
        // A code that parses but is not among kChoosableWeightings is refused exactly like an
        // unknown code.
        if (w && std::ranges::find(kChoosableWeightings, *w) != std::end(kChoosableWeightings))
            return w;
        return std::nullopt;
    }

    std::string NameOf(const std::string& name, const std::optional<std::string>& unit)
    {
        return NameWithUnit(name, unit.value_or(""));
    }

    bool ReadTable(TCliContext& c, const std::string& file, TCalibrationTable& table)
    {
        std::string bytes;
        if (!ReadFileBytes(file, bytes)) {
            // The message separates a file that exists but cannot be read from one that does not
            // exist.
            Say(c.err, FileExists(file) ? "Datei nicht lesbar: " + file : "Datei nicht gefunden: " + file);
            return false;
        }
        std::string error;
        // The CSV bytes are taken as UTF-8 and converted to CP1252 before parsing, matching the
        // encoding the entry stores.
        if (!ParseCalibrationTable(Utf8ToCp1252(bytes), table, error)) {
            Say(c.err, file + ": " + error);
            return false;
        }
        return true;
    }
}

int NewCommand(TCliContext& c)
{
    if (c.args.size() != 2 || c.args[0] != "calibration")
        return Usage(c.err, "new erwartet \"calibration\" und eine Datei (.klb).");
    const std::string& file = c.args[1];
    std::optional<std::string> csv = c.Option("--csv");
    if (!csv)
        return Usage(c.err, "new calibration braucht --csv DATEN.");
    // The check runs on the lower-cased file name, so "a.KLB" is accepted.
    if (!LowerCase(FileNamePart(file)).ends_with(".klb"))
        return Usage(c.err, "Die Kalibrierung muss auf .klb enden.");
    // Without --weighting the calibration is unweighted.
    std::optional<TWeighting> weighting = TWeighting::None;
    if (auto code = c.Option("--weighting")) {
        weighting = ChosenWeighting(*code);
        if (!weighting)
            return Usage(
                c.err, "--weighting erwartet none, 1/x, 1/x2, 1/y, 1/y2, 1/s2 oder column: " + *code);
    }
    if (!StartHome(c))
        return kExitFileMissing;
    // An existing file or folder of that name is left untouched, and nothing is written.
    if (FileExists(file) || IsDirectory(file)) {
        Say(c.err, "Datei besteht schon: " + file + "; sie bleibt unverändert.");
        return kExitFailed;
    }
    TCalibrationTable table;
    if (!ReadTable(c, *csv, table))
        return kExitFileMissing;
    // Column weighting takes its weights from a third CSV column, so a two-column table is refused
    // here.
    if (*weighting == TWeighting::Column && table.w.empty()) {
        Say(c.err, *csv + ": Wichtung column braucht eine dritte Spalte mit dem Gewicht jedes Punkts.");
        return kExitFailed;
    }
    TCalibrationEntry entry;
    entry.Open("");
    entry.weighting.kind = *weighting;
    // stored records only whether --weighting was given, so an explicit "--weighting none" is
    // marked stored while the default is not.
    entry.weighting.stored = c.Has("--weighting");
    if (*weighting == TWeighting::Column)
        entry.weighting.column = table.w;
    // WeightsOf is asked for a refusal before the entry is filled or saved, so weights it rejects
    // leave no file behind.
    if (std::string refusal = WeightsOf(*weighting, table.x, table.y, table.w).refusal; !refusal.empty()) {
        Say(c.err, refusal);
        return kExitFailed;
    }
    // Head slots 1 to 4 hold title, method, x name and y name; the default title is "Kalibrierung
    // " followed by the file name.
    entry.headSlots[1] = c.Option("--title").value_or("Kalibrierung " + FileNamePart(file));
    entry.headSlots[2] = c.Option("--method").value_or("");
    entry.headSlots[3] = NameOf(table.xName, c.Option("--unit-x"));
    entry.headSlots[4] = NameOf(table.yName, c.Option("--unit-y"));
    // Column 1 receives x and column 2 receives y, in rows starting at 1, using the original cell
    // texts rather than the parsed numbers.
    for (std::size_t i = 0; i < table.x.size(); ++i) {
        entry.grid.SetCell(1, static_cast<int>(i) + 1, table.xText[i]);
        entry.grid.SetCell(2, static_cast<int>(i) + 1, table.yText[i]);
    }
    // When the head does not fit or the save fails, the command fails without a message of its
    // own.
    if (!entry.HeadFits() || !entry.Save(file))
        return kExitFailed;
    // The lock taken by Save is released before RecomputeFile works on the saved file by name.
    entry.ReleaseLock();
    TRecomputed result = RecomputeFile(file, ProcedureKindOfFile(file), false, ProgramEvaluationContext());
    if (result.status != TRecompute::Done)
        return kExitFailed;
    PrintPages(result.output.pages, c.out);
    return kExitOk;
}

namespace {
    // Commas become points, so "2,5" reads as 2.5. Blank text is refused. Any finite value passes,
    // and callers apply their own range checks.
    std::optional<double> PositiveNumber(std::string text)
    {
        std::ranges::replace(text, ',', '.');
        TParsedNumber p = ParseNumber(text);
        if (!p.Valid() || Trim(text).empty() || !std::isfinite(p.value))
            return std::nullopt;
        return p.value;
    }

    void PrintText(std::ostream& out, const TPredictOutcome& outcome)
    {
        out << "Signal;Gehalt;Standardfehler;VB unten;VB oben;Gewicht\n";
        for (const TWeightedPrediction& p : outcome.predictions) {
            if (!p.computable) {
                // A signal that cannot be computed prints only its signal and a note, with no
                // further fields.
                out << FormatAuto(p.signal) << ";" << Cp1252ToUtf8("Nicht berechenbar") << "\n";
                continue;
            }
            out << FormatAuto(p.signal) << ";" << FormatSmall(p.content) << ";"
                << FormatSmall(p.standardError) << ";" << FormatSmall(p.ciLower) << ";"
                << FormatSmall(p.ciUpper) << ";" << FormatSmall(p.weight) << "\n";
        }
    }

    void PrintJson(std::ostream& out, const TPredictOutcome& outcome)
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const TWeightedPrediction& p : outcome.predictions) {
            nlohmann::ordered_json j;
            j["signal"] = p.signal;
            if (p.computable) {
                j["content"] = p.content;
                j["standard_error"] = p.standardError;
                j["ci_lower"] = p.ciLower;
                j["ci_upper"] = p.ciUpper;
                j["weight"] = p.weight;
            } else {
                // Uncomputable signals still carry every key, set to null, so each object has the
                // same shape.
                for (const char* name : { "content", "standard_error", "ci_lower", "ci_upper", "weight" })
                    j[name] = nullptr;
            }
            list.push_back(j);
        }
        out << list.dump(1) << "\n";
    }
}

int PredictCommand(TCliContext& c)
{
    if (c.args.size() < 2)
        return Usage(c.err, "predict erwartet eine Kalibrierung und mindestens ein Signal.");
    const std::string& file = c.args[0];
    // The file is checked by name before any option is parsed or the home is started.
    if (ProcedureKindOfFile(file) != 1)
        return Usage(c.err, "predict erwartet eine Kalibrierung (.klb): " + file);
    TPredictRequest request;
    if (auto m = c.Option("--replicates")) {
        auto value = PositiveNumber(*m);
        // The count must be a whole number from 1 to 1000: "3" passes, while "2.5" and "0" are
        // refused.
        if (!value || *value < 1 || *value > 1000 || *value != std::floor(*value))
            return Usage(c.err, "--replicates erwartet eine ganze Zahl von 1 bis 1000: " + *m);
        request.m = *value;
    }
    if (auto w = c.Option("--weight")) {
        auto value = PositiveNumber(*w);
        // The weight must be strictly positive; zero is refused.
        if (!value || !(*value > 0))
            return Usage(c.err, "--weight erwartet eine Zahl über 0: " + *w);
        request.weight = value;
    }
    std::vector<double> signals;
    // Every remaining argument must be a number; one bad signal aborts the command before the
    // calibration is loaded.
    for (std::size_t i = 1; i < c.args.size(); ++i) {
        auto value = PositiveNumber(c.args[i]);
        if (!value)
            return Usage(c.err, "Kein Signal: " + c.args[i]);
        signals.push_back(*value);
    }
    if (!StartHome(c))
        return kExitFileMissing;
    TSectionFile list;
    if (int rc = LoadDataFile(file, list, c.err); rc != kExitOk)
        return rc;
    TPredictOutcome outcome = PredictFromCalibration(list, file, signals, request);
    if (!outcome.error.empty()) {
        Say(c.err, outcome.error);
        return kExitFailed;
    }
    // The fit-test note goes to the error stream and does not change the contents, which stay
    // those of the linear function.
    if (outcome.secondDegreeBetter)
        Say(c.err,
            "Hinweis: Nach dem Anpassungstest ist die Kalibrierfunktion 2. Grades besser; die Gehalte sind "
            "die "
            "der linearen Funktion.");
    if (c.Has("--json"))
        PrintJson(c.out, outcome);
    else
        PrintText(c.out, outcome);
    return kExitOk;
}

}
