/*
 * Runs the validation kit. Every reference case is evaluated in a temporary work folder with an
 * empty start directory, and each checked value is compared with its expected value. The results
 * are printed per case with a summary line, and can also be written as a Windows-1252 CSV file and
 * as a PDF report that includes the installation check. The report head and the installation check
 * are read from the laboratory's start directory before the run switches to the work folder, so
 * this order must be kept.
 */
#include "cli/validate_command.h"

#include "app/base_data.h"
#include "app/install_layout.h"
#include "app/laboratory_name.h"
#include "app/quantile_setting.h"
#include "app/start_directory.h"
#include "base/atomic_file.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/text_utils.h"
#include "cli/cli_context.h"
#include "output/csv_text.h"
#include "paint/paged_printer.h"
#include "platform/cp1252.h"
#include "validation/installation_check.h"
#include "validation/validation_report.h"
#include "validation/validation_run.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace zam {

namespace {
    namespace fs = std::filesystem;

    // The program's texts are Windows-1252, the case texts UTF-8.
    std::string U(const std::string& text) { return Cp1252ToUtf8(text); }

    // A known deviation takes precedence, so such a value is never listed as failed, whatever pass
    // says.
    std::string Verdict(const TCheckedValue& v)
    {
        return v.knownDeviation ? "bekannte Abweichung (bewertet)" : v.pass ? "bestanden" : "NICHT bestanden";
    }

    void PrintCase(std::ostream& out, const TCaseOutcome& c)
    {
        out << "Fall " << c.name << " (" << c.area << "): " << c.title << '\n';
        // A case with an error prints only that line; its values are not listed.
        if (!c.error.empty()) {
            out << "  " << c.error << " - NICHT bestanden\n";
            return;
        }
        for (const TCheckedValue& v : c.values) {
            // A problem text in parentheses replaces the obtained value; the digits column shows
            // "-" when v.digits is zero.
            out << "  " << v.quantity << ": erwartet " << v.expected << ", erhalten "
                << (v.problem.empty() ? v.obtained : "(" + v.problem + ")") << ", Stellen "
                << (v.digits ? DigitsText(v) : "-") << ", verlangt " << v.agreement << " - " << U(Verdict(v))
                << '\n';
            if (v.knownDeviation)
                out << "    " << v.knownWhy << '\n';
        }
    }

    std::string CsvText(const TValidationRun& run, char separator)
    {
        // Numeric columns go through CsvField, while text columns are always quoted with QuoteCsv.
        auto field = [&](const std::string& text, bool number) {
            return number ? CsvField(text, separator, false) : QuoteCsv(text);
        };
        std::string csv = U("Fall;Datei;Größe;Erwartet;Erhalten;Stellen;Toleranz;Ergebnis\n");
        // The header is built with ';' and rewritten for another separator, so ',' gives
        // "Fall,Datei,...".
        if (separator != ';')
            for (char& ch : csv)
                if (ch == ';')
                    ch = separator;
        for (const TCaseOutcome& c : run.cases) {
            auto row
                = [&](const std::string& quantity, const std::string& expected, const std::string& obtained,
                      const std::string& digits, const std::string& agreement, const std::string& verdict) {
                      csv += field(c.name, false) + separator + field(c.file, false) + separator
                          + field(quantity, false) + separator + field(expected, true) + separator
                          + field(obtained, true) + separator + field(digits, true) + separator
                          + field(agreement, false) + separator + field(verdict, false) + "\n";
                  };
            // A case with an error gets one row with an empty quantity and the error in the
            // obtained column, followed by any value rows it has.
            if (!c.error.empty())
                row("", "", c.error, "", "", "NICHT bestanden");
            for (const TCheckedValue& v : c.values)
                row(v.quantity, v.expected, v.problem.empty() ? v.obtained : v.problem, DigitsText(v),
                    v.agreement, U(Verdict(v)));
        }
        return csv;
    }

