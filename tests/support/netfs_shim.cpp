// A stand-in for the file systems of network shares, loaded with LD_PRELOAD
// into zam-cli or a test program:
//   ZAM_SHIM_NO_LINK=1     link() fails with EPERM (SMB without its Unix
//                          extensions, many FUSE file systems)
//   ZAM_SHIM_NO_REPLACE=1  rename() onto an existing name fails with EEXIST
//   ZAM_SHIM_LAX_EXCL=1    O_CREAT | O_EXCL looks for the name first and
//                          creates it a moment later without O_EXCL, so that
//                          two processes can both create the same file (a
//                          user-space SMB client, smbnetfs)
//   ZAM_SHIM_READ_ONLY=dir everything that would create, change or remove a
//                          name below dir fails with EROFS (a share mounted
//                          read-only); reading stays possible

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool Set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, "1") == 0;
}

// A path below the read-only folder; a relative path is taken from the
// working folder.
bool ReadOnly(const char* path)
{
    const char* root = std::getenv("ZAM_SHIM_READ_ONLY");
    if (root == nullptr || *root == '\0' || path == nullptr)
        return false;
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return false;
        full = std::string(cwd) + "/" + full;
    }
    std::string prefix = root;
    return full.compare(0, prefix.size(), prefix) == 0
        && (full.size() == prefix.size() || full[prefix.size()] == '/');
}

bool Exists(const char* path)
{
    struct stat st { };
    return ::lstat(path, &st) == 0;
}

bool Changes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// The create of a lax client: the name is looked up, and the file made by a
// second request that does not ask for it to be new.
int LaxExclusive(const char* path, int& flags)
{
    if (!Set("ZAM_SHIM_LAX_EXCL") || (flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL))
        return 0;
    if (Exists(path)) {
        errno = EEXIST;
        return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    flags = (flags & ~O_EXCL) | O_TRUNC;
    return 0;
}

template <class F> F Next(const char* name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name)); }

int Refuse(int error)
{
    errno = error;
    return -1;
}

}

extern "C" {

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (Changes(flags) && ReadOnly(path))
        return Refuse(EROFS);
    if (LaxExclusive(path, flags) != 0)
        return -1;
    return Next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (Changes(flags) && ReadOnly(path))
        return Refuse(EROFS);
    if (LaxExclusive(path, flags) != 0)
        return -1;
    return Next<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}

int link(const char* from, const char* to)
{
    if (ReadOnly(to))
        return Refuse(EROFS);
    if (Set("ZAM_SHIM_NO_LINK"))
        return Refuse(EPERM);
    return Next<int (*)(const char*, const char*)>("link")(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    if (Set("ZAM_SHIM_NO_LINK"))
        return Refuse(EPERM);
    return Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}

int rename(const char* from, const char* to)
{
    if (ReadOnly(from) || ReadOnly(to))
        return Refuse(EROFS);
    if (Set("ZAM_SHIM_NO_REPLACE") && Exists(to))
        return Refuse(EEXIST);
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int unlink(const char* path)
{
    if (ReadOnly(path))
        return Refuse(EROFS);
    return Next<int (*)(const char*)>("unlink")(path);
}

int mkdir(const char* path, mode_t mode)
{
    if (ReadOnly(path))
        return Refuse(EROFS);
    return Next<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}
}
