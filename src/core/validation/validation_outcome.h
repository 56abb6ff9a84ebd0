#pragma once

#include <string>
#include <vector>

namespace zam {

// What the desktop program tells after "Hilfe > Programmprüfung", from the
// exit code and the text output of `zam-cli validate` (UTF-8). Texts in
// Windows-1252.
struct TValidationOutcome {
    bool passed = false;
    std::string message;
};

// The arguments of `zam-cli validate` for a run from the desktop program.
std::vector<std::string> ValidationArguments(
    const std::string& startDirectory, const std::string& reportFile, const std::string& user);

// "Fortschritt 3/35 name" of the progress output: done and total, or false.
bool ParseValidationProgress(const std::string& line, int& done, int& total);

TValidationOutcome ValidationOutcome(int exitCode, const std::string& output, const std::string& reportFile);

// "Der Prüfbericht kann nicht angezeigt werden (kein Programm für PDF-Dateien
// eingerichtet).\r\n\r\nEr ist gespeichert als:\r\n<file>"
std::string ReportViewerMissingText(const std::string& reportFile);

// The report's file name in the data folder for the moment given as
// "TT.MM.JJJJ HH:MM": Programmpruefung_JJJJ-MM-TT_HHMM.pdf.
std::string ValidationReportName(const std::string& dataFolder, const std::string& now);

}
