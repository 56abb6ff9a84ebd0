#include "gui/main_window.h"

#include "app/base_data.h"
#include "app/help_topics.h"
#include "app/main_commands.h"
#include "app/main_menu.h"
#include "app/output_flags.h"
#include "app/settings.h"
#include "app/sign_prompt.h"
#include "app/start_directory.h"
#include "app/window_arrangement.h"
#include "base/file_names.h"
#include "base/text_utils.h"
#include "charts/chart_exclusion_change.h"
#include "charts/chart_kind.h"
#include "charts/chart_proc.h"
#include "charts/chart_report.h"
#include "gui/app_icons.h"
#include "gui/charts/chart_dialogs.h"
#include "gui/charts/chart_stats_dialog.h"
#include "gui/charts/chart_window.h"
#include "gui/dialogs/audit_trail_dialog.h"
#include "gui/dialogs/base_data_dialog.h"
#include "gui/dialogs/login_dialog.h"
#include "gui/dialogs/output_options_dialogs.h"
#include "gui/dialogs/printer_setup_dialog.h"
#include "gui/printing.h"
#include "gui/program_validation.h"
#include "gui/windows/graphics_window.h"
#include "gui/windows/table_window.h"
#include "output/evaluation_context.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "output/print_manager.h"
#include "output/result_tables.h"
#include "output/table_page.h"
#include "overview/overview_command.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_dispatch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace zam {

namespace {
    struct TToolDef {
        const char* name;
        const char* hint;
    };
    const TToolDef kTools[] = {
        { "PerZBtn", "Eine Periode/Anzeige zurück|" },
        { "PerVBtn", "Eine Periode/Anzeige vor|" },
        { "ChPBtn", "Neue Periode auswählen|" },
        { "ChLBtn", "Kontrollgrenzen  überprüfen|" },
        { "VlEBtn", "Vorperiode abschließen|" },
        { "ChStatBtn", "Intervallstatistik| " },
        { "UBtn", "Umschalten Graphik - Tabelle|" },
        { "CorrBtn", "Datenkorrektur / Dateneingabe| " },
        { "EdiBtn", "Graphik editieren|" },
        { "PltBtn", "Graphik|" },
        { "PrBtn", "Drucken|" },
        { "FFBtn", "Blattvorschub|" },
        { "SavBtn", "Kopie auf Platte|" },
        { "XPGesBtn", "Alle Ausgabeseiten nach Zwischenablage oder Datei exportieren|" },
        { "SortDaysBtn", "Neu sortieren Dateiname <-> Tage seit letzter AKS|" },
    };
    constexpr int kButtonWidth = 30;

    QString StatusText(const std::string& hint) { return ToQString(HintStatus(hint)); }

    // The two output windows live as long as the program: closing one (its
    // title bar, its icon, the menu bar while maximised) minimises it.
    class TOutputSubWindow : public QMdiSubWindow {
    public:
        using QMdiSubWindow::QMdiSubWindow;

    protected:
        void closeEvent(QCloseEvent* event) override
        {
            event->ignore();
            showMinimized();
        }
    };
}

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , area_(new QMdiArea(this))
    , table_(new TTabForm)
    , graphic_(new TGrfForm)
    , toolPanel_(new QWidget(this))
    , user_(new QLabel(this))
{
    SetCaption({});
    setWindowIcon(ZamIcon());
    setMinimumSize(500, 350);
    setCentralWidget(area_);
    area_->setBackground(ToQColor(Settings().Colour(1)));
    for (const TMenuItem& top : MainMenu())
        BuildMenu(menuBar(), top);
    BuildTools();
    tableWindow_ = new TOutputSubWindow;
    tableWindow_->setWidget(table_);
    tableWindow_->setWindowTitle(QStringLiteral("Tabellen"));
    graphicsWindow_ = new TOutputSubWindow;
    graphicsWindow_->setWidget(graphic_);
    graphicsWindow_->setWindowTitle(QStringLiteral("Graphik"));
    for (QMdiSubWindow* w : { tableWindow_, graphicsWindow_ }) {
        w->setWindowIcon(ZamIcon());
        area_->addSubWindow(w);
    }
    statusBar()->addPermanentWidget(user_);
    statusBar()->setStyleSheet(QStringLiteral("color: blue;"));
    connect(table_, &TTabForm::ButtonsRequested, this, [this] { ShowButtons(table_->ResultButtons()); });
    // a chart chosen in the overview report opens in a window of its own;
    // the report stays in the table window
    connect(table_, &TTabForm::ChartRequested, this, [](const std::string& file) {
        if (!PrintManager().busy)
            ShowChartWindow(file);
    });
    // the tool buttons follow the active child window
    connect(area_, &QMdiArea::subWindowActivated, this, &TMainForm::ChildActivated);
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { ShowHelp(ActiveHelpContext()); });
    addAction(help);
    SetExportCaptions();
    RegisterChartDialogs();
    ResetOutput();
    resize(1100, 760);
}

