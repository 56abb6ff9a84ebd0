#pragma once

#include "output/graphics_editor.h"

class QWidget;

namespace zam {

// The graphics editor on a picture; true when OK changed it. memory null:
// the layout memory is not offered.
bool EditPicture(TPic& picture, TLayoutMemory* memory, QWidget* parent = nullptr);

}
