#pragma once

class QWidget;

namespace zam {

// "Hilfe > Programmprüfung": runs the validation kit (zam-cli validate) as
// its own process with a progress bar, so that the window stays responsive,
// tells the verdict and opens the report written into the data folder.
void RunProgramValidation(QWidget* parent);

}
