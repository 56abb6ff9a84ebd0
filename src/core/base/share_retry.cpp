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
    return Patiently([&] { return ::rename(osFrom.c_str(), osTo.c_str()); });
}

}
