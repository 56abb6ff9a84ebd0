#include "platform/scripted_dialogs.h"

#include "platform/console_dialogs.h"

namespace zam {

TScriptedDialogs::TScriptedDialogs()
    : previous_(&UserDialogs())
{
    SetUserDialogs(this);
}

TScriptedDialogs::~TScriptedDialogs() { SetUserDialogs(previous_); }

int TScriptedDialogs::NextAnswer(int fallback)
{
    if (answers.empty())
        return fallback;
    int a = answers.front();
    answers.pop_front();
    return a;
}

int TScriptedDialogs::MessageBox(
    int kind, int buttons, const std::string& text, int helpContext, int position)
{
    messages.push_back({ kind, buttons, text, helpContext, position });
    return NextAnswer(SafeAnswer(buttons));
}

int TScriptedDialogs::MessageWithButtons(const TButtonMessage& message, int position)
{
    std::vector<std::string> captions;
    for (const TMsgButton& b : message.buttons)
        captions.push_back(b.caption);
    messages.push_back(
        { message.kind, -1, message.text, message.helpContext, position, captions, message.defaultResult });
    return NextAnswer(message.defaultResult);
}

void TScriptedDialogs::Beep() { ++beeps; }

std::optional<std::string> TScriptedDialogs::ChooseFile(const std::string& title, const std::string& startDir,
    const std::string& proposedName, TFileModes modes, const std::string& filter, int position)
{
    requests.push_back(
        { "ChooseFile", title, "", { startDir, proposedName, filter }, -1, 0, position, modes });
    if (files.empty())
        return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
}

int TScriptedDialogs::ChooseOption(const std::string& caption, const std::string& groupCaption,
    const std::vector<std::string>& items, int helpContext, int preselected, int position)
{
    requests.push_back(
        { "ChooseOption", caption, groupCaption, items, preselected, helpContext, position, {} });
    return NextAnswer(-1);
}

int TScriptedDialogs::ChooseFromList(const TListChoice& choice, int position)
{
    requests.push_back({ "ChooseFromList", choice.caption, choice.label, choice.items, choice.preselected,
        choice.helpContext, position, {} });
    return NextAnswer(-1);
}

int TScriptedDialogs::ChooseAction(const TListChoice& choice, int position)
{
    requests.push_back({ "ChooseAction", choice.caption, choice.label, choice.items, choice.preselected,
        choice.helpContext, position, {} });
    return NextAnswer(-1);
}

std::optional<std::string> TScriptedDialogs::EnterPassword(
    const std::string& caption, const std::string& prompt, int position)
{
    requests.push_back({ "EnterPassword", caption, prompt, {}, -1, 0, position, {} });
    if (texts.empty())
        return std::nullopt;
    std::string answer = texts.front();
    texts.pop_front();
    return answer;
}

bool TScriptedDialogs::EditText(const std::string& caption, const std::string& prompt,
    const std::string& unitLabel, int helpContext, int, std::string& text, int position)
{
    requests.push_back({ "EditText", caption, prompt, { unitLabel, text }, -1, helpContext, position, {} });
    if (texts.empty())
        return false;
    std::string answer = texts.front();
    texts.pop_front();
    while (!answer.empty() && answer.back() == ' ')
        answer.pop_back();
    if (answer == text)
        return false;
    text = answer;
    return true;
}

std::vector<std::string> TScriptedDialogs::Texts() const
{
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}

void TScriptedDialogs::Clear()
{
    messages.clear();
    requests.clear();
    statuses.clear();
    beeps = 0;
}

}