void TMainForm::BuildMenu(QWidget* parent, const TMenuItem& item)
{
    auto add = [&](QAction* a) {
        if (auto* bar = qobject_cast<QMenuBar*>(parent))
            bar->addAction(a);
        else
            qobject_cast<QMenu*>(parent)->addAction(a);
    };
    if (item.caption == "-") {
        auto* sep = new QAction(parent);
        sep->setSeparator(true);
        add(sep);
        actions_[item.name] = sep;
        return;
    }
    if (item.handler == TMenuHandler::Submenu) {
        auto* menu = new QMenu(ToQString(item.caption), parent);
        menu->setStatusTip(StatusText(item.hint));
        for (const auto& child : item.items)
            BuildMenu(menu, child);
        add(menu->menuAction());
        actions_[item.name] = menu->menuAction();
        return;
    }
    auto* action = new QAction(ToQString(item.caption), parent);
    action->setStatusTip(StatusText(item.hint));
    action->setData(item.tag);
    if (item.name == "MExit")
        action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(action, &QAction::triggered, this, [this, &item] { Handle(item); });
    add(action);
    actions_[item.name] = action;
}

void TMainForm::BuildTools()
{
    auto* bar = addToolBar(QStringLiteral("PB"));
    bar->setMovable(false);
    auto* help = new QToolButton(bar);
    help->setIcon(ToolIcon("HlpBtn"));
    help->setToolTip(QStringLiteral("Hilfe"));
    connect(help, &QToolButton::clicked, this, [this] { ShowHelp(ActiveHelpContext()); });
    auto* exit = new QToolButton(bar);
    exit->setIcon(ToolIcon("ExitBtn"));
    exit->setToolTip(ToQString("ZAM beenden"));
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(help);
    bar->addWidget(exit);
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    toolPanel_->setFixedHeight(kButtonWidth + 4);
    // in a tool bar the action, not the widget, says whether it shows
    toolPanelAction_ = bar->addWidget(toolPanel_);
    for (const TToolDef& t : kTools) {
        auto* b = new QToolButton(toolPanel_);
        b->setAutoRaise(true);
        b->setFixedSize(kButtonWidth, kButtonWidth);
        b->setIcon(ToolIcon(t.name));
        b->setToolTip(ToQString(HintPopup(t.hint)));
        b->setStatusTip(StatusText(t.hint));
        b->hide();
        buttons_[t.name] = b;
    }
    auto route = [this](const char* name, const char* menu) {
        connect(buttons_[name], &QToolButton::clicked, this, [this, menu] { actions_[menu]->trigger(); });
    };
    route("PrBtn", "MPrint");
    route("FFBtn", "MFF");
    route("SavBtn", "MDC");
    route("XPGesBtn", "MXPGes");
    route("SortDaysBtn", "MSortDays");
    route("CorrBtn", "MACorr");
    route("PltBtn", "MGraf");
    route("EdiBtn", "MEdGrf");
    route("ChStatBtn", "MCHStat");
    route("VlEBtn", "MAVlE");
    route("ChLBtn", "MACHL");
    route("ChPBtn", "MACHP");
    connect(buttons_["UBtn"], &QToolButton::clicked, this, [this] {
        QMdiSubWindow* other = area_->activeSubWindow() == tableWindow_ ? graphicsWindow_ : tableWindow_;
        other->showMaximized();
        area_->setActiveSubWindow(other);
    });
    connect(buttons_["PerZBtn"], &QToolButton::clicked, this, [this] { RunChartCommand(kCodePreviousView); });
    connect(buttons_["PerVBtn"], &QToolButton::clicked, this, [this] { RunChartCommand(kCodeNextView); });
}

