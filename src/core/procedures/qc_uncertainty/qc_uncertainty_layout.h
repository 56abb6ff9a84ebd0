#pragma once

#include "procedures/kind_facts.h"

namespace zam {

// Where a file of the measurement uncertainty from quality control data
// (".qmu") keeps what. The user's choices are kept as typed or chosen, so
// that a re-evaluation reads the charts again and takes their new values;
// the evaluation writes what it found into the result sections, so that the
// pages of a stored file need no chart.
//
// The extension's first two letters are shared by no other kind, so the
// backup "._qm" and the lock ".§qm" never meet those of ".mun" ("._mu").
namespace qmu {
    // No total import (the sources are chosen, not typed in columns); the
    // total export writes the pages.
    inline constexpr TKindFacts kFile { 17, ".qmu", "MU aus QK-Daten", -1, -1 };
    inline constexpr const char* kExtension = ".qmu";
    inline constexpr const char* kMask = "*.qmu";
    inline constexpr int kMaxSources = 20; // lines of [SOURCES]
    inline constexpr int kMaxReferences = 60; // lines of [REFERENCES]
    inline constexpr double kDefaultCoverage = 2.0;

    // The common head (lines 0..4, base/common_head.h), then these.
    namespace head {
        inline constexpr int kCoverage = 5; // k as typed, empty reads as 2
        inline constexpr int kConcentration = 6; // as typed, empty: none
        inline constexpr int kBiasSource = 7; // see bias_source
        inline constexpr int kBiasScale = 8; // scale of the reference table, see scale
        inline constexpr int kLines = 9;
    }

    namespace section {
        inline constexpr const char* kSources = "[SOURCES]";
        // a section name needs six letters, so the table is not "[BIAS]"
        inline constexpr const char* kBias = "[REFERENCES]";
        inline constexpr const char* kRecovery = "[RECOVERY]";
        inline constexpr const char* kResults = "[RESULTS]";
        inline constexpr const char* kResNum = "[RESNUM]";
        inline constexpr const char* kSourceResults = "[SOURCERES]";
        inline constexpr const char* kBiasResults = "[BIASRES]";
        inline constexpr const char* kProtocol = "[PROTOCOL]";
    }

    // One-character codes of the choices.
    namespace scale {
        inline constexpr char kAbsolute = 'A'; // in the unit of the parameter
        inline constexpr char kRelative = 'R'; // in % of the value
    }

    namespace bias_source {
        inline constexpr char kReferences = '1'; // the table of [REFERENCES]
        inline constexpr char kRecoveryChart = '2'; // the window of [RECOVERY]
    }

    namespace source_kind {
        inline constexpr char kMeanChart = 'X'; // standard deviation of the control sample
        inline constexpr char kRangeChart = 'R'; // mean range / d2 of the parallel determinations
        inline constexpr char kTyped = 'V'; // a value typed with its source text
    }

    // The windows of chart values: the five the value taking from a mean
    // chart offers, and running numbers chosen by the user.
    namespace window {
        inline constexpr char kAll = 'A';
        inline constexpr char kLastPeriods = 'P'; // the last min(P, 5) complete periods
        inline constexpr char kLast60 = '6';
        inline constexpr char kLastPeriod = 'L'; // the last complete period
        inline constexpr char kLastLength = 'N'; // the last L values
        inline constexpr char kFixed = 'F'; // first..last as stored
    }

    // [SOURCES]: one u(Rw) source a line, fields joined by "^" (a "^" typed
    // in a text is stored as a blank).
    namespace sources {
        inline constexpr int kKind = 0; // source_kind
        inline constexpr int kScale = 1; // scale; a range chart is always relative
        inline constexpr int kText = 2; // typed: the source text; chart: the chart file as chosen
        inline constexpr int kValue = 3; // typed: the standard uncertainty as typed
        inline constexpr int kWindow = 4; // chart: window
        inline constexpr int kFirst = 5; // fixed window: running numbers
        inline constexpr int kLast = 6;
        // chart: "1" leaves the window's out-of-control values out; empty (a
        // file of an earlier version) takes them
        inline constexpr int kExclude = 7;
        inline constexpr int kFields = 8;
    }

