#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace zam {

using test::Cli;
using test::TTempDir;

namespace {
    // A case of function calls with one published quantile (t(10; 0.975) =
    // 2.228138851986 from the exact tables) and one deliberately changed.
    constexpr const char* kCase = "case: probe\n"
                                  "area: Verteilungen\n"
                                  "title: Probefall\n"
                                  "source: exact value\n"
                                  "expect: TQuantile(10,0.025) = 2.228138851986 ; abs 0.0005\n"
                                  "expect: TQuantile(10,0.05) = %s ; abs 0.0005\n";

    std::string CaseWith(const std::string& value)
    {
        std::string text = kCase;
        text.replace(text.find("%s"), 2, value);
        return text;
    }
}

// t(10; 0.95) = 1.812461122811676 (upper tail 0.05): the kit passes with it and fails with a
// readable line naming the quantity when the expected number is changed.
TEST(ValidateCommand, AChangedNumberFailsTheKitWithAReadableLine)
{
    TTempDir cases;
    TTempDir home;
    test::WriteBytes(cases.File("probe.case"), CaseWith("1.812461122811676"));
    auto good = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path() });
    EXPECT_EQ(good.code, 0) << good.out << good.err;
    EXPECT_NE(good.out.find(Cp1252ToUtf8("1 Fälle, 1 bestanden, 0 nicht bestanden; 2 Werte geprüft")),
        std::string::npos)
        << good.out;

    auto report = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path(), "--user", "Erika Muster",
        "--pdf", cases.File("bericht.pdf") });
    EXPECT_EQ(report.code, 0) << report.err;
    EXPECT_EQ(test::ReadBytes(cases.File("bericht.pdf")).rfind("%PDF", 0), 0U);

    test::WriteBytes(cases.File("probe.case"), CaseWith("1.822461122811676"));
    auto bad
        = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path(), "--csv", cases.File("r.csv") });
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(
        bad.out.find("  TQuantile(10,0.05): erwartet 1.822461122811676, erhalten 1.81"), std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("verlangt abs 0.0005 - NICHT bestanden"), std::string::npos) << bad.out;
    std::string csv = test::ReadBytes(cases.File("r.csv"));
    EXPECT_NE(csv.find("\"probe\";\"\";\"TQuantile(10,0.05)\";1,822461122811676;1,81"), std::string::npos)
        << csv;
}

// A data case runs through pack and evaluation; a case that cannot be read
// fails with its reason, and an empty folder is an error of its own.
TEST(ValidateCommand, BrokenCasesAndMissingCasesAreNamed)
{
    TTempDir cases;
    TTempDir home;
    auto none = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path() });
    EXPECT_EQ(none.code, 3);
    EXPECT_NE(none.err.find(Cp1252ToUtf8("Keine Prüffälle")), std::string::npos) << none.err;

    test::WriteBytes(cases.File("kaputt.case"), "case: kaputt\nexpect TQuantile(1,0.9)\n");
    auto broken = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path() });
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.out.find("Fall nicht lesbar: Zeile 2"), std::string::npos) << broken.out;
}

// A case names its files by plain names: a name with a folder, "..", or a
// control character is a damaged case, refused before anything is written,
// and nothing outside the run's temporary folder changes.
TEST(ValidateCommand, ACaseFileNameWithAFolderIsRefusedAndNothingOutsideChanges)
{
    TTempDir cases;
    TTempDir home;
    TTempDir tmp; // the run's temporary folder is made below it
    TTempDir lab; // a laboratory's folder beside it
    test::TEnvGuard tmpdir("TMPDIR", tmp.Path());
    const std::string calibration = "a calibration of the laboratory";
    test::WriteBytes(lab.File("kal.klb"), calibration);
    test::WriteBytes(tmp.File("kal.klb"), calibration);
    std::string good
        = test::ReadBytes(std::string(ZAM_SOURCE_DIR) + "/validation/cases/standardaddition.case");
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct TCase {
        std::string text;
        std::string why;
    };
    const TCase damaged[] = {
        { with("file: standardaddition.sad", "file: ../../kal.klb"), "file ist kein einfacher Dateiname" },
        { with("file: standardaddition.sad", "file: " + lab.File("kal.klb")),
            "file ist kein einfacher Dateiname" },
        { with("file: standardaddition.sad", std::string("file: a\0b.sad", 13)),
            "file ist kein einfacher Dateiname" },
        { good + "beside: " + lab.File("kal.klb") + "\nTitel\n[HEAD]\n03\n",
            "beside ist kein einfacher Dateiname" },
        { good + "beside: ../kal.klb\nTitel\n[HEAD]\n03\n", "beside ist kein einfacher Dateiname" },
    };
    for (const TCase& d : damaged) {
        test::WriteBytes(cases.File("kaputt.case"), d.text);
        auto run = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path() });
        EXPECT_EQ(run.code, 1) << d.why;
        EXPECT_NE(run.out.find("Fall nicht lesbar: Zeile "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(d.why), std::string::npos) << run.out;
        EXPECT_EQ(test::ReadBytes(lab.File("kal.klb")), calibration);
        EXPECT_EQ(test::ReadBytes(tmp.File("kal.klb")), calibration);
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1); // the run's folder went
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lab.Path()), {}), 1);
    }

    // A point index far beyond any section is no line: (i - 1) times the
    // stride would overflow an int.
    test::WriteBytes(
        cases.File("kaputt.case"), with("expect: DATANUM[1].kRes", "expect: DATANUM[858993461].kRes"));
    auto index = Cli({ "--home", home.Path(), "validate", "--cases", cases.Path() });
    EXPECT_EQ(index.code, 1);
    EXPECT_NE(index.out.find(
                  "DATANUM[858993461].kRes: erwartet 0.000904761904761905, erhalten (keine solche Zeile)"),
        std::string::npos)
        << index.out;
    for (const char* huge : { "99999999999999999999", "4294967297" }) {
        test::WriteBytes(cases.File("kaputt.case"),
            with("expect: DATANUM[1].kRes", std::string("expect: DATANUM[") + huge + "].kRes"));
        EXPECT_EQ(Cli({ "--home", home.Path(), "validate", "--cases", cases.Path() }).code, 1) << huge;
    }
}

}
