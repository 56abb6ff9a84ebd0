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

}
