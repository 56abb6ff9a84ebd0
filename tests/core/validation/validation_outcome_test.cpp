#include "platform/cp1252.h"
#include "validation/validation_outcome.h"

#include <gtest/gtest.h>

namespace zam {

// What the desktop program makes of the output of zam-cli validate: the
// progress lines, the verdict with the summary, the failing lines with their
// case, and a run that never got to its summary.
TEST(ValidationOutcome, ProgressVerdictAndFailuresFromTheOutput)
{
    int done = 0;
    int total = 0;
    EXPECT_TRUE(ParseValidationProgress("Fortschritt 3/35 nist-norris", done, total));
    EXPECT_EQ(done, 3);
    EXPECT_EQ(total, 35);
    EXPECT_FALSE(ParseValidationProgress("Fortschritt 3/0", done, total));
    EXPECT_FALSE(ParseValidationProgress("Fall x", done, total));

    std::string output
        = Cp1252ToUtf8("Fall probe (Verteilungen): Probefall\n"
                       "  TQuantile(10,0.05): erwartet 1.8, erhalten 1.81, Stellen 2.3, verlangt abs "
                       "0.0005 - NICHT bestanden\n"
                       "1 Fälle, 0 bestanden, 1 nicht bestanden; 2 Werte geprüft, davon 0 bekannte "
                       "Abweichungen (bewertet), in 0.0 s\n"
                       "Installationsprüfung bestanden\n");
    TValidationOutcome bad = ValidationOutcome(1, output, "/daten/p.pdf");
    EXPECT_FALSE(bad.passed);
    EXPECT_EQ(bad.message,
        "Programmprüfung NICHT bestanden.\n\n1 Fälle, 0 bestanden, 1 nicht bestanden; 2 Werte geprüft, davon "
        "0 "
        "bekannte Abweichungen (bewertet), in 0.0 s\nFall probe (Verteilungen): Probefall:\n  "
        "TQuantile(10,0.05): "
        "erwartet 1.8, erhalten 1.81, Stellen 2.3, verlangt abs 0.0005 - NICHT bestanden\n\nPrüfbericht: "
        "/daten/p.pdf");

    TValidationOutcome none = ValidationOutcome(3, "", "/daten/p.pdf");
    EXPECT_FALSE(none.passed);
    EXPECT_EQ(none.message, "Die Programmprüfung konnte nicht ausgeführt werden (Exit-Code 3).");

    EXPECT_EQ(
        ValidationReportName("/daten", "13.12.2026 17:45"), "/daten/Programmpruefung_2026-12-13_1745.pdf");
    EXPECT_EQ(ValidationArguments("/labor", "/labor/p.pdf", "Erika Muster"),
        (std::vector<std::string> { "validate", "--progress", "--pdf", "/labor/p.pdf", "--user",
            "Erika Muster", "--home", "/labor" }));
}

}

namespace zam {

// Without a program for PDF files the user learns where the report is.
TEST(ValidationOutcome, AReportThatCannotBeShownIsNamed)
{
    EXPECT_EQ(ReportViewerMissingText("/daten/pruefbericht.pdf"),
        "Der Prüfbericht kann nicht angezeigt werden (kein Programm für PDF-Dateien eingerichtet).\r\n\r\n"
        "Er ist gespeichert als:\r\n/daten/pruefbericht.pdf");
}

}
