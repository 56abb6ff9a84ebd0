#include "base/network_folder.h"

#include "base/os_path.h"

#include <filesystem>
#include <sys/vfs.h>

namespace zam {

namespace {
    TFolderSystem OfMagic(long magic)
    {
        constexpr long kFuse = 0x65735546;
        constexpr long kNfs = 0x6969;
        constexpr long kCifs = 0xFF534D42;
        constexpr long kSmb2 = 0xFE534D42;
        constexpr long kSmb = 0x517B;
        if (magic == kFuse)
            return TFolderSystem::UserSpace;
        if (magic == kNfs || magic == kCifs || magic == kSmb2 || magic == kSmb)
            return TFolderSystem::Network;
        return TFolderSystem::Local;
    }
}

TFolderSystem FolderSystemOf(const std::string& name)
{
    std::filesystem::path p = std::filesystem::absolute(ToOsPath(name));
    struct statfs fs { };
    while (::statfs(p.c_str(), &fs) != 0) {
        if (!p.has_relative_path())
            return TFolderSystem::Local;
        p = p.parent_path();
    }
    return OfMagic(static_cast<long>(fs.f_type));
}

TFolderSystem FolderSystemOfFile(int fd)
{
    struct statfs fs { };
    return ::fstatfs(fd, &fs) == 0 ? OfMagic(static_cast<long>(fs.f_type)) : TFolderSystem::Local;
}

}
