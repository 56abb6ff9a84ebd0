#pragma once

#include "base/path_names.h"

#include <string>
#include <vector>

namespace zam {

// Whole-file copies, backups and line writes, saved through SaveFileBytes.

bool CopyFile(const std::string& from, const std::string& to);
// The file's backup copy (BackupFileName) replaced by a copy of the file;
// false when there is no file or the copy failed.
bool MakeBackupCopy(const std::string& name);
// The backup copy before a data file is saved; false with a message saying
// why the file stays as it is (gone, a folder now, no backup possible).
bool BackupBeforeSave(const std::string& name);

std::string ReadFirstLine(const std::string& name);
// Replaces the file by one holding the line and CR LF; false (and an error box)
// when it could not be written.
bool WriteSingleLine(const std::string& name, const std::string& text);
// Replaces the file by the lines, each ended with CR LF, written completely
// before the old file goes; false (and an error box) on failure.
bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines);

}