TMainForm::~TMainForm()
{
    // the children go after this object; their last signals must not reach it
    area_->disconnect(this);
    table_->disconnect(this);
}

QAction* TMainForm::Action(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* TMainForm::Button(const std::string& name) const
{
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void TMainForm::SetCaption(const std::string& shortName)
{
    caption_ = ToQString(shortName.empty() ? std::string("ZAM") : "ZAM - " + shortName);
    setWindowTitle(caption_);
}

void TMainForm::changeEvent(QEvent* event)
{
    // a maximised child would append its own caption to the frame's
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != caption_)
        setWindowTitle(caption_);
    QMainWindow::changeEvent(event);
}

int TMainForm::ActiveHelpContext() const
{
    QMdiSubWindow* active = area_->activeSubWindow();
    if (active == tableWindow_ && !tableWindow_->isMinimized())
        return table_->HelpContext();
    if (active == graphicsWindow_ && !graphicsWindow_->isMinimized())
        return GraphicsHelpContext(graphic_->HasContent());
    return 5;
}

void TMainForm::ShowToolPanel(bool shown)
{
    // the tool bar shows the panel by its action when it lays itself out again
    toolPanelAction_->setVisible(shown);
    toolPanel_->setVisible(shown);
}

void TMainForm::ChildActivated(QMdiSubWindow* window)
{
    ShowToolPanel(false);
    if (window == tableWindow_ && table_->HasContent())
        ShowButtons(TableActivationButtons(
            table_->ResultButtons(), table_->GraphicsButtons(), graphic_->HasContent()));
    else if (window == graphicsWindow_ && graphic_->HasContent())
        ShowButtons(table_->GraphicsButtons());
}

void TMainForm::Tile(bool stacked)
{
    QList<QMdiSubWindow*> windows = area_->subWindowList();
    TExtent area { area_->viewport()->width(), area_->viewport()->height() };
    std::vector<TWindowRect> rects = TileWindows(static_cast<int>(windows.size()), area, stacked);
    for (int i = 0; i < windows.size(); ++i) {
        const TWindowRect& r = rects[static_cast<std::size_t>(i)];
        windows[i]->showNormal();
        windows[i]->setGeometry(r.x, r.y, r.width, r.height);
    }
}

void TMainForm::ArrangeIcons()
{
    std::vector<QMdiSubWindow*> icons;
    for (QMdiSubWindow* w : area_->subWindowList())
        if (w->isMinimized())
            icons.push_back(w);
    if (icons.empty())
        return;
    QSize icon = icons.front()->size();
    TExtent area { area_->viewport()->width(), area_->viewport()->height() };
    std::vector<TWindowRect> rects
        = zam::ArrangeIcons(static_cast<int>(icons.size()), area, { icon.width(), icon.height() });
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->move(rects[i].x, rects[i].y);
}

void TMainForm::ShowUser()
{
    user_->setText(ToQString(CurrentUser().name + " "));
    for (auto& [name, action] : actions_)
        action->setVisible(MenuItemAllowed(name, CurrentUser().rights));
    HideResultButtons();
}

void TMainForm::SetExportCaptions()
{
    TExportCaptions c = ExportCaptions(BaseData().exportTarget);
    buttons_["XPGesBtn"]->setToolTip(ToQString(HintPopup(c.buttonHint)));
    actions_["MXPGes"]->setText(ToQString(c.menuCaption));
    actions_["MXPGes"]->setStatusTip(ToQString(c.menuHint));
}

void TMainForm::ShowButtons(const TResultButtons& shown)
{
    for (auto& [name, b] : buttons_)
        b->hide();
    // the menu items stay in their places; what does not apply is greyed
    DisableResultItems();
    bool graphicsActive = area_->activeSubWindow() == graphicsWindow_;
    TResultButtons places = ResultButtonPlaces(table_->ResultButtons(), table_->GraphicsButtons());
    TToolLayout layout
        = ShowButtonsLayout(places, shown, ShownPages().CommandCode, !graphicsActive, kButtonWidth);
    toolPanel_->setFixedWidth(layout.panelWidth);
    for (const auto& b : layout.buttons) {
        buttons_[b.name]->move(b.x, 2);
        buttons_[b.name]->setEnabled(b.enabled);
        buttons_[b.name]->show();
    }
    for (const auto& m : layout.menuItems)
        actions_[m]->setEnabled(true);
    correction_ = layout.correction;
    buttons_["PrBtn"]->setEnabled(layout.printEnabled);
    actions_["MPrint"]->setEnabled(layout.printEnabled);
    buttons_["SavBtn"]->setEnabled(layout.saveEnabled);
    actions_["MDC"]->setEnabled(layout.saveEnabled);
    buttons_["XPGesBtn"]->setEnabled(layout.exportEnabled);
    actions_["MXPGes"]->setEnabled(layout.exportEnabled);
    ShowToolPanel(true);
}

void TMainForm::DisableResultItems()
{
    static const char* const resultItems[] = { "MGraf", "MEdGrf", "N14", "N16", "MACorr", "MAVlE", "MACHL",
        "MACHP", "MCHStat", "MSortDays", "MXPGes" };
    for (const char* m : resultItems) {
        actions_[m]->setVisible(MenuItemAllowed(m, CurrentUser().rights));
        actions_[m]->setEnabled(false);
    }
}

void TMainForm::HideResultButtons()
{
    ShowToolPanel(false);
    actions_["MPrint"]->setEnabled(false);
    actions_["MDC"]->setEnabled(false);
    DisableResultItems();
}

void TMainForm::ResetOutput()
{
    table_->Reset();
    graphic_->Reset();
    HideResultButtons();
    PlotRequest().Clear();
    ShownPages().ClearPages();
    tableWindow_->showMinimized();
    graphicsWindow_->showMinimized();
}

void TMainForm::RunCommand(int code)
{
    TDispatchState& state = DispatchState();
    int previous = state.commandCode;
    state.commandCode = code;
    // a correction starts at what the user is looking at
    state.shownPage = table_->HasContent() ? table_->ShownPage() + 1 : 0;
    if (!TProcedureDispatcher::Run()) {
        state.commandCode = previous;
        return;
    }
    ShowCommandPages();
}

void TMainForm::OpenFile(const std::string& file)
{
    // not in the middle of another command
    if (PrintManager().busy || QApplication::activeModalWidget() != nullptr)
        return;
    if (IsChartFile(file))
        ShowChartWindow(file);
    else if (TProcedureDispatcher::OpenFile(file))
        ShowCommandPages();
}

void TMainForm::ShowCommandPages()
{
    TDispatchState& state = DispatchState();
    SetCaption(FileNamePart(state.currentFile));
    // a workflow may hand over to another command's code (365 shows as 460)
    ShownPages().CommandCode = state.commandCode;
    // the graphic of the previous result is gone with it
    graphic_->Reset();
    graphicsWindow_->showMinimized();
    tableWindow_->showMaximized();
    area_->setActiveSubWindow(tableWindow_);
    table_->Rebuild();
}

void TMainForm::ShowChartPages()
{
    DispatchState().SetCurrentFile(CurrentChart().file);
    SetCaption(FileNamePart(CurrentChart().file));
    graphic_->Reset();
    tableWindow_->showMaximized();
    area_->setActiveSubWindow(tableWindow_);
    table_->Rebuild();
}

void TMainForm::RunChartCommand(int code)
{
    if (PrintManager().busy)
        return;
    TDispatchState& state = DispatchState();
    int previous = state.commandCode;
    state.commandCode = code;
    bool navigation = IsChartNavigation(code);
    bool graphicsShown = area_->activeSubWindow() == graphicsWindow_ && graphic_->HasContent();
    CurrentChart().page = table_->ShownPage();
    if (!TChartDispatcher::Run(code)) {
        // a created chart is not shown: what was shown before is gone
        if (ChartFailureClearsDisplay(code)) {
            SetCaption({});
            ResetOutput();
        } else
            state.commandCode = previous;
        return;
    }
    ShowChartPages();
    // the alert after an entry asked for the graphic of the new values
    bool graphicAsked = std::exchange(CurrentChart().graphicAsked, false);
    if (!navigation && !graphicAsked)
        return;
    // navigation keeps the page (and the graphic) the user was looking at
    if (navigation && CurrentChart().page > 0 && ShownPages().Table(CurrentChart().page + 1) != nullptr)
        table_->ShowPage(CurrentChart().page);
    if ((graphicsShown || graphicAsked) && RunPlotRequest(ProgramEvaluationContext(), area_->width())) {
        graphic_->ShowGraphic();
        graphicsWindow_->showMaximized();
        area_->setActiveSubWindow(graphicsWindow_);
        ShowButtons(table_->GraphicsButtons());
    }
}

bool TMainForm::Idle() const { return !running_ && !PrintManager().busy; }

TMainState TMainForm::CommandState() const
{
    QMdiSubWindow* active = area_->activeSubWindow();
    return {
        .rights = CurrentUser().rights,
        .printing = PrintManager().busy,
        .resultCode = ShownPages().CommandCode,
        .correction = correction_.value_or(TCorrection::Procedure),
        .chartOpen = !CurrentChart().file.empty(),
        .active = active == graphicsWindow_ ? TActiveChild::Graphics
            : active == tableWindow_        ? TActiveChild::Table
                                            : TActiveChild::None,
        .graphicsMinimized = graphicsWindow_->isMinimized(),
        .graphicShown = graphic_->HasContent(),
        .pageShown = ShownPages().Table(table_->ShownPage() + 1) != nullptr,
    };
}

void TMainForm::Handle(const TMenuItem& item)
{
    TMainDecision decision = DecideMenuCommand(item, CommandState());
    if (decision.action == TMainAction::Ignore)
        return;
    if (decision.action == TMainAction::Close) {
        close();
        return;
    }
    // the program does not end under a running command; an end asked for
    // by the command (a cancelled login) comes after it
    bool wasRunning = running_;
    running_ = true;
    endAfterCommand_ = false;
    Execute(decision);
    running_ = wasRunning;
    if (endAfterCommand_ && !running_) {
        askOnClose = false;
        close();
    }
    endAfterCommand_ = false;
}

void TMainForm::Execute(const TMainDecision& decision)
{
    switch (decision.action) {
    case TMainAction::Ignore:
    case TMainAction::Close:
        break;
    case TMainAction::Procedure:
        RunCommand(decision.code);
        break;
    case TMainAction::Chart:
        RunChartCommand(decision.code);
        break;
    case TMainAction::IntervalStatistics:
        RunIntervalStatistics(CurrentChart().file);
        break;
    case TMainAction::ExcludeValue:
    case TMainAction::IncludeValue:
        AskChangeExclusion(CurrentChart().file, decision.action == TMainAction::ExcludeValue);
        if (TChartDispatcher::OpenChartView(CurrentChart().file, CurrentChart().view))
            ShowChartPages();
        break;
    case TMainAction::AuditTrail:
        RunAuditTrail(CurrentChart().file.empty() ? DispatchState().currentFile : CurrentChart().file);
        break;
    case TMainAction::Sign: {
        // the pages show the new signature
        std::string file = CurrentChart().file.empty() ? DispatchState().currentFile : CurrentChart().file;
        if (!AskSignFile(file))
            break;
        if (!CurrentChart().file.empty()) {
            if (TChartDispatcher::OpenChartView(CurrentChart().file, CurrentChart().view))
                ShowChartPages();
        } else if (TProcedureDispatcher::OpenFile(file))
            ShowCommandPages();
        break;
    }
    case TMainAction::TotalExport:
        TProcedureDispatcher::TotalExport();
        break;
    case TMainAction::ChartReport: {
        TChRprt report;
        if (!report.Run(ShownPages(), StartFolders().dataDir))
            break;
        SetCaption({});
        DispatchState().commandCode = kChartReportCode;
        table_->SetReportDirectory(report.DirectoryPrefix());
        graphic_->Reset();
        graphicsWindow_->showMinimized();
        tableWindow_->showMaximized();
        area_->setActiveSubWindow(tableWindow_);
        table_->Rebuild();
        break;
    }
    case TMainAction::OverviewPage:
        SaveOverviewPage(StartFolders().dataDir);
        break;
    case TMainAction::ChangeUser:
        SetCaption({});
        ResetOutput();
        if (!Login(this)) {
            endAfterCommand_ = true;
            return;
        }
        ShowUser();
        break;
    case TMainAction::Graphic:
        if (RunPlotRequest(ProgramEvaluationContext(), area_->width(), table_->ShownPage() + 1)) {
            graphic_->ShowGraphic();
            graphicsWindow_->showMaximized();
            area_->setActiveSubWindow(graphicsWindow_);
            ShowButtons(table_->GraphicsButtons());
        }
        break;
    case TMainAction::PrintGraphic:
        graphic_->PrintGraphic();
        break;
    case TMainAction::PrintPage:
    case TMainAction::SavePage:
        PrintManager().PrintPage(BuildTablePage(*ShownPages().Table(table_->ShownPage() + 1)),
            decision.action == TMainAction::PrintPage);
        break;
    case TMainAction::SaveGraphic:
        graphic_->SaveGraphicAs();
        break;
    case TMainAction::EditGraphic:
        graphic_->EditGraphic();
        break;
    case TMainAction::Beep:
        Beep();
        break;
    case TMainAction::TextOptions:
        if (EditTextOptions(true, -1, this)) {
            area_->setBackground(ToQColor(Settings().Colour(1)));
            table_->ApplyColours();
            table_->update();
        }
        break;
    case TMainAction::GraphicsOptions: {
        TGraphicsBlock block = Settings().GetGraphicsBlock();
        if (EditGraphicsOptions(block, false, this)) {
            Settings().SetGraphicsBlock(block);
            if (!Settings().SaveSettings())
                ShowError(Settings().FileName() + ": Schreibfehler!");
            graphic_->ApplyStyle(block);
        }
        break;
    }
    case TMainAction::SortDays:
        table_->SortReport();
        break;
    case TMainAction::FormFeed:
        PrintManager().FormFeed();
        break;
    case TMainAction::PrinterSetup:
        PrinterSetup(this);
        break;
    case TMainAction::BaseData:
        // the document on display stays open: the base data change what is
        // entered and printed next, not the results shown
        ManageBaseData(this);
        SetExportCaptions();
        break;
    case TMainAction::HelpContents:
        ShowHelpIndex();
        break;
    case TMainAction::About:
        ShowAbout(this);
        break;
    case TMainAction::ProgramValidation:
        RunProgramValidation(this);
        break;
    case TMainAction::TileHorizontal:
        Tile(true);
        break;
    case TMainAction::TileVertical:
        Tile(false);
        break;
    case TMainAction::ArrangeIcons:
        ArrangeIcons();
        break;
    case TMainAction::Cascade:
        area_->cascadeSubWindows();
        break;
    case TMainAction::MinimizeAll:
        for (QMdiSubWindow* w : area_->subWindowList())
            w->showMinimized();
        break;
    case TMainAction::NotAvailable:
        ShowInfo(decision.message);
        break;
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!Idle()) {
        Beep();
        event->ignore();
        return;
    }
    if (askOnClose && AskYesNo("Beenden?") == kResNo) {
        event->ignore();
        return;
    }
    // after a cancelled login the program ends even when the pages cannot
    // be printed; otherwise it stays for them
    if (!EndWork(!endAfterCommand_)) {
        event->ignore();
        return;
    }
    event->accept();
}

}
