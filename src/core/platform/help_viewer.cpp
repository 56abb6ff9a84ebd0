#include "platform/help_viewer.h"

namespace zam {

namespace {
    THelpViewer* g_viewer = nullptr;
}

void SetHelpViewer(THelpViewer* viewer) { g_viewer = viewer; }

THelpViewer* HelpViewer() { return g_viewer; }

}
