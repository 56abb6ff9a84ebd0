#pragma once

#include <string>

namespace zam {

// The help viewer seam: shows pages of the help folder.
class THelpViewer {
public:
    virtual ~THelpViewer() = default;
    virtual void ShowPage(const std::string& file) = 0;
    virtual void ShowContents(const std::string& folder) = 0;
    virtual void ShowIndex(const std::string& folder) = 0;
    virtual void CloseAll() = 0;
};
void SetHelpViewer(THelpViewer* viewer);
// The installed viewer, nullptr when there is none (console, tests).
THelpViewer* HelpViewer();

}
