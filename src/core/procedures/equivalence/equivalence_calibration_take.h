#pragma once

#include <string>

namespace zam {

// The calibration figures of one method taken from an evaluated calibration
// file: what the dialog shows before "Übernehmen", and where it goes.
class TGlwCalibrationTake {
public:
    // False, with the system's message, for a file that is not a data file or
    // holds no evaluated calibration.
    bool Load(const std::string& file);
    // "Übernahme aus Kalibrierung " and the file name in lower case.
    std::string Caption() const;

    std::string fileName;
    std::string title, method, parameter, measured;
    std::string n, vxo; // Vxo without "%"
};

inline constexpr const char* kGlwCalibrationWithoutResults
    = "Die Kalibrierdatei enthält keine ausgewerteten Daten!";

}