    // The code of kExclude and recovery::kExclude.
    inline constexpr char kExcludeOutOfControl = '1';

    // [REFERENCES]: one result on a reference material or of a proficiency test
    // a line, fields joined by "^", numbers as typed.
    namespace bias {
        inline constexpr int kKind = 0; // reference_kind
        inline constexpr int kText = 1; // the material or the round
        inline constexpr int kMeasured = 2;
        inline constexpr int kReference = 3; // certified or assigned value
        inline constexpr int kUncertainty = 4; // reference material: standard uncertainty u(ref)
        inline constexpr int kSd = 5; // proficiency test: standard deviation of the participants
        inline constexpr int kParticipants = 6; // proficiency test: their number
        inline constexpr int kUncertaintyScale = 7; // scale of u(ref) and of the standard deviation
        inline constexpr int kFields = 8;
    }

    namespace reference_kind {
        inline constexpr char kMaterial = 'M';
        inline constexpr char kProficiencyTest = 'P';
    }

    // [RECOVERY]: the window of a recovery rate chart.
    namespace recovery {
        inline constexpr int kFile = 0; // the chart file as chosen
        inline constexpr int kWindow = 1; // window
        inline constexpr int kFirst = 2;
        inline constexpr int kLast = 3;
        inline constexpr int kSpiking = 4; // standard uncertainty of the spiking in %, as typed
        inline constexpr int kExclude = 5; // as sources::kExclude
        inline constexpr int kLines = 6;
    }

    // [RESNUM]: coded reals, in the working scale (% when relative).
    namespace resnum {
        inline constexpr int kScale = 0; // 1 relative, 0 absolute
        inline constexpr int kURw = 1;
        inline constexpr int kRmsBias = 2;
        inline constexpr int kUCref = 3;
        inline constexpr int kUBias = 4;
        inline constexpr int kUc = 5;
        inline constexpr int kK = 6;
        inline constexpr int kU = 7;
        inline constexpr int kConcentration = 8; // 0 without one
        inline constexpr int kUAbs = 9; // at the concentration, 0 without one
        inline constexpr int kLines = 10;
    }

    // [RESULTS]: the finished display texts of the same quantities, line by line as [RESNUM].

    // [SOURCERES]: one line a [SOURCES] line, fields joined by "^": what the
    // pages show of it, as found by the evaluation.
    namespace source_results {
        inline constexpr int kN = 0; // values of the window; 0 for a typed value
        inline constexpr int kMean = 1; // of the window's values
        inline constexpr int kValue = 2; // the standard uncertainty in the source's own scale
        inline constexpr int kWorking = 3; // the same in the working scale
        inline constexpr int kFile = 4; // chart file name without folder
        inline constexpr int kChartKind = 5;
        inline constexpr int kLabel = 6; // "letzte 60 Werte"
        inline constexpr int kFirst = 7; // running numbers
        inline constexpr int kLast = 8;
        inline constexpr int kFirstDate = 9;
        inline constexpr int kLastDate = 10;
        // running numbers of the window's out-of-control values, joined by blanks
        inline constexpr int kOutOfControl = 11;
        inline constexpr int kExcluded = 12; // "1": they were left out
        inline constexpr int kFields = 13;
    }

    // [BIASRES]: one line a [REFERENCES] line (bias, u(Cref) in the table's
    // scale), or for a recovery chart one line with the window fields of
    // [SOURCERES] (kValue the RMS of the deviations from 100 %).
    namespace bias_results {
        inline constexpr int kBias = 0;
        inline constexpr int kUCref = 1;
        inline constexpr int kFields = 2;
    }
}

}
