#include "gui/dialogs/dialog_support.h"

#include "app/file_choice.h"
#include "app/help_topics.h"
#include "paint/qt_text.h"
#include "platform/console_dialogs.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QValidator>

namespace zam {

namespace {
    class TUpperValidator : public QValidator {
    public:
        using QValidator::QValidator;
        State validate(QString& input, int&) const override
        {
            input = input.toUpper();
            return Acceptable;
        }
    };
}

void UpperCaseInput(QLineEdit& edit) { edit.setValidator(new TUpperValidator(&edit)); }

QString MessageText(const std::string& text) { return ToQString(MessageLines(text)); }

void PlaceDialog(QDialog& dialog, int position)
{
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    QWidget* opener = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    if (position == 0 && opener != nullptr && opener->isVisible()) {
        QRect frame = opener->frameGeometry();
        dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect area = screen->availableGeometry();
    TPoint2 p = DialogPlacement(position, area.width(), area.height(), dialog.width(), dialog.height());
    dialog.move(area.left() + p.x, area.top() + p.y);
}

void AddHelpButton(QDialogButtonBox& box, int helpContext, int position)
{
    if (helpContext <= 0)
        return;
    QPushButton* help = box.addButton(ToQString("&Hilfe"), QDialogButtonBox::HelpRole);
    help->setAutoDefault(false);
    QObject::connect(
        help, &QPushButton::clicked, [helpContext, position] { ShowHelp(helpContext, position); });
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), box.window());
    QObject::connect(key, &QShortcut::activated, help, &QPushButton::click);
}

void NoMaximiseButton(QWidget& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void SetHint(QWidget& widget, const std::string& hint)
{
    std::size_t bar = hint.find('|');
    widget.setToolTip(ToQString(hint.substr(0, bar)));
    widget.setStatusTip(ToQString(bar == std::string::npos ? hint : hint.substr(bar + 1)));
}

}
