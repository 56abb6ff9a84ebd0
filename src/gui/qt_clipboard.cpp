/*
 * Wraps the Qt application clipboard for text, converting between std::string and QString on each
 * call.
 */
#include "gui/qt_clipboard.h"

#include "paint/qt_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zam {

bool TQtClipboard::HasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // No mime data counts as no text.
    return data != nullptr && data->hasText();
}

std::string TQtClipboard::GetText() const { return FromQString(QGuiApplication::clipboard()->text()); }

void TQtClipboard::SetText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}

}
