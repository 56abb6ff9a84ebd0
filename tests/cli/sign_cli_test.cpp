/*
 * Tests `zam-cli sign` against base data with two persons and a copy of a demo calibration file.
 * Sign feeds the password through std::cin for a single run, and Trail reloads the file and checks
 * its audit trail. The test first tries a wrong password, then signs twice with the right ones. It
 * checks exit codes, trail entries, the JSON signatures and the pages, and finally that a further
 * call is refused as a usage error.
 */
#include "app/audit_trail.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>

namespace zam {

using test::Cli;
using test::TRun;

namespace {
    struct TSignCli : ::testing::Test {
        // Declared first, so it is constructed before the folder and destroyed after it.
        test::TBaseDataGuard guard;
        test::TTempDir dir;
        std::string file;

        void SetUp() override
        {
            test::WriteBaseData(dir.File("zambasis.dat"),
                { { "[PERSONEN]",
                    { "1LABOR     Erika^Muster",
                        "0CHEF      Karl^Pr\xFC"
                        "fer" } } });
            // Each fixture instance works on its own copy inside the temporary folder.
            file = test::CopyDemoFile(dir, "blei_icpms.klb");
        }

        // zam-cli sign with the password on the standard input.
        TRun Sign(const std::string& meaning, const std::string& user, const std::string& password)
        {
            std::istringstream in(password + "\n");
            // cin reads from `in` only for this run; its previous buffer is put back afterwards.
            std::streambuf* old = std::cin.rdbuf(in.rdbuf());
            TRun run = Cli({ "--home", dir.Path(), "sign", file, "--meaning", meaning, "--user", user,
                "--password-stdin" });
            std::cin.rdbuf(old);
            return run;
        }

        TAuditTrail Trail() const
        {
            TSectionFile list;
            EXPECT_TRUE(list.LoadFile(file, kOpenShared));
            // Returns the trail's entries together with any findings from the check.
            return CheckAuditTrailOfFile(list, file);
        }
    };
}

// A wrong password: exit 1, no signature, the attempt in the trail; the
// right one: the signature on every page and in the JSON document.
TEST_F(TSignCli, SignsWithTheRightPasswordOnly)
{
    std::string jsonBefore = Cli({ "--home", dir.Path(), "show", file, "--json" }).out;
    // An unsigned file carries no "signatures" key at all.
    EXPECT_EQ(jsonBefore.find("signatures"), std::string::npos);
    TRun wrong = Sign("erstellt", "Erika Muster", "falsch");
    EXPECT_EQ(wrong.code, kExitFailed);
    EXPECT_EQ(wrong.err, "Unterschrift abgelehnt: Benutzer oder Passwort falsch.\n");
    // The refused attempt is the newest trail entry.
    EXPECT_EQ(Trail().entries.back().Action(), TAuditAction::SignatureRefused);
    // The refusal is logged in the trail but leaves the JSON document unchanged.
    EXPECT_EQ(Cli({ "--home", dir.Path(), "show", file, "--json" }).out, jsonBefore);

    TRun signedRun = Sign("erstellt", "Erika Muster", "labor");
    ASSERT_EQ(signedRun.code, kExitOk) << signedRun.err;
    // The user is given in lower case, while base data spell the person with capitals, and the
    // signature is still accepted.
    ASSERT_EQ(Sign("freigegeben",
                  "karl pr\xC3\xBC"
                  "fer",
                  "chef")
                  .code,
        kExitOk);
    EXPECT_TRUE(Trail().findings.empty());
    auto doc = nlohmann::json::parse(Cli({ "--home", dir.Path(), "show", file, "--json" }).out);
    ASSERT_EQ(doc["signatures"].size(), 2U);
    // Newest first: index 0 is the approval made by the second signature.
    EXPECT_EQ(doc["signatures"][0]["meaning"], "Freigegeben");
    EXPECT_EQ(doc["signatures"][0]["name"],
        "Karl Pr\xC3\xBC"
        "fer");
    EXPECT_EQ(doc["signatures"][1]["user"], "Erika Muster");
    // Each entry carries its own validity flag.
    EXPECT_EQ(doc["signatures"][1]["valid"], true);
    std::string pages = Cli({ "--home", dir.Path(), "show", file }).out;
    EXPECT_NE(pages.find("Elektronische Unterschriften (neueste zuerst):"), std::string::npos) << pages;
    EXPECT_NE(pages.find("Freigegeben: Karl Pr\xC3\xBC"
                         "fer, "),
        std::string::npos);

    EXPECT_EQ(Sign("unterschrieben", "Erika Muster", "labor").code, kExitUsage);
}

}
