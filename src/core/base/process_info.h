#pragma once

#include <string>

namespace zam {

// This machine's name ("localhost" when it cannot be had).
std::string HostName();

// Whether a process of this machine with that id still runs.
bool ProcessAlive(long pid);

}
