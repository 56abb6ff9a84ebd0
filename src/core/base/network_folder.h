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

}
