/*
 * Supports running the command-line validation from the desktop program. ValidationArguments
 * builds its argument list, and ParseValidationProgress reads one progress line. ValidationOutcome
 * turns the exit code and the whole output into a pass flag and a message. ValidationReportName
 * gives the PDF path in the data folder, and ReportViewerMissingText gives the text shown when no
 * PDF viewer exists.
 */
#include "validation/validation_outcome.h"

#include "base/file_names.h"
#include "platform/cp1252.h"

#include <cstdio>
#include <sstream>

namespace zam {

std::vector<std::string> ValidationArguments(
    const std::string& startDirectory, const std::string& reportFile, const std::string& user)
{
    std::vector<std::string> args = { "validate", "--progress", "--pdf", reportFile };
    if (!user.empty()) {
        args.push_back("--user");
        args.push_back(user);
    }
    if (!startDirectory.empty()) {
        args.push_back("--home");
        args.push_back(startDirectory);
    }
    return args;
}

bool ParseValidationProgress(const std::string& line, int& done, int& total)
{
    // Needs both numbers and a total above zero: "Fortschritt 3/35 name" gives 3 and 35, and
    // "Fortschritt 0/0" is rejected. done and total may already be written when the result is
    // false.
    return std::sscanf(line.c_str(), "Fortschritt %d/%d", &done, &total) == 2 && total > 0 && done >= 0;
}

TValidationOutcome ValidationOutcome(int exitCode, const std::string& output, const std::string& reportFile)
{
    TValidationOutcome o;
    o.passed = exitCode == 0;
    // The output is converted to Windows-1252 before parsing, so the lines copied into the message
    // are already in that encoding.
    std::istringstream in(Utf8ToCp1252(output));
    std::string summary;
    std::vector<std::string> failed;
    std::string current;
    for (std::string line; std::getline(in, line);) {
        // A "Fall " line becomes the current case. An indented failure line "  ..." is stored with
        // that case line in front, as "<case line>:\n<failure line>". A line starting
        // "Installationsprüfung bestanden" is never taken as a failure.
        if (line.rfind("Fall ", 0) == 0)
            current = line;
        else if (line.find("NICHT bestanden") != std::string::npos
            && line.rfind("Installationsprüfung bestanden", 0) != 0)
            failed.push_back(line.rfind("  ", 0) == 0 ? current + ":\n" + line : line);
        if (line.find(" Werte geprüft") != std::string::npos)
            summary = line;
    }
    // Without a line containing " Werte geprüft" the run did not reach its summary, so it counts
    // as failed whatever the exit code.
    if (summary.empty()) {
        o.passed = false;
        o.message = "Die Programmprüfung konnte nicht ausgeführt werden (Exit-Code "
            + std::to_string(exitCode) + ").";
        return o;
    }
    o.message
        = (o.passed ? "Programmprüfung bestanden.\n\n" : "Programmprüfung NICHT bestanden.\n\n") + summary;
    // At most five failures are listed: with 8 failures the message shows five and then "... und 3
    // weitere".
    constexpr std::size_t kShown = 5;
    for (std::size_t i = 0; i < failed.size() && i < kShown; ++i)
        o.message += "\n" + failed[i];
    if (failed.size() > kShown)
        o.message += "\n... und " + std::to_string(failed.size() - kShown) + " weitere";
    o.message += "\n\nPrüfbericht: " + reportFile;
    return o;
}

// Takes day, month, year, hour and minute from the fixed positions of "TT.MM.JJJJ HH:MM" and puts
// them in the order JJJJ-MM-TT_HHMM. A text shorter than 16 characters is used as the stamp
// unchanged.
std::string ValidationReportName(const std::string& dataFolder, const std::string& now)
{
    // "13.12.2026 17:45"
    std::string stamp = now.size() >= 16 ? now.substr(6, 4) + "-" + now.substr(3, 2) + "-" + now.substr(0, 2)
            + "_" + now.substr(11, 2) + now.substr(14, 2)
                                         : now;
    return JoinPath(dataFolder, "Programmpruefung_" + stamp + ".pdf");
}

std::string ReportViewerMissingText(const std::string& reportFile)
{
    // Uses \r\n line breaks, unlike the \n breaks of the message that ValidationOutcome builds.
    return "Der Prüfbericht kann nicht angezeigt werden (kein Programm für PDF-Dateien eingerichtet).\r\n\r\n"
           "Er ist gespeichert als:\r\n"
        + reportFile;
}

}
