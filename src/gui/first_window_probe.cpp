#include "gui/first_window_probe.h"

#include "gui/event_filter_function.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace zam {

namespace {
    bool EndAtFirstExpose(QObject* watched, QEvent* event)
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            std::fflush(nullptr);
            // the measurement ends here: nothing of the session is to be kept
            std::_Exit(0);
        }
        return false;
    }
}

void InstallFirstWindowProbe()
{
    if (std::getenv("ZAM_FIRST_WINDOW_PROBE") == nullptr)
        return;
    QApplication::instance()->installEventFilter(
        new TFunctionFilter(EndAtFirstExpose, QApplication::instance()));
}

}
