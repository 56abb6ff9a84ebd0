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

    // ext2..4, XFS, Btrfs, F2FS, ZFS, tmpfs, ramfs, FAT, exFAT, NTFS
    bool OwnDiskMagic(long magic)
    {
        constexpr long kOwn[] = { 0xEF53, 0x58465342, 0x9123683E, 0xF2F52010, 0x2FC12FC1, 0x01021994,
            0x858458F6, 0x4D44, 0x2011BAB0, 0x5346544E, 0x7366746E };
        for (long own : kOwn) {
            if (magic == own)
                return true;
        }
        return false;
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

TFolderSystem FolderSystemOfFile(int fd) { return FileSystemOfFile(fd).system; }

TFileSystemOfFile FileSystemOfFile(int fd)
{
    struct statfs fs { };
    if (::fstatfs(fd, &fs) != 0)
        return {};
    auto magic = static_cast<long>(fs.f_type);
    return { OfMagic(magic), OwnDiskMagic(magic) };
}

}
