#include "gui/dialogs/message_box_dialog.h"

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "platform/console_dialogs.h"
#include "platform/user_dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zam {

namespace {
    std::vector<TMsgButton> ButtonSet(int buttons)
    {
        switch (buttons) {
        case kBtnOkCancel:
            return { { "OK", kResOk }, { "Abbrechen", kResCancel } };
        case kBtnYesNo:
            return { { "&Ja", kResYes }, { "&Nein", kResNo } };
        case kBtnYesNoCancel:
            return { { "&Ja", kResYes }, { "&Nein", kResNo }, { "Abbrechen", kResCancel } };
        default:
            return { { "OK", kResOk } };
        }
    }
}

TDlgBox::TDlgBox(
    int kind, int buttons, const std::string& text, int helpContext, int position, QWidget* parent)
    : QDialog(parent)
    , result_(SafeAnswer(buttons))
    , position_(position)
{
    std::vector<TMsgButton> set = ButtonSet(buttons);
    Build({ .kind = kind,
        .text = text,
        .buttons = set,
        .defaultResult = set.front().result,
        .helpContext = helpContext });
}

TDlgBox::TDlgBox(const TButtonMessage& message, int position, QWidget* parent)
    : QDialog(parent)
    , result_(message.defaultResult)
    , position_(position)
{
    Build(message);
}

void TDlgBox::Build(const TButtonMessage& message)
{
    int kind = message.kind;
    NoMaximiseButton(*this);
    setWindowTitle(ToQString(MessageCaption(kind)));
    QStyle::StandardPixmap icon = kind == kMsgConfirm ? QStyle::SP_MessageBoxQuestion
        : kind == kMsgError                           ? QStyle::SP_MessageBoxCritical
        : kind == kMsgInfo                            ? QStyle::SP_MessageBoxInformation
                                                      : QStyle::SP_MessageBoxWarning;
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
    auto* label = new QLabel(MessageText(message.text), this);
    label->setObjectName("text");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(8, 8, 8, 8);
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addWidget(label, 1);

    auto* box = new QDialogButtonBox(this);
    for (const auto& b : message.buttons) {
        QPushButton* button = box->addButton(ToQString(b.caption), QDialogButtonBox::ActionRole);
        int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            result_ = result;
            accept();
        });
        if (result == message.defaultResult) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    AddHelpButton(*box, message.helpContext, position_);
    // a lone OK without help is centred
    if (message.buttons.size() == 1 && message.helpContext <= 0)
        box->setCenterButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(box);
}

int TDlgBox::Run()
{
    PlaceBox(*this, position_);
    exec();
    return result_;
}

}
