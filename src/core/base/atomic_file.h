#pragma once

#include <string>
#include <string_view>

namespace zam {

// Whole files written so that a failure or a power cut never costs the
// previous content: a temporary file beside the target, created exclusively
// (never through a link someone placed under its name), written completely
// and synced, then renamed over the target, then the folder synced.

// What a symbolic link under the target's name stands for.
enum class TLinkMode {
    // The link is replaced by the new file; what it names stays untouched
    // (backups, exports, pictures).
    Replace,
    // The new content goes to the file the link names, saved beside that file
    // (data files, settings).
    WriteThrough,
};

// Writes the bytes as the target's new content. A replaced file keeps its
// permission bits and, where the user may give it, its group. A file with
// more than one hard link is written in place, so that every name keeps
// seeing it. False with the error box (target, ": ", the problem) on failure.
bool SaveFileBytes(const std::string& target, std::string_view bytes, TLinkMode links);

// As SaveFileBytes with links replaced, the file written and synced, but its
// folder is synced by the next save of this process (SaveFileBytes), with
// that save's own folder when it is the same: for the backup copy made just
// before the file beside it is saved, so that one folder sync makes both
// renames durable. A copy of a file about to be replaced loses nothing
// while only its name waits: the file still holds the same content.
bool SaveFileBytesSyncLater(const std::string& target, std::string_view bytes);

// A new temporary file beside the target, created exclusively; its name and
// an open descriptor (write only), or -1. Temporary files of processes of this
// machine that have ended are removed on the way.
int CreateTempFile(std::string_view target, std::string& name);

// Syncs the file's data to the disk; the folder holding `name` after a
// rename; the folder itself (empty: the current one).
bool SyncDescriptor(int fd);
void SyncFolderOf(const std::string& name);
void SyncFolder(const std::string& dir);

// The file the name stands for after following symbolic links (the name
// itself when it is none or cannot be followed).
std::string ResolvedFileName(const std::string& name);

// The complete content of a regular file; false (nothing read) for a missing
// file, a folder, a device or a pipe.
bool ReadFileBytes(const std::string& name, std::string& bytes);

// The messages of a file that cannot be written.
inline constexpr std::string_view kWriteProtectedMessage = "Datei ist schreibgeschützt!";
inline constexpr std::string_view kNoReplaceMessage
    = "Datei kann nicht ersetzt werden: der Ordner erlaubt kein Umbenennen über eine bestehende Datei. "
      "Die Datei bleibt unverändert.";

}
