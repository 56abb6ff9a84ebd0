#include "gui/charts/chart_window.h"

#include "app/base_data.h"
#include "app/main_menu.h"
#include "output/exchange_table.h"
#include "output/page_export.h"
#include "procedures/procedure_dispatch.h"

#include "app/base_data.h"
#include "app/help_topics.h"
#include "app/main_menu.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_drift_plot.h"
#include "charts/chart_plot.h"
#include "charts/chart_proc.h"
#include "charts/chart_remark.h"
#include "charts/chart_views.h"
#include "gui/app_icons.h"
#include "gui/charts/chart_stats_dialog.h"
#include "gui/windows/graphics_window.h"
#include "gui/windows/table_window.h"
#include "output/print_manager.h"
#include "output/table_page.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zam {

namespace {
    constexpr int kWindowHelp = 17100;
    constexpr int kViewListHelp = 17900;

    const char kRemarkBanner[] = "Bemerkung ändern oder ergänzen: Doppelklick auf Bemerkungsfeld ";
}

TDlgShowChart::TDlgShowChart(QWidget* parent)
    : QDialog(parent)
    , table_(new TTabForm)
    , graphic_(new TGrfForm)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowIcon(ZamIcon());
    table_->SetManager(pages_);
    graphic_->SetPicture(pic_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    BuildTools();
    banner_ = new QLabel(ToQString(kRemarkBanner), this);
    banner_->setStyleSheet(QStringLiteral("color: blue; padding: 2px;"));
    layout->addWidget(banner_);
    book_ = new QTabWidget(this);
    book_->addTab(table_, QStringLiteral("Tabelle"));
    book_->addTab(graphic_, QStringLiteral("Graphik"));
    connect(book_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && !graphic_->HasContent())
            ShowGraphic();
    });
    layout->addWidget(book_, 1);
    connect(table_->Grid(), &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (int number = RemarkRowAt(row, column); number > 0)
            EditRemark(number);
    });
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(std::max(790, screen.width() * 19 / 20), std::max(390, screen.height() * 19 / 20));
}

void TDlgShowChart::BuildTools()
{
    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(22, 22));
    layout()->addWidget(bar);
    // the icons of the same actions in the main window
    auto add = [&](const char* name, const std::string& hint, const char* icon, auto slot) {
        auto* a = bar->addAction(ToolIcon(icon), ToQString(HintPopup(hint)));
        a->setStatusTip(ToQString(HintPopup(hint)));
        connect(a, &QAction::triggered, this, slot);
        actions_[name] = a;
    };
    add("Help", "Hilfe|", "HlpBtn", [] { ShowHelp(kWindowHelp); });
    add("Close", "&Schließen", "Close", [this] { reject(); });
    bar->addSeparator();
    add("ChStat", "Intervallstatistik|", "ChStatBtn", [this] {
        if (opened_)
            RunIntervalStatistics(file_);
    });
    add("Graphic", "Graphik|", "PltBtn", [this] { ShowGraphic(true); });
    add("Previous", "Eine Periode/Anzeige zurück|", "PerZBtn", [this] { Previous(); });
    add("Next", "Eine Periode/Anzeige vor|", "PerVBtn", [this] { Next(); });
    add("ChooseView", "Neue Periode auswählen|", "ChPBtn", [this] { ChooseView(); });
    add("EditGraphic", "Graphik editieren|", "EdiBtn", [this] {
        if (!graphic_->HasContent())
            ShowGraphic();
        book_->setCurrentIndex(1);
        graphic_->EditGraphic();
    });
    add("Toggle", "Umschalten Graphik - Tabelle|", "UBtn", [this] { Toggle(); });
    add("Print", "Drucken|", "PrBtn", [this] { Print(); });
    add("FormFeed", "Blattvorschub|", "FFBtn", [] { PrintManager().FormFeed(); });
    add("SaveCopy", "Kopie auf Platte|", "SavBtn", [this] { SaveCopy(); });
    // all pages of this window, to the target the presets name
    add("Export", ExportCaptions(BaseData().exportTarget).buttonHint, "XPGesBtn", [this] {
        if (!opened_)
            return;
        TExchangeTable table;
        ExportPages(pages_, table);
        TProcedureDispatcher::DeliverExport(table);
    });
}

