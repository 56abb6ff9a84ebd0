/*
 * Builds the installation qualification as a list of items, each holding what was checked, what
 * was found and whether it passes. The whole check passes only when every item passes.
 * CheckInstallation first records program, build and system facts. CheckFiles then verifies the
 * installed files against the SHA-256 list in the data folder and, for a prefix named usr, hands
 * the same prefix to CheckPackageRecord for a second pass against the package manager's MD5
 * record. Finally the data folder is probed for writing and the base data file for reading and
 * locking. A missing list, record, folder or base file gives a passing item that says so.
 */
#include "validation/installation_check.h"

#include "app/build_info.h"
#include "app/install_layout.h"
#include "app/version_info.h"
#include "base/atomic_file.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/md5.h"
#include "base/section_file.h"
#include "base/sha256.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace zam {

namespace {
    namespace fs = std::filesystem;

    // Joins kernel name, release and machine as "NAME RELEASE (MACHINE)", or gives a fixed
    // placeholder text when uname fails.
    std::string System()
    {
        utsname u {};
        if (uname(&u) != 0)
            return "unbekannt";
        return std::string(u.sysname) + " " + u.release + " (" + u.machine + ")";
    }

    // "rwx" of owner, group and others, as ls shows them.
    std::string Permissions(const fs::path& p)
    {
        std::error_code ec;
        // Uses the error_code overload, so a path that cannot be queried gives "?" instead of
        // throwing.
        fs::perms m = fs::status(p, ec).permissions();
        if (ec)
            return "?";
        std::string s;
        const fs::perms bits[] = { fs::perms::owner_read, fs::perms::owner_write, fs::perms::owner_exec,
            fs::perms::group_read, fs::perms::group_write, fs::perms::group_exec, fs::perms::others_read,
            fs::perms::others_write, fs::perms::others_exec };
        // The bits are listed owner, group, others, each as read, write, exec, so i % 3 picks the
        // letter; e.g. mode 0750 gives "rwxr-x---".
        for (int i = 0; i < 9; ++i)
            s += (m & bits[i]) != fs::perms::none ? "rwx"[i % 3] : '-';
        return s;
    }

    // The record of the package manager: <root>/var/lib/dpkg/info/zam.md5sums,
    // the root above the prefix /usr (also the scratch root of an unpacked
    // package that carries its record); empty without one.
    fs::path PackageRecord(const fs::path& prefix)
    {
        // Only a prefix whose last component is "usr" has a root above it to look in, e.g. "/usr"
        // gives "/var/lib/dpkg/info"; "/usr/" has an empty filename() and so finds no record.
        if (prefix.filename() != "usr")
            return {};
        fs::path info = prefix.parent_path() / "var/lib/dpkg/info";
        std::error_code ec;
        // Iterates with an error_code, so a missing info folder just ends the loop. The first
        // entry matching "zam.md5sums", or "zam:" followed by anything ending in ".md5sums", is
        // returned.
        for (fs::directory_iterator it(info, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name == std::string(kPackageName) + ".md5sums"
                || (name.rfind(std::string(kPackageName) + ":", 0) == 0 && name.ends_with(".md5sums")))
                return it->path();
        }
        return {};
    }

