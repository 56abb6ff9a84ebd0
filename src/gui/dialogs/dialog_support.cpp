/*
 * Shared helpers for the program's Qt dialogs: placing a dialog on the screen, returning the
 * keyboard focus after a modal dialog, button boxes with help, and small field behaviours.
 * Placement first settles the dialog's size in Prepare. It then centres the dialog on the visible
 * window that opened it, or positions it on the primary screen from DialogPlacement, and
 * KeepOnScreen clamps the frame into the available area. Focus return is an application-wide event
 * filter: a dialog's Show stores the focused widget in a dynamic property, and its Hide clears
 * that property and queues GiveBack on the event loop.
 */
#include "gui/dialogs/dialog_support.h"

#include "app/file_choice.h"
#include "app/help_topics.h"
#include "gui/event_filter_function.h"
#include "paint/qt_text.h"
#include "platform/console_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace zam {

namespace {
    class TUpperValidator : public QValidator {
    public:
        using QValidator::QValidator;
        // The text is replaced in place by its capitals and is never refused, so the validator
        // only changes case and leaves the cursor argument alone.
        State validate(QString& input, int&) const override
        {
            input = input.toUpper();
            return Acceptable;
        }
    };
}

// The validator is parented to the edit, so Qt deletes it together with the edit.
void UpperCaseInput(QLineEdit& edit) { edit.setValidator(new TUpperValidator(&edit)); }

QString MessageText(const std::string& text) { return ToQString(MessageLines(text)); }

// A modal dialog comes before the active window, so a question asked while a dialog is open lands
// over that dialog; the last fallback is the first visible QMainWindow among the top-level
// widgets.
QWidget* AskingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible())
            return w;
    return nullptr;
}

namespace {
    // The visible window the dialog belongs to: its parent's window, or the
    // next visible one up (a hidden panel's own parent).
    QWidget* Opener(const QDialog& dialog)
    {
        QWidget* w = dialog.parentWidget();
        // Each step climbs from a hidden window to that window's parent; the loop ends with
        // nullptr when no ancestor window is visible.
        while (w != nullptr && !w->window()->isVisible())
            w = w->window()->parentWidget();
        return w != nullptr ? w->window() : nullptr;
    }

    void Prepare(QDialog& dialog)
    {
        // WA_Resized is set once resize() has been called, so a dialog that chose its own size
        // (the file chooser's 800 by 480) keeps it; any other dialog gets its size hint before
        // width() and height() are used for the position.
        if (!dialog.testAttribute(Qt::WA_Resized))
            dialog.adjustSize();
    }

    bool CentreOnOpener(QDialog& dialog)
    {
        QWidget* opener = Opener(dialog);
        if (opener == nullptr)
            return false;
        QRect frame = opener->frameGeometry();
        // For example, an opener frame at 100,100 of 800 by 600 has its centre at 499,399, so a
        // 300 by 200 dialog moves to 349,299 before it is clamped onto the screen.
        dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        KeepOnScreen(dialog);
        return true;
    }

    void ByCode(QDialog& dialog, int position)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        QRect area = screen->availableGeometry();
        // DialogPlacement works in coordinates relative to the available area, so the area's
        // top-left corner is added back here.
        TPoint2 p = DialogPlacement(position, area.width(), area.height(), dialog.width(), dialog.height());
        dialog.move(area.left() + p.x, area.top() + p.y);
    }
}

void KeepOnScreen(QWidget& window)
{
    // Uses the window's own screen, else the primary one; without either the window is not moved.
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect area = screen->availableGeometry();
    // before the window manager framed it, the frame is the window
    QRect frame = window.frameGeometry();
    // The upper bound is the last position at which the frame still fits. std::max keeps it no
    // lower than the area edge when the frame is larger than the area, so the clamp stays valid
    // and the left and top edges, with the title bar, win. Example: area 0..1919, frame 400 wide
    // at 1700 gives a bound of 1520.
    int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1));
    int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
    // Moves only when clamping changed something.
    if (x != frame.left() || y != frame.top())
        window.move(x, y);
}

void PlaceDialog(QDialog& dialog, int position)
{
    Prepare(dialog);
    // Only code 0 tries the opener; other codes, and code 0 without a visible opener, are placed
    // by code on the primary screen.
    if (position == 0 && CentreOnOpener(dialog))
        return;
    ByCode(dialog, position);
}

void PlaceBox(QDialog& dialog, int position)
{
    Prepare(dialog);
    // The opener wins whatever the code; the code is used only when there is no visible opener.
    if (!CentreOnOpener(dialog))
        ByCode(dialog, position);
}

namespace {
    // Name of the dynamic property in which a shown dialog keeps a QPointer to the widget that is
    // to get the focus back.
    constexpr const char* kHadFocus = "zamHadFocus";

    // The widget with the focus; for the edit of a grid cell, the grid,
    // which keeps its cell when the edit goes.
    QWidget* FocusToKeep()
    {
        QWidget* focus = QApplication::focusWidget();
        // Walks from the focus widget up to its window; for example, a cell editor inside a table
        // view yields the table view.
        for (QWidget* w = focus; w != nullptr && !w->isWindow(); w = w->parentWidget())
            if (auto* view = qobject_cast<QAbstractItemView*>(w))
                return view;
        return focus;
    }

