#include "base/file_names.h"

#include "base/atomic_file.h"
#include "base/os_path.h"
#include "platform/user_dialogs.h"

#include <filesystem>
#include <system_error>

namespace zam {

namespace fs = std::filesystem;

bool CopyFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::copy_file(ToOsPath(from), ToOsPath(to), fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool MakeBackupCopy(const std::string& name)
{
    // The copy is saved like a data file, so that a copy cut short never
    // stands as the backup (the previous backup stays until then), and a
    // link placed under the backup's name is replaced, never written through.
    // The save of the file that follows syncs the folder for both.
    std::string bytes;
    if (!ReadFileBytes(name, bytes))
        return false;
    return SaveFileBytesSyncLater(BackupFileName(name), bytes);
}

bool BackupBeforeSave(const std::string& name)
{
    if (IsDirectory(name)) {
        ShowError("Datei " + name + " ist ein Verzeichnis; nichts gespeichert.");
        return false;
    }
    if (!FileExists(name)) {
        ShowError("Datei " + name + " ist nicht mehr vorhanden; nichts gespeichert.");
        return false;
    }
    if (MakeBackupCopy(name))
        return true;
    ShowError("Sicherungskopie " + BackupFileName(name) + " kann nicht angelegt werden; " + name
        + " bleibt unverändert.");
    return false;
}

std::string ReadFirstLine(const std::string& name)
{
    // only a regular file: a pipe or device under the name would never end
    std::string bytes;
    if (!ReadFileBytes(name, bytes))
        return {};
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return SaveFileBytes(name, bytes, TLinkMode::Replace);
}

bool WriteSingleLine(const std::string& name, const std::string& text)
{
    return WriteTextLines(name, { text });
}

}
