#pragma once

#include <QObject>

#include <functional>
#include <utility>

class QEvent;

namespace zam {

// An event filter that hands every event to a function; true from it takes
// the event. The filter lives as long as its parent.
class TFunctionFilter : public QObject {
public:
    using TFilter = std::function<bool(QObject* watched, QEvent* event)>;
    TFunctionFilter(TFilter filter, QObject* parent)
        : QObject(parent)
        , filter_(std::move(filter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

private:
    TFilter filter_;
};

}
