#pragma once

#include <QIcon>

namespace zam {

// The program's own icon: a small control chart (centre line, limits and a
// value series), the same picture as the installed zam.svg.
QIcon ZamIcon();
// Tool icons that must not be confused: a printer and a page going to disk.
QIcon PrintIcon();
QIcon CopyToDiskIcon();

}
