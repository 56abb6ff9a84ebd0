#pragma once

#include <string>

namespace zam {

// "Ausgabe > Übersicht als Webseite": asks for the folder and for the page
// to write, writes it and says so in the status line; the files that could
// not be read are named in a message too. False when cancelled or not written.
bool SaveOverviewPage(const std::string& startDir);

}
