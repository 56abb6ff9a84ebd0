#include "base/fresh_stat.h"

#include <fcntl.h>

namespace zam {

bool FreshStat(int fd, struct stat& st)
{
    // the forced query renews what the kernel holds of the file; where
    // statx is missing the cached status is all there is
    struct statx fresh { };
    (void)::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &fresh);
    return ::fstat(fd, &st) == 0;
}

void ReadPastClientCache(int fd) { ReadPastClientCache(fd, FolderSystemOfFile(fd)); }

void ReadPastClientCache(int fd, TFolderSystem system)
{
    // FUSE takes unaligned direct reads; a kernel file system may refuse them
    if (system != TFolderSystem::UserSpace)
        return;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        (void)::fcntl(fd, F_SETFL, flags | O_DIRECT);
}

}
