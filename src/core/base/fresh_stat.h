#pragma once

#include "base/network_folder.h"

#include <sys/stat.h>

namespace zam {

// The status of an open file as the file server has it now. A network file
// system keeps the attributes of a file for a while on each computer; a file
// another computer replaced since would be read only as far as the size this
// computer remembers, and the rest of it lost at the next save. Asking the
// server afresh also lets the reads that follow reach the end of the file.
// False when the file's status cannot be had at all.
bool FreshStat(int fd, struct stat& st);

// Reads of a file opened for reading go to the file server, not to this
// computer's copy of its pages. A user-space network file system (sshfs,
// smbnetfs) shares one page cache among all programs of the computer: a
// program still reading the old version of a file another computer replaced
// can put the old pages back right after another program opened the new
// version, and that program would then read, change and save the old
// content, losing the other computer's change. Elsewhere nothing changes.
void ReadPastClientCache(int fd);
// The same where the file's folder system is known already.
void ReadPastClientCache(int fd, TFolderSystem system);

}
