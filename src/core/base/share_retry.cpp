#include "base/share_retry.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace zam {

namespace {
    // What SMB answers for a file another client has open (a sharing
    // violation): EBUSY, EACCES or EPERM, depending on the client.
    bool Passing(int error)
    {
        return error == EBUSY || error == EACCES || error == EPERM || error == ETXTBSY;
    }

    template <class F> int Patiently(F act)
    {
        constexpr int kTries = 40;
        for (int attempt = 1;; ++attempt) {
            if (act() == 0)
                return 0;
            int error = errno;
            if (!Passing(error) || attempt == kTries)
                return error;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

int UnlinkPatiently(const std::string& osName)
{
    return Patiently([&] { return ::unlink(osName.c_str()); });
}

int RenamePatiently(const std::string& osFrom, const std::string& osTo)
{
    // Some SMB clients replace a file by removing it and then renaming onto
    // the free name; when the second step fails (the removal still pending
    // while another computer has the file open) the old file goes a moment
    // later. Renaming again once the name is free completes the save instead
    // of leaving the folder without the file.
    int error = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (::rename(osFrom.c_str(), osTo.c_str()) == 0)
            return 0;
        error = errno;
        if (!Passing(error) && error != EEXIST)
            return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return error;
}

}