    void GiveBack(const QPointer<QWidget>& focus)
    {
        // The QPointer is null when the widget was deleted while the dialog was open.
        if (!focus || !focus->isVisible())
            return;
        QWidget* window = focus->window();
        // a dialog still open above it keeps the focus
        QWidget* modal = QApplication::activeModalWidget();
        // Another modal dialog on top of a different window keeps the focus.
        if (modal != nullptr && modal != window)
            return;
        window->activateWindow();
        // the command may have moved on and put the focus elsewhere
        QWidget* now = window->focusWidget();
        // A different visible focus widget outside the remembered one means the focus has moved
        // on, so it is left there.
        if (now != nullptr && now != focus && now->isVisible() && !focus->isAncestorOf(now))
            return;
        focus->setFocus(Qt::OtherFocusReason);
    }

    // Remembers the focus widget when a modal dialog shows and gives the
    // focus back when it hides.
    bool ReturnFocus(QObject* watched, QEvent* event)
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || !dialog->isWindow())
            return false;
        // Only the first Show records, because the property is still unset then; a focus already
        // inside the dialog itself is not recorded.
        if (event->type() == QEvent::Show && !dialog->property(kHadFocus).isValid()) {
            QWidget* focus = FocusToKeep();
            if (focus != nullptr && focus->window() != dialog)
                dialog->setProperty(kHadFocus, QVariant::fromValue(QPointer<QWidget>(focus)));
        } else if (event->type() == QEvent::Hide && dialog->property(kHadFocus).isValid()) {
            // The property is read and cleared before the call is queued, so the next Show of the
            // same dialog records afresh.
            QPointer<QWidget> focus = dialog->property(kHadFocus).value<QPointer<QWidget>>();
            dialog->setProperty(kHadFocus, QVariant());
            // after the window system has activated the window below
            QTimer::singleShot(0, [focus] { GiveBack(focus); });
        }
        // Always false: the filter only watches, and every event goes on to its target.
        return false;
    }
}

void InstallFocusReturn()
{
    // The static pointer makes repeated calls do nothing, and nothing is installed before the
    // application object exists; the filter is owned by that object.
    static TFunctionFilter* filter = nullptr;
    if (filter != nullptr || QCoreApplication::instance() == nullptr)
        return;
    filter = new TFunctionFilter(ReturnFocus, QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void AddHelpButton(QDialogButtonBox& box, int helpContext, int position)
{
    // A context of zero or less means no help button and no F1.
    if (helpContext <= 0)
        return;
    QPushButton* help = box.addButton(ToQString("&Hilfe"), QDialogButtonBox::HelpRole);
    // Not auto-default, so Enter in the dialog does not open help.
    help->setAutoDefault(false);
    QObject::connect(
        help, &QPushButton::clicked, [helpContext, position] { ShowHelp(helpContext, position); });
    // F1 in the box's window clicks the button, so both take the same path to ShowHelp.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), box.window());
    QObject::connect(key, &QShortcut::activated, help, &QPushButton::click);
}

QDialogButtonBox* OkCancelBox(QDialog& dialog, int helpContext)
{
    auto* box = new QDialogButtonBox(&dialog);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // Help opens at position 0; only rejected is wired here.
    AddHelpButton(*box, helpContext, 0);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

void FocusField(QLineEdit& edit)
{
    edit.setFocus();
    edit.selectAll();
}

void NoMaximiseButton(QWidget& dialog)
{
    // setWindowFlags replaces all flags at once, so a caller that wants another button must add it
    // afterwards, as the file chooser does.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void SetHint(QWidget& widget, const std::string& hint)
{
    // "Save|Saves the file" gives the tooltip "Save" and the status tip "Saves the file"; without
    // a bar, substr(0, npos) makes both the whole hint.
    std::size_t bar = hint.find('|');
    widget.setToolTip(ToQString(hint.substr(0, bar)));
    widget.setStatusTip(ToQString(bar == std::string::npos ? hint : hint.substr(bar + 1)));
}

void ShowTextLimit(QLineEdit& edit, const std::string& name, int limit, int typed)
{
    // For example, with limit 30 and typed 40 the field takes 40 characters and turns red past 30.
    edit.setMaxLength(std::max(typed, limit));
    edit.setProperty("textLimit", limit);
    edit.setProperty("textLimitTip", ToQString(name + ": höchstens " + std::to_string(limit) + " Zeichen"));
    // The limit and tip are read from properties, not captured, so a later call with a new limit
    // updates the one existing connection.
    auto mark = [&edit](const QString& text) {
        bool over = text.size() > edit.property("textLimit").toInt();
        edit.setStyleSheet(over ? QStringLiteral("QLineEdit { background: #ffc8c8; }") : QString());
        edit.setToolTip(over ? edit.property("textLimitTip").toString() : QString());
    };
    // The property ensures each edit is connected only once, however often this is called.
    if (!edit.property("textLimitShown").toBool()) {
        edit.setProperty("textLimitShown", true);
        QObject::connect(&edit, &QLineEdit::textChanged, &edit, mark);
    }
    // Marks the present text at once, since textChanged fires only on later edits.
    mark(edit.text());
}

}
