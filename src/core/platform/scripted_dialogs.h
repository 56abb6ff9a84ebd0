#pragma once

#include "platform/user_dialogs.h"

#include <deque>

namespace zam {

// Dialogs for tests: every call is recorded, answers come from queues and,
// when a queue is empty, are the safe answers of the console version.
class TScriptedDialogs : public TUserDialogs {
public:
    struct TMessage {
        int kind = 0;
        int buttons = 0;
        std::string text;
        int helpContext = 0;
        int position = 0;
        // A message with its own buttons: their captions and the default answer.
        std::vector<std::string> captions {};
        int defaultResult = 0;
    };
    struct TRequest {
        std::string what; // "ChooseFile", "ChooseOption", ...
        std::string caption;
        std::string detail; // label, group caption or prompt
        std::vector<std::string> items; // choices; for ChooseFile dir, name, filter
        int preselected = -1;
        int helpContext = 0;
        int position = 0;
        TFileModes fileModes; // ChooseFile
    };

    std::vector<TMessage> messages;
    std::vector<TRequest> requests;
    std::vector<std::string> statuses;
    int beeps = 0;

    // Answers for MessageBox and the choosers, in call order.
    std::deque<int> answers;
    std::deque<std::optional<std::string>> files;
    std::deque<std::string> texts;

    // Installs itself for its lifetime.
    TScriptedDialogs();
    ~TScriptedDialogs() override;
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    int MessageBox(int kind, int buttons, const std::string& text, int helpContext, int position) override;
    // Recorded as a message (buttons -1); answered from the queue, else with the default.
    int MessageWithButtons(const TButtonMessage& message, int position) override;
    void Beep() override;
    void Status(const std::string& text) override { statuses.push_back(text); }
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& startDir,
        const std::string& proposedName, TFileModes modes, const std::string& filter, int position) override;
    int ChooseOption(const std::string& caption, const std::string& groupCaption,
        const std::vector<std::string>& items, int helpContext, int preselected, int position) override;
    int ChooseFromList(const TListChoice& choice, int position) override;
    int ChooseAction(const TListChoice& choice, int position) override;
    bool EditText(const std::string& caption, const std::string& prompt, const std::string& unitLabel,
        int helpContext, int maxLength, std::string& text, int position) override;
    // the next of the texts (nullopt when there is none)
    std::optional<std::string> EnterPassword(
        const std::string& caption, const std::string& prompt, int position) override;

    // Texts of all messages so far, in order.
    std::vector<std::string> Texts() const;
    void Clear();

private:
    TUserDialogs* previous_;
    int NextAnswer(int fallback);
};

}
