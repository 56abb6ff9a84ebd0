#include "base/fresh_stat.h"

#include <fcntl.h>
#include <sys/vfs.h>

namespace zam {

bool FreshStat(int fd, struct stat& st)
{
    // the forced query renews what the kernel holds of the file; where
    // statx is missing the cached status is all there is
    struct statx fresh { };
    (void)::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &fresh);
    return ::fstat(fd, &st) == 0;
}

void ReadPastClientCache(int fd)
{
    // FUSE takes unaligned direct reads; a kernel file system may refuse them
    constexpr long kFuseMagic = 0x65735546;
    struct statfs fs { };
    if (::fstatfs(fd, &fs) != 0 || static_cast<long>(fs.f_type) != kFuseMagic)
        return;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        (void)::fcntl(fd, F_SETFL, flags | O_DIRECT);
}

}
