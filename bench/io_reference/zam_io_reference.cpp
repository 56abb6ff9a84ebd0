// The I/O that `zam-cli evaluate FILE` cannot do without, as one small
// program for bench/cli_timings.sh to time against:
//   read the file;
//   write its backup copy durably: a new file beside it, written, synced,
//   renamed over the backup's name;
//   write the file's new content the same way (here: the same bytes);
//   sync the folder once, which makes both renames durable;
//   print the pages (here: the bytes read).
// No lock, no audit trail and no folder journal: a save that changes nothing
// (the demo file evaluated again) adds no entry to either, and the lock is
// the price of sharing a folder, not of the evaluation. Only the C library:
// the reference starts as fast as a program can.
// Usage: zam-io-reference FILE BACKUP
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file beside the target, written and synced, renamed over the target.
bool SaveBeside(const char* target, const char* bytes, std::size_t size)
{
    char temp[4096];
    if (std::snprintf(temp, sizeof temp, "%s.ref-%ld", target, static_cast<long>(::getpid()))
        >= static_cast<int>(sizeof temp))
        return false;
    int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temp, target) == 0;
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: zam-io-reference FILE BACKUP\n", stderr);
        return 2;
    }
    const char* file = argv[1];
    int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    struct stat st { };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return 1;
    std::size_t size = static_cast<std::size_t>(st.st_size);
    char* bytes = static_cast<char*>(std::malloc(size + 1));
    std::size_t done = 0;
    while (bytes != nullptr && done < size) {
        ssize_t n = ::read(fd, bytes + done, size - done);
        if (n <= 0)
            return 1;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (bytes == nullptr || !SaveBeside(argv[2], bytes, size) || !SaveBeside(file, bytes, size))
        return 1;
    char folder[4096];
    std::snprintf(folder, sizeof folder, "%s", file);
    char* slash = std::strrchr(folder, '/');
    if (slash == nullptr)
        std::strcpy(folder, ".");
    else
        slash[slash == folder ? 1 : 0] = '\0';
    int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        return 1;
    ::close(dir);
    bool printed = WriteAll(STDOUT_FILENO, bytes, size);
    std::free(bytes);
    return printed ? 0 : 1;
}
