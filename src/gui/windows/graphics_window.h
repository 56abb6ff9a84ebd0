#pragma once

#include <QWidget>

class QScrollArea;

#include <string>

namespace zam {

struct TPic;

// The graphics window: the picture description rendered at the window's size.
class TGrfForm : public QWidget {
    Q_OBJECT

public:
    explicit TGrfForm(QWidget* parent = nullptr);
    void Reset();
    void ShowGraphic();
    // The picture drawn; the program's picture unless a window with a
    // picture of its own says otherwise.
    void SetPicture(const TPic& picture) { picture_ = &picture; }
    const TPic& Shown() const { return *picture_; }
    bool HasContent() const { return content_; }
    // PNG or PDF by the extension; the black-and-white and width options of
    // the graphics settings apply.
    bool SaveGraphic(const std::string& fileName) const;
    QImage Render(int width, int height, bool monochrome) const;
    // On the printer, with the orientation and black-and-white options of the
    // graphics settings and, when asked for there, the print dialog first.
    bool PrintGraphic();

    // The smallest picture; a smaller window scrolls over it.
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 480;
    QWidget* Canvas() const { return canvas_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool content_ = false;
    const TPic* picture_;
    QScrollArea* area_;
    QWidget* canvas_;
};

}
