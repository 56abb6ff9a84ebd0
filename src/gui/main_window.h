#pragma once

#include "app/result_buttons.h"

#include <QMainWindow>

#include <map>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QWidget;

namespace zam {

struct TMainDecision;
struct TMainState;
struct TMenuItem;
class TGrfForm;
class TTabForm;

// The program's frame window: menus, tool panel, the table and graphics
// windows as children, command routing.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;
    // The logged-in user in the status bar, menus by the rights level.
    void ShowUser();
    void SetCaption(const std::string& shortName);
    void ShowButtons(const TResultButtons& shown);
    void HideResultButtons();
    // The items of the result buttons greyed in their places (hidden only by the rights).
    void DisableResultItems();
    void ResetOutput();
    void SetExportCaptions();
    // Runs a command code as its menu item or tool button would.
    void RunCommand(int code);
    // Runs a chart command code (groups 14 to 26) the same way.
    void RunChartCommand(int code);
    // The pages of the current chart in the table window.
    void ShowChartPages();
    // A data file given to the program: a chart in its window, any other
    // file with its stored result pages.
    void OpenFile(const std::string& file);
    TTabForm* TableWindow() const { return table_; }
    TGrfForm* GraphicsWindow() const { return graphic_; }
    QMdiSubWindow* TableSubWindow() const { return tableWindow_; }
    QMdiSubWindow* GraphicsSubWindow() const { return graphicsWindow_; }
    // The help context of the active child window (5 without one).
    int ActiveHelpContext() const;
    QAction* Action(const std::string& name) const;
    QToolButton* Button(const std::string& name) const;
    // No "Beenden?" question (tests, end after a cancelled login).
    bool askOnClose = true;
    // No command runs and nothing is printed: the program may end.
    bool Idle() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenu(QWidget* parent, const TMenuItem& item);
    void BuildTools();
    void Handle(const TMenuItem& item);
    // The pages a procedure command left, in the table window.
    void ShowCommandPages();
    // What a menu command is decided on, read from the windows and the run.
    TMainState CommandState() const;
    void Execute(const TMainDecision& decision);
    void ChildActivated(QMdiSubWindow* window);
    void ShowToolPanel(bool shown);
    void Tile(bool stacked);
    void ArrangeIcons();
    QString caption_;
    QMdiArea* area_;
    TTabForm* table_;
    TGrfForm* graphic_;
    QMdiSubWindow* tableWindow_;
    QMdiSubWindow* graphicsWindow_;
    QWidget* toolPanel_;
    QAction* toolPanelAction_ = nullptr;
    QLabel* user_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QToolButton*> buttons_;
    std::optional<TCorrection> correction_ = TCorrection::Procedure;
    bool running_ = false;
    bool endAfterCommand_ = false;
};

}
