#include "base/md5.h"
#include "base/sha256.h"
#include "support/temp_dir.h"
#include "validation/installation_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zam {

namespace {
    namespace fs = std::filesystem;

    // An installation under root/usr as the package puts it: a help page and
    // the list beside the files, and the record of the package manager.
    struct TInstallation {
        test::TTempDir dir;
        std::string root = dir.Path();
        std::string page = root + "/usr/share/zam/help/html/index.htm";
        std::string list = root + "/usr/share/zam/zam-files.sha256";
        std::string record = root + "/var/lib/dpkg/info/zam.md5sums";

        TInstallation()
        {
            fs::create_directories(root + "/usr/bin");
            fs::create_directories(root + "/usr/share/zam/help/html");
            fs::create_directories(root + "/var/lib/dpkg/info");
            test::WriteBytes(page, "<html>Inhalt</html>\n");
            test::WriteBytes(list, Sha256Hex(test::ReadBytes(page)) + "  share/zam/help/html/index.htm\n");
            test::WriteBytes(record,
                Md5Hex(test::ReadBytes(page)) + "  usr/share/zam/help/html/index.htm\n"
                    + Md5Hex(test::ReadBytes(list)) + "  usr/share/zam/zam-files.sha256\n");
        }

        TInstallationCheck Check() const { return CheckInstallation(root + "/usr/bin", "", ""); }
    };

    const TInstallationItem* Item(const TInstallationCheck& c, const std::string& name)
    {
        auto it = std::find_if(
            c.items.begin(), c.items.end(), [&](const TInstallationItem& i) { return i.item == name; });
        return it == c.items.end() ? nullptr : &*it;
    }
}

TEST(InstallationCheck, FilesAgainstTheListAndThePackageManagersRecord)
{
    TInstallation ok;
    TInstallationCheck good = ok.Check();
    EXPECT_TRUE(good.Passed());
    const TInstallationItem* record = Item(good, "Paketverwaltung");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->found,
        "2 Dateien mit MD5 gegen den Eintrag der Paketverwaltung geprüft, 0 verändert oder fehlend ("
            + ok.record + ")");

    // one changed byte and its line taken out of the list: the list alone
    // passes, the record names the file and the list
    TInstallation hidden;
    test::WriteBytes(hidden.page, "<html>Inhalt</html>!\n");
    test::WriteBytes(hidden.list, "");
    TInstallationCheck changed = hidden.Check();
    EXPECT_FALSE(changed.Passed());
    const TInstallationItem* page
        = Item(changed, "Datei usr/share/zam/help/html/index.htm (Paketverwaltung)");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->found, "verändert");
    const TInstallationItem* list
        = Item(changed, "Installationsliste usr/share/zam/zam-files.sha256 (Paketverwaltung)");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->pass);

    // a file of the package that is gone
    TInstallation gone;
    fs::remove(gone.page);
    TInstallationCheck without = gone.Check();
    const TInstallationItem* missing
        = Item(without, "Datei usr/share/zam/help/html/index.htm (Paketverwaltung)");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->found, "fehlt");

    // not installed from the package: said so, checked against the list only
    TInstallation unpacked;
    fs::remove(unpacked.record);
    TInstallationCheck plain = unpacked.Check();
    EXPECT_TRUE(plain.Passed());
    const TInstallationItem* none = Item(plain, "Paketverwaltung");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->found,
        "kein Eintrag der Paketverwaltung für zam (nicht aus dem Paket installiert); geprüft nur gegen die "
        "Liste neben den Dateien");
}

}
