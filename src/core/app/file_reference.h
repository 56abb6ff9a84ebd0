#pragma once

#include <string>

namespace zam {

// A file that another file names: a chart window of the measurement
// uncertainty from quality control data, the partner chart of a rule pack.
struct TFileReference {
    std::string path; // where it is read; empty when nothing is named
    bool outside = false; // refused: it lies outside the data folder
};

// Where a name stored in `namingFile` points. A relative name is relative to
// the folder of the naming file, never to the working folder of the
// process; an absolute name that is no longer there is looked for beside
// the naming file (folders copied or moved together). The file must lie in
// the data folder or one of its subfolders: the program's data folder when
// the naming file lies in it, else the naming file's own folder. Only when
// the base data allow references outside it is any file taken.
TFileReference ResolveFileReference(const std::string& stored, const std::string& namingFile);

// The message of a refused reference, naming it and the folder it left.
std::string OutsideReferenceMessage(const std::string& stored, const std::string& namingFile);

}
