#pragma once

#include <sys/stat.h>

namespace zam {

// The status of an open file as the file server has it now. A network file
// system keeps the attributes of a file for a while on each computer; a file
// another computer replaced since would be read only as far as the size this
// computer remembers, and the rest of it lost at the next save. Asking the
// server afresh also lets the reads that follow reach the end of the file.
// False when the file's status cannot be had at all.
bool FreshStat(int fd, struct stat& st);

}
