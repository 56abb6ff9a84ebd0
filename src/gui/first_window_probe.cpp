#include "gui/first_window_probe.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace zam {

namespace {
    class TFirstWindowProbe : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* window = qobject_cast<QWindow*>(watched);
            if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
                std::fflush(nullptr);
                // the measurement ends here: nothing of the session is to be kept
                std::_Exit(0);
            }
            return QObject::eventFilter(watched, event);
        }
    };
}

void InstallFirstWindowProbe()
{
    if (std::getenv("ZAM_FIRST_WINDOW_PROBE") == nullptr)
        return;
    QApplication::instance()->installEventFilter(new TFirstWindowProbe(QApplication::instance()));
}

}