    // Every file of the package against the digest the package manager
    // recorded when it installed it (as dpkg --verify), the list of the
    // installed files among them: a file changed together with its line in
    // the list is found here.
    void CheckPackageRecord(TInstallationCheck& check, const fs::path& prefix)
    {
        fs::path record = PackageRecord(prefix);
        std::string lines;
        // With no record the item still passes, because the files were already checked against the
        // list.
        if (record.empty() || !ReadFileBytes(record.string(), lines)) {
            check.items.push_back({ "Paketverwaltung",
                "kein Eintrag der Paketverwaltung für " + std::string(kPackageName)
                    + " (nicht aus dem Paket installiert); geprüft nur gegen die Liste neben den Dateien",
                true });
            return;
        }
        // The record's paths are relative to the root above usr, e.g. "usr/bin/..." under "/".
        fs::path root = prefix.parent_path();
        int files = 0, failed = 0;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            // A record line is 32 hex digits, two separator characters, then the path from column
            // 34. Shorter or malformed lines are skipped and not counted.
            if (line.size() < 35 || line[32] != ' ')
                continue;
            std::string name = line.substr(34);
            std::string bytes;
            ++files;
            // The installed-file list is itself in the record, so a file changed together with its
            // own line in the list still shows up here.
            std::string what = name == "usr/share/zam/" + std::string(kInstalledFileList)
                ? "Installationsliste " + name
                : "Datei " + name;
            if (!ReadFileBytes((root / name).string(), bytes)) {
                ++failed;
                check.items.push_back({ what + " (Paketverwaltung)", "fehlt", false });
            } else if (Md5Hex(bytes) != line.substr(0, 32)) {
                ++failed;
                check.items.push_back({ what + " (Paketverwaltung)", "verändert", false });
            }
        }
        // Fails when any file failed or when the record gave no usable line at all.
        check.items.push_back({ "Paketverwaltung",
            std::to_string(files) + " Dateien mit MD5 gegen den Eintrag der Paketverwaltung geprüft, "
                + std::to_string(failed) + " verändert oder fehlend (" + record.string() + ")",
            failed == 0 && files > 0 });
    }

    // Without a data folder or a readable list, the item passes, no files are checked and
    // installed stays false.
    void CheckFiles(TInstallationCheck& check, const std::string& programDirectory)
    {
        std::string data = InstalledDataDirectory(programDirectory);
        std::string list;
        if (data.empty() || !ReadFileBytes((fs::path(data) / kInstalledFileList).string(), list)) {
            check.items.push_back({ "Installierte Dateien",
                "keine Installationsliste: das Programm läuft nicht aus einer Installation (z.B. aus dem "
                "Build-Verzeichnis); die Dateiprüfung entfällt",
                true });
            return;
        }
        check.installed = true;
        // the list names the files relative to the prefix, two levels above
        // the data folder <prefix>/share/zam
        fs::path prefix = fs::path(data).parent_path().parent_path();
        // For a data path ending in a separator, filename() is empty and the first parent_path
        // only drops the slash, so one more level is taken: "/usr/share/zam/" gives "/usr".
        if (fs::path(data).filename().empty())
            prefix = fs::path(data).parent_path().parent_path().parent_path();
        std::istringstream in(list);
        for (std::string line; std::getline(in, line);) {
            // A list line is 64 hex digits, a space at column 64, one more character, then the
            // path from column 66. Lines shorter than 67 or without that space are skipped and not
            // counted.
            if (line.size() < 67 || line[64] != ' ')
                continue;
            std::string digest = line.substr(0, 64);
            std::string name = line.substr(66);
            std::string bytes;
            ++check.files;
            if (!ReadFileBytes((prefix / name).string(), bytes)) {
                ++check.filesFailed;
                check.items.push_back({ "Datei " + name, "fehlt", false });
            } else if (Sha256Hex(bytes) != digest) {
                ++check.filesFailed;
                // Reports the digest actually found, so the item shows how the file differs from
                // the list.
                check.items.push_back(
                    { "Datei " + name, "verändert (SHA-256 " + Sha256Hex(bytes) + ")", false });
            }
        }
        check.items.push_back({ "Installierte Dateien",
            std::to_string(check.files) + " Dateien mit SHA-256 gegen die Liste geprüft, "
                + std::to_string(check.filesFailed) + " verändert oder fehlend (" + prefix.string() + ")",
            check.filesFailed == 0 && check.files > 0 });
        // Runs only once the list was found, with the prefix derived from it.
        CheckPackageRecord(check, prefix);
    }
}

bool TInstallationCheck::Passed() const
{
    // True for an empty list too, although CheckInstallation always adds items.
    return std::all_of(items.begin(), items.end(), [](const TInstallationItem& i) { return i.pass; });
}

TInstallationCheck CheckInstallation(
    const std::string& programDirectory, const std::string& startDirectory, const std::string& baseDataFile)
{
    TInstallationCheck check;
    // These descriptive items always pass; they only document the environment.
    check.items.push_back({ "Programmversion", "ZAM " + ProgramVersion(), true });
    check.items.push_back({ "Erstellung",
        std::string("am ") + ZAM_BUILD_DATE + ", Qt " + ZAM_BUILD_QT_VERSION + ", Compiler " + __VERSION__,
        true });
    check.items.push_back({ "Betriebssystem", System(), true });
    check.items.push_back(
        { "Programmordner", programDirectory.empty() ? "unbekannt" : programDirectory, true });
    CheckFiles(check, programDirectory);

    std::error_code ec;
    // An error while querying the folder is treated like no folder, and that item passes.
    if (startDirectory.empty() || !fs::is_directory(startDirectory, ec)) {
        check.items.push_back(
            { "Datenordner", "keiner (es gelten die Voreinstellungen des Programms)", true });
    } else {
        // Writability is found by actually opening a file for writing. The temporary stream closes
        // at the end of its statement, before the probe is removed, and a failed removal is
        // ignored through ec.
        fs::path probe = fs::path(startDirectory) / ".zam-pruefung";
        bool writable = static_cast<bool>(std::ofstream(probe));
        fs::remove(probe, ec);
        check.items.push_back({ "Datenordner",
            startDirectory + ", Rechte " + Permissions(startDirectory)
                + (writable ? ", beschreibbar" : ", NICHT beschreibbar"),
            writable });
    }
    if (baseDataFile.empty() || !FileExists(baseDataFile)) {
        check.items.push_back(
            { "Basisdaten", "keine Basisdatendatei (es gelten die Voreinstellungen)", true });
    } else {
        TSectionFile list;
        bool readable = list.LoadFile(baseDataFile, kOpenShared);
        // A lock is tried only when the file is readable and no other user holds one. A lock taken
        // here is released at once, so the check leaves no lock behind.
        bool locked
            = readable && !IsLockedByOther(baseDataFile) && TakeLock(baseDataFile) == TLockOutcome::Taken;
        if (locked)
            ReleaseLock(baseDataFile);
        // The lock state is reported only for a readable file. It never affects the pass, which
        // depends on readability alone.
        std::string found = baseDataFile + ", Rechte " + Permissions(baseDataFile)
            + (readable ? ", lesbar" : ", NICHT lesbar")
            + (!readable     ? ""
                    : locked ? ", Sperre genommen und freigegeben"
                             : ", gerade von einem anderen Anwender gesperrt");
        check.items.push_back({ "Basisdaten", found, readable });
    }
    return check;
}

}
