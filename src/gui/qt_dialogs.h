#pragma once

#include "platform/user_dialogs.h"

namespace zam {

// The dialog seam with the program's Qt dialogs.
class TQtDialogs : public TUserDialogs {
public:
    int MessageBox(int kind, int buttons, const std::string& text, int helpContext, int position) override;
    int MessageWithButtons(const TButtonMessage& message, int position) override;
    void Beep() override;
    // In the status bar of the program's main window, for a while.
    void Status(const std::string& text) override;
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& startDir,
        const std::string& proposedName, TFileModes modes, const std::string& filter, int position) override;
    int ChooseOption(const std::string& caption, const std::string& groupCaption,
        const std::vector<std::string>& items, int helpContext, int preselected, int position) override;
    int ChooseFromList(const TListChoice& choice, int position) override;
    int ChooseAction(const TListChoice& choice, int position) override;
    std::optional<std::string> EnterPassword(
        const std::string& caption, const std::string& prompt, int position) override;
    bool EditText(const std::string& caption, const std::string& prompt, const std::string& unitLabel,
        int helpContext, int maxLength, std::string& text, int position) override;
    std::optional<std::string> ChooseDataFile(const std::string& caption, const std::string& startDir,
        const std::string& pattern, const std::string& filter, const std::string& proposedName,
        int helpContext, int position) override;
    std::optional<std::string> ChooseDirectory(const std::string& title, const std::string& startDir,
        bool restricted, int helpContext, int position) override;
};

}
