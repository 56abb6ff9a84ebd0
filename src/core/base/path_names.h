#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// File names are Windows-1252 text with "/" as separator. Everything derived
// from a data file's name looks at the file-name part only, never at a dot in
// a directory name.

inline constexpr char kPathSep = '/';

bool FileExists(const std::string& name);
// A missing file is looked for once more after a short wait (one second; the
// tests set it to 0), as files on network folders may appear late.
bool FileAppears(const std::string& name);
void SetMissingFileRetry(int milliseconds);
bool IsDirectory(const std::string& name);
bool DeleteFile(const std::string& name);
bool RenameFile(const std::string& from, const std::string& to);

std::string FileNamePart(std::string_view name);
// The directory without its trailing separator ("" for a bare name, "/" for root).
std::string DirectoryPart(std::string_view name);

// The file-name part cut before its last "."; with an extension, "." + it appended.
std::string ReplaceExt(std::string_view name, std::optional<std::string_view> extension);

// The text from the last "." of the file-name part on (".klb", "._kl"), or "".
std::string ExtensionOf(std::string_view name);

std::string JoinPath(std::string_view directory, std::string_view name);
bool DirectoryUsable(const std::string& directory);
// Trailing separators removed (root stays "/"); empty when the directory does not exist.
std::string NormalizeDirectory(std::string_view text);

bool CreateEmptyFile(const std::string& name);
bool CanCreateFile(const std::string& name);

// A long path for captions: head, "...", tail.
std::string ShortenPath(std::string_view name, int width);

// series.klb -> series.§kl (blei.2025.klb -> blei.2025.§kl: the extension
// is the part after the last "."); a name without "." gets ".§" appended.
std::string LockFileName(std::string_view name);

// series.klb -> series._kl; a name without "." gets "._" appended.
std::string BackupFileName(std::string_view name);

}
