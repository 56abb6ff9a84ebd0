#pragma once

namespace zam {

// Kinds of data files, from the extension; 0 unknown. A new procedure names
// its number in its own layout (next to kFile) and takes the next free one:
// the procedure table is in the order of the numbers.
enum TProcedureKindValue {
    kKindUnknown = 0,
    kKindCalibration = 1,
    kKindVarianceHomogeneity = 2,
    kKindRecoveryFunction = 3,
    kKindBlankValue = 4,
    kKindStandardAddition = 5,
    kKindSampleAnalysis = 6,
    kKindMeanChart = 7,
    kKindRecoveryChart = 8,
    kKindBlankChart = 9,
    kKindRangeChart = 10,
    kKindExtendedRangeChart = 11,
    kKindUncertainty = 12,
    kKindEquivalence = 13,
    kKindTable = 14,
    kKindBaseData = 15,
    kKindMethodComparison = 16,
    kKindQcUncertainty = 17,
};

// What a procedure's own files know of their kind: the extension, the kind
// name and the lines of [IO-CTRL] for the total import and export.
struct TKindFacts {
    const char* extension; // ".klb"
    const char* kindName;
    int ioInputLine;
    int ioOutputLine;
};

}
