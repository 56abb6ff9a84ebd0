#pragma once

#include "procedures/kind_facts.h"

namespace zam {

// Where a measurement uncertainty file keeps what. [DATA] and [RESULTS] are
// cell sections: column 0 the component text, column 1 of [DATA] the
// component's values joined by " ; ", the values of [RESULTS] in column 2
// (readers take any column above 0).
namespace mun {
    inline constexpr TKindFacts kFile { 12, ".mun", "Messunsicherheit", 12, 13 };

    inline constexpr int kMaxRows = 60;
    inline constexpr int kValueColumns = 4;
    inline constexpr double kCoverage = 2.0;

    namespace data {
        inline constexpr int kText = 0;
        inline constexpr int kValues = 1;
    }

    namespace results {
        inline constexpr int kText = 0;
        inline constexpr int kValue = 2;
        // Below the last data row R: R + 2 combined, R + 3 expanded.
        inline constexpr int kCombinedOffset = 2;
        inline constexpr int kExpandedOffset = 3;
    }

    namespace text {
        inline constexpr const char* kKind = "Messunsicherheit";
        inline constexpr const char* kComponents = "Unsicherheitskomponenten";
        inline constexpr const char* kValueHeader = "Std-U [%]";
        inline constexpr const char* kUncertaintyHeader = "Std.-Unsicherheit [%]";
        inline constexpr const char* kCombined = "Kombinierte Unsicherheit";
        inline constexpr const char* kExpanded = "Erweiterte Unsicherheit";
        inline constexpr const char* kValueSeparator = " ; ";
    }
}

}
