#include "cli/file_commands.h"

#include "base/file_names.h"
#include "base/os_path.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli/plain_section_text.h"
#include "platform/cp1252.h"
#include "procedures/procedure_kind.h"

#include <fstream>

namespace zam {

int DumpCommand(TCliContext& c)
{
    if (c.args.size() != 1)
        return Usage(c.err, "dump erwartet genau eine Datei.");
    TSList list;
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
    std::ifstream in(ToOsPath(c.args[0]), std::ios::binary);
    if (!in) {
        Say(c.err, "Datei nicht gefunden: " + c.args[0]);
        return kExitFileMissing;
    }
    TSList list;
    if (!ReadPlainSections(in, list)) {
        Say(c.err,
            "Der Klartext hat mehr als " + std::to_string(kMaxSections) + " Abschnitte; " + c.args[1]
                + " wird nicht geschrieben.");
        return kExitFailed;
    }
    return list.SaveFile(c.args[1], kOpenExclusive) ? kExitOk : kExitFailed;
}

int KindCommand(TCliContext& c)
{
    if (c.args.size() != 1)
        return Usage(c.err, "kind erwartet genau eine Datei.");
    if (IsDirectory(c.args[0])) {
        Say(c.err, "Datei " + c.args[0] + " ist ein Verzeichnis, keine Datei.");
        return kExitFileMissing;
    }
    if (!FileExists(c.args[0])) {
        Say(c.err, "Datei nicht gefunden: " + c.args[0]);
        return kExitFileMissing;
    }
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
