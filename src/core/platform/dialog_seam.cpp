#include "platform/dialog_seam.h"

#include <algorithm>

namespace zam {

std::string MessageCaption(int kind)
{
    switch (std::clamp(kind, 1, 4)) {
    case kMsgConfirm:
        return "Bestätigen";
    case kMsgError:
        return "Fehler";
    case kMsgInfo:
        return "Information";
    default:
        return "Warnung";
    }
}

int TUserDialogs::MessageWithButtons(const TButtonMessage& message, int) { return message.defaultResult; }

std::optional<std::string> TUserDialogs::ChooseDataFile(const std::string& caption,
    const std::string& startDir, const std::string&, const std::string& filter,
    const std::string& proposedName, int, int position)
{
    return ChooseFile(caption, startDir, proposedName, kOpenExisting, filter, position);
}

std::optional<std::string> TUserDialogs::ChooseDirectory(
    const std::string& title, const std::string& startDir, bool, int, int position)
{
    return ChooseFile(title, startDir, "", { TFileMode::Folder }, "", position);
}

}
