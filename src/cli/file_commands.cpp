#include "cli/file_commands.h"

#include "app/audit_trail.h"
#include "base/atomic_file.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/plain_section_text.h"
#include "base/section_file.h"
#include "platform/cp1252.h"
#include "procedures/procedure_kind.h"

#include <sstream>

namespace zam {

int DumpCommand(TCliContext& c)
{
    if (c.args.size() != 1)
        return Usage(c.err, "dump erwartet genau eine Datei.");
    TSectionFile list;
    int rc = LoadDataFile(c.args[0], list, c.err);
    if (rc != kExitOk)
        return rc;
    WritePlainSections(list, c.out);
    return kExitOk;
}

int PackCommand(TCliContext& c)
{
    if (c.args.size() != 2)
        return Usage(c.err, "pack erwartet eine Klartext-Datei und eine Zieldatei.");
    if (IsDirectory(c.args[0])) {
        Say(c.err, "Datei " + c.args[0] + " ist ein Verzeichnis, keine Datei.");
        return kExitFileMissing;
    }
    std::string text;
    if (!ReadFileBytes(c.args[0], text)) {
        Say(c.err,
            FileExists(c.args[0]) ? "Datei nicht lesbar: " + c.args[0]
                                  : "Datei nicht gefunden: " + c.args[0]);
        return kExitFileMissing;
    }
    std::istringstream in(text);
    TSectionFile list;
    if (!ReadPlainSections(in, list)) {
        Say(c.err,
            "Der Klartext hat mehr als " + std::to_string(kMaxSections) + " Abschnitte; " + c.args[1]
                + " wird nicht geschrieben.");
        return kExitFailed;
    }
    int written = 0; // a section without lines is not written
    for (int i = 1; i <= list.SectionCount(); ++i)
        written += list.LineCount(i) > 0 ? 1 : 0;
    if (written < 2) {
        Say(c.err,
            "Der Klartext hat keine zwei Abschnitte (z.B. [HEAD] und [DATA]) und ist keine ZAM-Datei; "
                + c.args[1] + " wird nicht geschrieben.");
        return kExitFailed;
    }
    // a file that someone edits just now is not replaced under his hands
    if (TLockOutcome lock = TakeLock(c.args[1]); lock != TLockOutcome::Taken) {
        ShowLockRefused(c.args[1], lock);
        return kExitFailed;
    }
    // the text as given: a change this way shows as made outside the program
    TAuditBypass asGiven;
    bool saved = list.SaveFile(c.args[1], kOpenEdit);
    ReleaseLock(c.args[1]);
    return saved ? kExitOk : kExitFailed;
}

int KindCommand(TCliContext& c)
{
    if (c.args.size() != 1)
        return Usage(c.err, "kind erwartet genau eine Datei.");
    if (int rc = CheckDataFileName(c.args[0], c.err); rc != kExitOk)
        return rc;
    int kind = ProcedureKindOfFile(c.args[0]);
    if (kind == 0) {
        c.out << "0\n";
        Say(c.err, "Unbekannte Dateiart: " + c.args[0]);
        return kExitNotDataFile;
    }
    c.out << kind << ' ' << Cp1252ToUtf8(KindName(kind)) << '\n';
    return kExitOk;
}

}