QAction* TDlgShowChart::Action(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

bool TDlgShowChart::Open(const std::string& file)
{
    file_ = file;
    setWindowTitle(ToQString(ShortenPath(file, 50)));
    return ShowView(-1);
}

bool TDlgShowChart::ShowView(int requested)
{
    int page = table_->ShownPage();
    // the chart is read anew, so what is shown is what the file holds
    if (!prep_.Open(file_)) {
        opened_ = false;
        return false;
    }
    int view = prep_.SelectView(requested);
    // the window keeps the pages; the main window's graphic keeps its own plot
    context_ = ProgramEvaluationContext();
    pages_ = std::move(prep_.BuildPages(context_).pages);
    opened_ = true;
    TCurrentChart& c = CurrentChart();
    c.file = file_;
    c.displayName = ShortenPath(file_, 50);
    c.kind = prep_.Info().kind;
    c.periods = prep_.Info().periods;
    c.periodLength = prep_.Info().periodLength;
    c.view = view;
    table_->Rebuild();
    if (view != 0 && page > 0 && pages_.Table(page + 1) != nullptr) {
        table_->ShowPage(page);
        table_->Tabs()->setCurrentIndex(page);
    }
    graphic_->Reset();
    if (book_->currentIndex() == 1)
        ShowGraphic();
    const TViewFrame frame = prep_.Frame();
    actions_["Previous"]->setEnabled(PreviousView(view, frame).has_value());
    actions_["Next"]->setEnabled(NextView(view, frame).has_value());
    actions_["ChStat"]->setEnabled(prep_.Info().dataCount >= 5);
    return true;
}

void TDlgShowChart::Previous()
{
    if (!opened_)
        return;
    if (std::optional<int> v = PreviousView(prep_.View(), prep_.Frame()))
        ShowView(*v);
}

void TDlgShowChart::Next()
{
    if (!opened_)
        return;
    if (std::optional<int> v = NextView(prep_.View(), prep_.Frame()))
        ShowView(*v);
}

void TDlgShowChart::ChooseView()
{
    if (!opened_)
        return;
    TViewFrame frame = prep_.Frame();
    int preselected = ViewListEntry(prep_.View(), frame);
    int entry = zam::ChooseFromList({ .caption = "Auswählen",
        .label = "Neue Auswertungsperiode :",
        .items = ViewList(frame),
        .helpContext = kViewListHelp,
        .preselected = preselected });
    if (entry >= 0 && entry != preselected)
        ShowView(ViewOfListEntry(entry, frame));
}

void TDlgShowChart::ShowGraphic(bool ask)
{
    if (!opened_)
        return;
    const TDriftChoice& drift = prep_.Drift().choice;
    auto views = ChartDriftPlotViews(ChartPlotVariant(prep_.View(), drift.ewmaOn, drift.cusumOn));
    if (ask && views.size() > 1) {
        std::vector<std::string> names;
        for (const auto& [number, name] : views)
            names.push_back(name);
        int chosen = zam::ChooseFromList({ .caption = "Auswählen",
            .label = "Darstellungsart",
            .items = names,
            .preselected = plotEntry_ });
        if (chosen < 0)
            return;
        plotEntry_ = chosen;
    }
    int view = views[static_cast<std::size_t>(std::clamp(plotEntry_, 0, static_cast<int>(views.size()) - 1))]
                   .first;
    if (std::optional<TDriftStatistic> statistic = SplitDriftPlotView(view))
        PlotDriftChart(prep_, prep_.Plot(), *statistic, context_, pic_);
    else
        PlotControlChart(prep_, prep_.Plot(), context_, pic_);
    graphic_->ShowGraphic();
    book_->setCurrentIndex(1);
}

void TDlgShowChart::Toggle()
{
    if (book_->currentIndex() == 0)
        ShowGraphic();
    else
        book_->setCurrentIndex(0);
}

int TDlgShowChart::RemarkRowAt(int row, int column) const
{
    QTableWidget* grid = table_->Grid();
    if (!opened_ || book_->currentIndex() != 0 || row < 0 || column < 0)
        return 0;
    bool remarkColumn = false;
    for (int r = 0; r < row && !remarkColumn; ++r)
        if (QTableWidgetItem* item = grid->item(r, column))
            remarkColumn = item->text().trimmed() == QStringLiteral("Bemerkung");
    QTableWidgetItem* first = grid->item(row, 0);
    if (!remarkColumn || first == nullptr)
        return 0;
    std::string number = Trim(FromQString(first->text()));
    if (number.size() < 2 || number.back() != '.')
        return 0;
    number.pop_back();
    TParsedNumber p = ParseNumber(number);
    return p.Valid() && p.value >= 1 && p.value <= prep_.Info().dataCount ? static_cast<int>(p.value) : 0;
}

void TDlgShowChart::EditRemark(int number)
{
    std::string text = ChartRemark(file_, number);
    std::string before = text;
    if (!zam::EditText("Bemerkung ändern/ergänzen", "Für lfd. Nr. " + std::to_string(number),
            "neuer Text : ", kWindowHelp, kRemarkMaxLength, text)
        || text == before)
        return;
    TRemarkResult r = ChangeChartRemark(file_, number, text, CurrentUser().name, !backupMade_);
    if (r != TRemarkResult::Saved)
        return;
    backupMade_ = true;
    ShowView(prep_.View());
}

void TDlgShowChart::Print()
{
    if (book_->currentIndex() == 1 && graphic_->HasContent())
        graphic_->PrintGraphic();
    else if (const TSTab* t = pages_.Table(table_->ShownPage() + 1))
        PrintManager().PrintPage(BuildTablePage(*t), true);
}

void TDlgShowChart::SaveCopy()
{
    if (book_->currentIndex() == 1 && graphic_->HasContent()) {
        graphic_->SaveGraphicAs();
    } else if (const TSTab* t = pages_.Table(table_->ShownPage() + 1)) {
        PrintManager().PrintPage(BuildTablePage(*t), false);
    }
}

void ShowChartWindow(const std::string& file)
{
    TDlgShowChart window(QApplication::activeWindow());
    window.Open(file);
    window.exec();
}

}