    // A folder of its own for the run: the cases' data files and an empty
    // start directory, so that no laboratory's presets change a result.
    std::string WorkFolder()
    {
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder; the char vector
        // gives it the writable, null-terminated buffer it needs.
        std::string pattern = (fs::temp_directory_path() / "zam-validate-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // If the folder cannot be created, the empty text is returned.
        return mkdtemp(name.data()) == nullptr ? std::string() : std::string(name.data());
    }
}

int ValidateCommand(TCliContext& c)
{
    // All option checks come before StartHome, so a wrong command line changes nothing.
    if (!c.args.empty())
        return Usage(c.err, "validate erwartet keine Datei (Optionen --pdf, --csv, --cases, --exakt).");
    std::optional<std::string> csv = c.Option("--csv");
    if (auto pdf = c.Option("--pdf"); pdf && !LowerCase(FileNamePart(*pdf)).ends_with(".pdf"))
        return Usage(c.err, "Die Zieldatei von --pdf muss auf .pdf enden.");
    if (csv && !LowerCase(FileNamePart(*csv)).ends_with(".csv"))
        return Usage(c.err, "Die Zieldatei von --csv muss auf .csv enden.");
    if (!StartHome(c))
        return kExitFileMissing;
    // The separator is read from the laboratory's base data now, because BaseData is reset to
    // defaults further down.
    char separator = BaseData().csvSeparator;
    // what the report names comes from the laboratory's start directory
    TValidationReportHead head;
    head.laboratory = LaboratoryName();
    const char* login = std::getenv("USER");
    // --user takes precedence, then the USER variable converted to Windows-1252, then the empty
    // text.
    head.person = c.Option("--user").value_or(login != nullptr ? Utf8ToCp1252(login) : std::string());
    head.date = NowText();
    for (const std::string& line : BaseData().signRecord.lines)
        head.signLines.push_back(line);
    // The installation check runs against the laboratory's start folder and base data before both
    // are replaced.
    TInstallationCheck installation
        = CheckInstallation(ProgramDirectory(), StartFolders().startDir, BaseData().path);
    std::string cases = c.Option("--cases").value_or(ValidationCaseDirectory());
    // With no case files the command ends before a work folder is created.
    if (ValidationCaseFiles(cases).empty()) {
        Say(c.err, "Keine Prüffälle (*.case) gefunden in " + cases);
        return kExitFileMissing;
    }
    std::string work = WorkFolder();
    if (work.empty()) {
        Say(c.err, "Kein Arbeitsordner für die Programmprüfung anlegbar.");
        return kExitFailed;
    }
    std::string home = (fs::path(work) / "start").string();
    fs::create_directory(home);
    // Switching to the empty start folder and resetting BaseData keeps the laboratory's presets
    // out of every result.
    StartFolders().StartWork(home);
    BaseData() = TBaseData();
    // the kit run the other way: a base data file in the kit's own start
    // directory with the laboratory's choice of exact quantiles
    bool exact = c.Has("--exakt");
    if (exact) {
        // With --exakt the base data is started in the work folder's start directory, so the
        // choice of exact quantiles can be stored there.
        BaseData().BaseDataStart(home);
        if (!SetLaboratoryQuantileMode(TQuantileMode::kExact)) {
            Say(c.err, "Die Wahl exakter Quantile ist im Arbeitsordner nicht speicherbar.");
            return kExitFailed;
        }
    }

    auto started = std::chrono::steady_clock::now();
    bool progress = c.Has("--progress");
    // Progress lines go to the error stream only with --progress; std::endl flushes each one at
    // once.
    TValidationRun run = RunValidation(cases, work, [&](int done, int total, const std::string& name) {
        if (progress)
            c.err << "Fortschritt " << done << '/' << total << (name.empty() ? "" : " " + name) << std::endl;
    });
    // The time covers only RunValidation, not the setup or the report.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    head.seconds = seconds;
    std::error_code ec;
    // Removal errors go into ec and are ignored, so a leftover folder does not change the result.
    fs::remove_all(work, ec);

    if (exact)
        c.out << U("Auswertungen mit exakten Quantilen (statt der Näherung)") << '\n';
    for (const TCaseOutcome& k : run.cases)
        PrintCase(c.out, k);
    // The failed count is the number of cases minus the passed ones, as an unsigned size.
    c.out << run.cases.size() << U(" Fälle, ") << run.Passed() << " bestanden, "
          << run.cases.size() - static_cast<std::size_t>(run.Passed()) << " nicht bestanden; "
          << run.CheckedValues() << U(" Werte geprüft, davon ") << run.KnownDeviations()
          << U(" bekannte Abweichungen (bewertet), in ") << std::fixed << std::setprecision(1) << seconds
          << " s\n";
    // as the program's exports: Windows-1252
    if (csv && !SaveFileBytes(*csv, Utf8ToCp1252(CsvText(run, separator)), TLinkMode::Replace)) {
        Say(c.err, "Datei " + *csv + " kann nicht geschrieben werden.");
        return kExitFailed;
    }
    // Each installation item is printed before the overall verdict of the installation check.
    for (const TInstallationItem& item : installation.items)
        c.out << U("Installationsprüfung: " + item.item + ": " + item.found + " - "
            + (item.pass ? "bestanden" : "NICHT bestanden"))
              << '\n';
    c.out << U(
        installation.Passed() ? "Installationsprüfung bestanden" : "Installationsprüfung NICHT bestanden")
          << '\n';
    // The PDF is built only when --pdf is given, from the same run, installation check and head.
    if (auto pdf = c.Option("--pdf")) {
        TResultPages pages;
        BuildValidationPages(run, installation, head, pages);
        if (!PrintPagesToPdf(*pdf, pages, nullptr)) {
            Say(c.err, "Der Prüfbericht " + *pdf + " kann nicht geschrieben werden.");
            return kExitFailed;
        }
    }
    // The CSV and PDF are written even when cases fail; only a passed run with a passed
    // installation check gives kExitOk.
    return run.AllPassed() && installation.Passed() ? kExitOk : kExitFailed;
}

}
