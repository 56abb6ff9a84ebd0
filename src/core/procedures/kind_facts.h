#pragma once

namespace zam {

// Kinds of data files, from the extension; 0 unknown. A procedure states its
// number in its own layout (kFile.kind) and takes the next free one; here are
// only the kinds that are no procedure folder: the control charts, the
// exchange table and the base data.
enum TProcedureKindValue {
    kKindUnknown = 0,
    kKindMeanChart = 7,
    kKindRecoveryChart = 8,
    kKindBlankChart = 9,
    kKindRangeChart = 10,
    kKindExtendedRangeChart = 11,
    kKindTable = 14,
    kKindBaseData = 15,
};

// What a procedure's own files know of their kind: its number, the
// extension, the kind name and the lines of [IO-CTRL] for the total import and export.
struct TKindFacts {
    int kind; // the number of the kind, unique among all kinds
    const char* extension; // ".klb"
    const char* kindName;
    int ioInputLine;
    int ioOutputLine;
};

}
