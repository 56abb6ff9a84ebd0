#pragma once

#include "charts/chart_opened.h"
#include "output/picture.h"
#include "output/result_tables.h"

#include <QDialog>

#include <map>

class QAction;
class QLabel;
class QTabWidget;

namespace zam {

class TGrfForm;
class TTabForm;

// One chart in a window of its own: the pages of a view as tabs and its
// graphic, navigation through the views and remarks edited in place. Its
// result set and picture are its own, so the main window's output stays.
class TDlgShowChart : public QDialog {
    Q_OBJECT

public:
    explicit TDlgShowChart(QWidget* parent = nullptr);
    // Builds the last period (-1); false leaves the window empty.
    bool Open(const std::string& file);
    // Reloads the chart and builds a view; the page shown stays when the new
    // view has it.
    bool ShowView(int requested);
    int View() const { return prep_.View(); }
    const TResultPages& Pages() const { return pages_; }
    const TPic& Graphic() const { return pic_; }
    TTabForm* Table() const { return table_; }
    QTabWidget* Book() const { return book_; }
    QAction* Action(const std::string& name) const;

    void Previous();
    void Next();
    void ChooseView();
    // The graphic of the view; a chart with EWMA or CUSUM asks first which
    // of its plot views (Kontrollkarte, EWMA, CUSUM) when `ask`, and keeps it.
    void ShowGraphic(bool ask = false);
    void Toggle();
    // The remark of a running number through the single-text dialog.
    void EditRemark(int number);
    // The running number under a cell of the data page, 0 elsewhere.
    int RemarkRowAt(int row, int column) const;

private:
    void BuildTools();
    void Print();
    void SaveCopy();
    TResultPages pages_;
    TOpenedChart prep_;
    // taken when a view opens: its pages and its graphic read the same presets and style
    TEvaluationContext context_;
    TPic pic_;
    std::string file_;
    bool opened_ = false;
    bool backupMade_ = false;
    int plotEntry_ = 0; // 0 the Shewhart chart, then EWMA and CUSUM as the chart offers them
    TTabForm* table_ = nullptr;
    TGrfForm* graphic_ = nullptr;
    QTabWidget* book_ = nullptr;
    QLabel* banner_ = nullptr;
    std::map<std::string, QAction*> actions_;
};

void ShowChartWindow(const std::string& file);

}
