#pragma once

#include <string>

namespace zam {

// A share refuses to remove or replace a file that another computer holds
// open just then (the sharing modes of SMB: a workstation reading a lock file
// or showing a data file); the refusal passes within moments. These remove
// and rename as unlink() and rename() do, trying again for up to two seconds
// while the answer is such a refusal (for a rename also while the target
// still stands: see RenamePatiently). 0 or the errno of the last try.
int UnlinkPatiently(const std::string& osName);
int RenamePatiently(const std::string& osFrom, const std::string& osTo);

}
