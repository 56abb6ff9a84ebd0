#pragma once

#include <string>

namespace zam {

// Where an installed ZAM keeps what it reads and never writes: the help
// pages and the demo laboratory in <prefix>/share/zam, found from the
// program's folder <prefix>/bin; a program run from the build tree reads
// them from the source tree instead.

// The folder of the running program, told once at start (empty: unknown).
void SetProgramDirectory(const std::string& directory);
const std::string& ProgramDirectory();

// <programDirectory>/../share/zam when it exists, else empty: then the
// program is not installed there.
std::string InstalledDataDirectory(const std::string& programDirectory);

// The program that zam-cli runs for plot and print (it links the painting
// library, zam-cli does not): beside the program in the build tree, else
// in <prefix>/libexec/zam; empty when neither is there.
std::string PaintProgram(const std::string& programDirectory);
// The folder of zam-cli seen from the painting program's folder: the same
// in the build tree, <prefix>/bin from <prefix>/libexec/zam.
std::string ProgramDirectoryOfPaintProgram(const std::string& paintDirectory);

// The help pages: $ZAM_HELP_DIR, else the installation's, else the source
// tree's.
std::string InstalledHelpDirectory();
// The demo laboratory (base data and data files of every kind):
// $ZAM_EXAMPLES_DIR, else the installation's, else the source tree's; empty
// when none exists.
std::string DemoLaboratoryDirectory();
// The reference cases of the validation kit: $ZAM_VALIDATION_DIR, else the
// installation's, else the source tree's.
std::string ValidationCaseDirectory();
// zam-cli beside the running program, else the build tree's.
std::string CliProgram();

}
