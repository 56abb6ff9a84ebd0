#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zam {

enum TCliExit {
    kExitOk = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitFileMissing = 3,
    kExitNotDataFile = 4,
    // add: the new value is out of control or breaks a rule that stops a run
    kExitOutOfControl = 6,
};

// The text of src/cli/usage.txt (Windows-1252), with a line @JSON_KINDS@.
const char* CliUsage();
// The overview of commands and options that --help prints (Windows-1252):
// CliUsage with the kinds of the JSON document filled in from the procedure
// table. The manual page zam-cli(1) is made from the printed text.
std::string CliHelp();

// One zam-cli run: the words after the command and its options, all in
// Windows-1252, and the two streams (UTF-8).
struct TCliContext {
    std::vector<std::string> args;
    std::map<std::string, std::string> options; // "--view" -> "2", "--graphic" -> ""
    std::ostream& out;
    std::ostream& err;
    std::vector<std::string> rawArgs; // as given (UTF-8): what the painting program is called with

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    std::optional<std::string> Option(const std::string& option) const;
};

// The usage text and the problem on err; returns the usage exit code.
int Usage(std::ostream& err, const std::string& problem);
// A message line on err in UTF-8.
void Say(std::ostream& err, const std::string& text);

// Loads the data file for a command; the exit code says why not (with its
// message on err).
class TSectionFile;
int LoadDataFile(const std::string& name, TSectionFile& list, std::ostream& err);
// The part of LoadDataFile that needs no reading: the name is a file that is there.
int CheckDataFileName(const std::string& name, std::ostream& err);

// Start directory, settings and base data of --home, else $ZAM_HOME, else
// the user's data folder when it exists (nothing is created); false with a
// message when a given folder does not exist.
bool StartHome(const TCliContext& c);

}
