#pragma once

#include <string>

namespace zam {

// The file systems of shares a laboratory mounts: NFS, the kernel's SMB
// client, and the user-space ones (FUSE: sshfs, smbnetfs).
enum class TFolderSystem { Local, Network, UserSpace };

// What holds the name, or, for a name not there, the nearest folder above it
// that is (a share whose connection dropped leaves its mount point).
TFolderSystem FolderSystemOf(const std::string& name);

// The same for an open file.
TFolderSystem FolderSystemOfFile(int fd);

// Where an open file lies, with one question to the kernel: the folder
// system, and whether it is a disk (or memory) of this computer that no
// other computer writes, whose status of a file is always the current one.
// Only file systems known to be such count as one; an unknown one does not.
struct TFileSystemOfFile {
    TFolderSystem system = TFolderSystem::Local;
    bool ownDisk = false;
};
TFileSystemOfFile FileSystemOfFile(int fd);

}
