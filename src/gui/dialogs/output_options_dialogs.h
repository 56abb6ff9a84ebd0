#pragma once

#include "app/settings.h"

#include <string>

class QWidget;

namespace zam {

// The colour chooser; true when the returned colour differs.
bool ChooseColour(const std::string& caption, TColour& colour, QWidget* parent = nullptr);
// The number chooser: the chosen value, the current one on cancel.
int ChooseNumber(const std::string& caption, const std::string& label, int current, int maximum, int minimum,
    QWidget* parent = nullptr);
// The text options dialog; on a change it has stored, saved and spread the
// settings itself.
bool EditTextOptions(bool hideSeparator, int copyMode, QWidget* parent = nullptr);
// The graphics options dialog on a block; true when OK changed it.
bool EditGraphicsOptions(TGraphicsBlock& block, bool fromEditor, QWidget* parent = nullptr);

}
