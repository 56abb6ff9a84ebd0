#include "platform/user_dialogs.h"

#include "platform/console_dialogs.h"

#include <algorithm>
#include <iostream>

namespace zam {

namespace {
    TUserDialogs* g_dialogs = nullptr;
    int g_position = 0;
    int g_lastPosition = 0;

    TUserDialogs& DefaultDialogs()
    {
        static TConsoleDialogs console(std::cerr);
        return console;
    }
}

void SetUserDialogs(TUserDialogs* dialogs) { g_dialogs = dialogs; }

TUserDialogs& UserDialogs() { return g_dialogs != nullptr ? *g_dialogs : DefaultDialogs(); }

void SetDialogPosition(int code) { g_position = std::clamp(code, 0, 4); }

int TakeDialogPosition()
{
    int code = g_position;
    g_position = 0;
    g_lastPosition = code;
    return code;
}

int LastDialogPosition() { return g_lastPosition; }

int MessageBox(int kind, int buttons, const std::string& text, int helpContext)
{
    return UserDialogs().MessageBox(
        std::clamp(kind, 1, 4), std::clamp(buttons, 0, 3), text, helpContext, TakeDialogPosition());
}

int AskYesNo(const std::string& text) { return MessageBox(kMsgConfirm, kBtnYesNo, text); }

int AskWithButtons(const TButtonMessage& message)
{
    TButtonMessage m = message;
    m.kind = std::clamp(m.kind, 1, 4);
    return UserDialogs().MessageWithButtons(m, TakeDialogPosition());
}

bool MayDiscardChanges(bool changed)
{
    return !changed
        || AskWithButtons({ .kind = kMsgConfirm,
               .text = kDiscardQuestion,
               .buttons = { { "&Ja", kResYes }, { "&Nein", kResNo } },
               .defaultResult = kResNo })
        == kResYes;
}

void ShowError(const std::string& text)
{
    Beep();
    MessageBox(kMsgError, kBtnOk, text);
}

int ShowInfo(const std::string& text) { return MessageBox(kMsgInfo, kBtnOk, text); }

void CannotCreate(const std::string& file)
{
    MessageBox(kMsgError, kBtnOk, file + " :\r\n\r\nDatei kann nicht angelegt werden!");
}

void ExistsNoOverwrite(const std::string& file)
{
    MessageBox(kMsgError, kBtnOk, file + " :\r\n\r\nDatei existiert schon!\rÜberschreiben nicht zulässig!");
}

void InvalidName(const std::string& file)
{
    MessageBox(kMsgError, kBtnOk, file + " :\r\n\r\nUnzulässiger Dateiname!");
}

int AskOverwrite(const std::string& file)
{
    return MessageBox(kMsgConfirm, kBtnYesNo, file + " : \rDatei existiert schon!\r\n\r\nÜberschreiben?");
}

int AskCreate(const std::string& file)
{
    return MessageBox(kMsgConfirm, kBtnYesNo, file + " : \rDatei existiert nicht!\r\n\r\nNeu anlegen?");
}

void Beep() { UserDialogs().Beep(); }

void ShowStatus(const std::string& text) { UserDialogs().Status(text); }

std::optional<std::string> ChooseFile(const std::string& title, const std::string& startDir,
    const std::string& proposedName, TFileModes modes, const std::string& filter)
{
    return UserDialogs().ChooseFile(title, startDir, proposedName, modes, filter, TakeDialogPosition());
}

std::optional<std::string> ChooseDirectory(const std::string& caption, const std::string& startDir)
{
    return UserDialogs().ChooseFile(caption, startDir, "", { TFileMode::Folder }, "", TakeDialogPosition());
}

std::optional<std::string> ChooseDataFile(const std::string& caption, const std::string& startDir,
    const std::string& pattern, const std::string& filter, int helpContext, const std::string& proposedName)
{
    return UserDialogs().ChooseDataFile(
        caption, startDir, pattern, filter, proposedName, helpContext, TakeDialogPosition());
}

int ChooseOption(const std::string& caption, const std::string& groupCaption,
    const std::vector<std::string>& items, int helpContext, int preselected)
{
    int pre = std::clamp(preselected, -1, static_cast<int>(items.size()) - 1);
    return UserDialogs().ChooseOption(caption, groupCaption, items, helpContext, pre, TakeDialogPosition());
}

int ChooseOption(const std::string& caption, const std::string& groupCaption, std::string_view caretItems,
    int helpContext, int preselected)
{
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        std::size_t caret = caretItems.find('^', start);
        items.emplace_back(caretItems.substr(start, caret - start));
        if (caret == std::string_view::npos)
            break;
        start = caret + 1;
    }
    return ChooseOption(caption, groupCaption, items, helpContext, preselected);
}

int ChooseFromList(const TListChoice& choice)
{
    if (choice.items.empty())
        return -1;
    return UserDialogs().ChooseFromList(choice, TakeDialogPosition());
}

int ChooseAction(const TListChoice& choice)
{
    return UserDialogs().ChooseAction(choice, TakeDialogPosition());
}

std::optional<std::string> EnterPassword(const std::string& caption, const std::string& prompt)
{
    return UserDialogs().EnterPassword(caption, prompt, TakeDialogPosition());
}

bool EditText(const std::string& caption, const std::string& prompt, const std::string& unitLabel,
    int helpContext, int maxLength, std::string& text)
{
    return UserDialogs().EditText(
        caption, prompt, unitLabel, helpContext, maxLength, text, TakeDialogPosition());
}

}
