/*
 * Implements the audit subcommand, which lists one data file's audit trail, verifies files and
 * folders, or prints a folder's journal head. AuditCommand dispatches on the first argument:
 * "verify" and "head" receive the remaining words, and any other word is the single file to list.
 * Verify expands each word through FilesOf, counts the findings of each file with VerifyFile, then
 * adds one journal check for each distinct folder touched. Findings go to the output stream as
 * CP1252 text converted to UTF-8, and the exit code reports whether any were found.
 */
#include "cli/audit_commands.h"

#include "app/audit_journal.h"
#include "app/audit_trail.h"
#include "base/path_names.h"
#include "base/section_file.h"
#include "output/audit_listing.h"
#include "overview/data_file_list.h"
#include "platform/cp1252.h"
#include "procedures/data_file_audit.h"

#include <set>

namespace zam {

namespace {

    // The data files a word of audit verify names: the file, or the data
    // files of the folder and those its journal knows.
    std::vector<std::string> FilesOf(const std::string& word)
    {
        // A word that is a file is returned unchanged, even when it is not an audited data file
        // type.
        if (!IsDirectory(word))
            return { word };
        // The set merges names found on disk with those in the journal, dropping duplicates and
        // giving a sorted order.
        std::set<std::string> names;
        for (const TDataFileEntry& f : ListFiles(word, { "*" })) {
            if (IsAuditedDataFile(f.name))
                names.insert(f.name);
        }
        // Journal entries are included so that a file the journal knows but the folder lacks still
        // reaches VerifyFile and is reported missing.
        for (const auto& [name, head] : ReadAuditJournal(JoinPath(word, kAuditJournalName)).files)
            names.insert(name);
        std::vector<std::string> files;
        for (const std::string& name : names)
            files.push_back(JoinPath(word, name));
        return files;
    }

    // The findings of one file, each a line "file: Eintrag k: what"; their count.
    int VerifyFile(const std::string& file, std::ostream& out)
    {
        // A missing or unreadable file counts as exactly one finding.
        if (!FileExists(file)) {
            out << Cp1252ToUtf8(file + ": Datei fehlt (im Journal verzeichnet)") << '\n';
            return 1;
        }
        TSectionFile list;
        if (!list.LoadFile(file, kOpenShared)) {
            out << Cp1252ToUtf8(file + ": Datei nicht lesbar") << '\n';
            return 1;
        }
        TAuditTrail trail = CheckAuditTrailOfFile(list, file);
        for (const TAuditFinding& f : trail.findings)
            out << Cp1252ToUtf8(file + ": " + AuditFindingText(f)) << '\n';
        return static_cast<int>(trail.findings.size());
    }

    int JournalFindings(const std::string& folder, std::ostream& out)
    {
        std::string path = JoinPath(folder, kAuditJournalName);
        // A folder without a journal yields no finding; only a journal whose head does not
        // validate counts.
        if (!FileExists(path) || ReadAuditJournal(path).headValid)
            return 0;
        out << Cp1252ToUtf8(path + ": Journal außerhalb von ZAM verändert") << '\n';
        return 1;
    }

    int Verify(TCliContext& c, const std::vector<std::string>& words)
    {
        if (words.empty())
            return Usage(c.err, "audit verify erwartet Dateien oder Ordner.");
        int findings = 0;
        std::set<std::string> folders;
        for (const std::string& word : words) {
            // A word that is neither folder nor file stops the run at once, though findings of
            // earlier words have already been printed.
            if (!IsDirectory(word) && !FileExists(word)) {
                Say(c.err, "Datei nicht gefunden: " + word);
                return kExitFileMissing;
            }
            // Folders are collected in a set so each journal is checked once; an empty folder part
            // is read as the current folder below.
            folders.insert(IsDirectory(word) ? word : DirectoryPart(word));
            for (const std::string& file : FilesOf(word))
                findings += VerifyFile(file, c.out);
        }
        for (const std::string& folder : folders)
            findings += JournalFindings(folder.empty() ? "." : folder, c.out);
        // Any finding at all, in files or journals, gives kExitFailed.
        return findings > 0 ? kExitFailed : kExitOk;
    }

    int Head(TCliContext& c, const std::vector<std::string>& words)
    {
        if (words.size() > 1)
            return Usage(c.err, "audit head erwartet höchstens einen Ordner.");
        std::string folder = words.empty() ? "." : words.front();
        if (!IsDirectory(folder)) {
            Say(c.err, "Ordner nicht gefunden: " + folder);
            return kExitFileMissing;
        }
        TAuditJournal journal = ReadAuditJournal(JoinPath(folder, kAuditJournalName));
        c.out << journal.generation << ' ' << journal.head << '\n';
        // The generation and head are printed even when the head is invalid; only the exit code
        // tells the two apart.
        return journal.headValid ? kExitOk : kExitFailed;
    }

    int List(TCliContext& c, const std::string& file)
    {
        TSectionFile list;
        if (int rc = LoadDataFile(file, list, c.err); rc != kExitOk)
            return rc;
        TAuditTrail trail = CheckAuditTrailOfFile(list, file);
        if (c.Has("--json")) {
            c.out << AuditJson(file, trail);
        } else {
            for (const TAuditEntry& e : trail.entries) {
                std::string line;
                for (const std::string& cell : AuditCells(e))
                    line += (line.empty() ? "" : "\t") + cell;
                c.out << Cp1252ToUtf8(line) << '\n';
            }
            for (const TAuditFinding& f : trail.findings)
                Say(c.err, file + ": " + AuditFindingText(f));
        }
        return trail.findings.empty() ? kExitOk : kExitFailed;
    }
}

int AuditCommand(TCliContext& c)
{
    if (c.args.empty())
        return Usage(c.err, "audit erwartet eine Datei, verify oder head.");
    std::vector<std::string> rest(c.args.begin() + 1, c.args.end());
    if (c.args.front() == "verify")
        return Verify(c, rest);
    if (c.args.front() == "head")
        return Head(c, rest);
    // Any word after the file name is refused rather than ignored.
    if (!rest.empty())
        return Usage(c.err, "audit erwartet genau eine Datei.");
    return List(c, c.args.front());
}

}
