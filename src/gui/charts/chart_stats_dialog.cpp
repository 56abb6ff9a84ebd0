/*
 * Runs interval statistics over a chart's values in a two-page dialog held in a stacked widget.
 * Page 0 lists the model's value lines in fixed columns. There the user sets start and end lines,
 * or a count n, and starts an evaluation. Page 1 shows the result table drawn as a text picture,
 * with buttons for printing, a form feed and a copy. Every choice and evaluation goes through the
 * model. ShowChoice refreshes the start and end lines, and ShowResult fills page 1 from the
 * model's first table and switches to it.
 */
#include "gui/charts/chart_stats_dialog.h"

#include "base/text_utils.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/windows/table_window.h"
#include "output/print_manager.h"
#include "output/table_page.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zam {

namespace {
    // Help topics for the choice page and the result page.
    constexpr int kChoiceHelp = 16600;
    constexpr int kResultHelp = 16700;

    // A model line with its column marks ("÷") and label marks ("¬") as
    // plain text in fixed columns.
    std::string Columns(const std::string& line)
    {
        std::string out;
        int sum = 0;
        std::size_t start = 0;
        int column = 0;
        // Each column mark advances the stop by the next width, giving cumulative stops at 7, 23
        // and 43. After the third mark the stop moves by one character each time.
        static const int widths[] = { 7, 16, 20 };
        for (;;) {
            std::size_t end = line.find("÷", start);
            std::string part = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::erase(part, '\xAC');
            out += part;
            if (end == std::string::npos)
                break;
            // For example, "ab÷cde÷f" pads "ab" to 7 characters and "ab     cde" to 23, then
            // appends "f", for 24 characters in all. A part that already reaches the stop gets a
            // single space instead, which shifts the columns after it.
            sum += column < 3 ? widths[column] : 1;
            if (static_cast<int>(out.size()) < sum)
                out.resize(static_cast<std::size_t>(sum), ' ');
            else
                out += ' ';
            ++column;
            start = end + 1;
        }
        return out;
    }
}

void TChStatForm::Build()
{
    // A fixed-pitch font keeps the space padding from Columns aligned from one line to the next.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    auto* choice = new QWidget(pages_);
    auto* c = new QVBoxLayout(choice);
    std::vector<std::string> head = model_.HeadLines();
    auto* title = new QLabel(ToQString(head[0] + "   (" + head[1] + ")"), choice);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    c->addWidget(title);
    for (std::size_t i = 2; i + 1 < head.size(); ++i) {
        auto* l = new QLabel(ToQString(Columns(head[i])), choice);
        l->setFont(fixed);
        c->addWidget(l);
    }
    auto* columns = new QLabel(ToQString(Columns(head.back())), choice);
    columns->setFont(fixed);
    c->addWidget(columns);
    values_ = new QListWidget(choice);
    values_->setFont(fixed);
    values_->setMinimumSize(560, 300);
    for (const std::string& line : model_.ValueLines())
        values_->addItem(ToQString(Columns(line)));
    // The list opens at its last value. Double-clicking a value has the same effect as pressing
    // the choose button.
    values_->setCurrentRow(values_->count() - 1);
    connect(values_, &QListWidget::itemDoubleClicked, this, [this] { ChooseClicked(); });
    c->addWidget(values_);
    startLabel_ = new QLabel(choice);
    endLabel_ = new QLabel(choice);
    for (QLabel* l : { startLabel_, endLabel_ }) {
        l->setFont(fixed);
        c->addWidget(l);
    }
    auto* row = new QHBoxLayout;
    choose_ = new QPushButton(choice);
    connect(choose_, &QPushButton::clicked, this, &TChStatForm::ChooseClicked);
    auto* interval = new QPushButton(ToQString("Intervall &auswerten"), choice);
    connect(interval, &QPushButton::clicked, this, &TChStatForm::IntervalClicked);
    lastCount_ = new QSpinBox(choice);
    // n ranges from min(5, count) up to count. For example, 40 values give 5..40 and 3 values give
    // 3..3.
    lastCount_->setRange(std::min(5, model_.ValueCount()), model_.ValueCount());
    lastCount_->setValue(model_.DefaultLastCount());
    auto* last = new QPushButton(ToQString("&Letzte n Beobachtungen auswerten"), choice);
    connect(last, &QPushButton::clicked, this, &TChStatForm::LastClicked);
    row->addWidget(choose_);
    row->addWidget(interval);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("n ="), choice));
    row->addWidget(lastCount_);
    row->addWidget(last);
    c->addLayout(row);
    auto* choiceButtons = new QDialogButtonBox(choice);
    choiceButtons->addButton(ToQString("&Schließen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*choiceButtons, kChoiceHelp, 0);
    connect(choiceButtons, &QDialogButtonBox::rejected, this, &TChStatForm::reject);
    c->addWidget(choiceButtons);
    pages_->addWidget(choice);

    auto* resultPage = new QWidget(pages_);
    auto* r = new QVBoxLayout(resultPage);
    heading_ = new QLabel(resultPage);
    heading_->setFont(bold);
    r->addWidget(heading_);
    auto* area = new QScrollArea(resultPage);
    // The picture is created without a parent, and setWidget makes the scroll area its owner.
    result_ = new TTextPicture;
    area->setWidget(result_);
    area->setWidgetResizable(true);
    area->setMinimumSize(700, 380);
    r->addWidget(area);
    auto* resultButtons = new QDialogButtonBox(resultPage);
    auto* close = resultButtons->addButton(ToQString("&Schließen"), QDialogButtonBox::RejectRole);
    auto* print = resultButtons->addButton(QStringLiteral("Drucken"), QDialogButtonBox::ActionRole);
    auto* feed = resultButtons->addButton(QStringLiteral("Blattvorschub"), QDialogButtonBox::ActionRole);
    auto* copy = resultButtons->addButton(QStringLiteral("Kopie auf Platte"), QDialogButtonBox::ActionRole);
    AddHelpButton(*resultButtons, kResultHelp, 0);
    connect(close, &QPushButton::clicked, this, &TChStatForm::reject);
    connect(print, &QPushButton::clicked, this, [this] { model_.PrintResult(); });
    // The form feed goes straight to the print manager, without the model.
    connect(feed, &QPushButton::clicked, this, [] { PrintManager().FormFeed(); });
    connect(copy, &QPushButton::clicked, this, [this] { model_.CopyResult(); });
    r->addWidget(resultButtons);
    pages_->addWidget(resultPage);
    // Fills the choose button's caption and the start and end lines for the first display.
    ShowChoice();
}

// Index 1 is the result page, the second page added in Build.
bool TChStatForm::OnResultPage() const { return pages_->currentIndex() == 1; }

void TChStatForm::ShowChoice()
{
    choose_->setText(MessageText(model_.ChooseCaption()));
    startLabel_->setText(ToQString("Start: " + Columns(model_.StartLine())));
    endLabel_->setText(ToQString("Ende:  " + Columns(model_.EndLine())));
}

void TChStatForm::ChooseClicked()
{
    // currentRow is -1 when no line is selected, and nothing is chosen then. The model counts
    // lines from 1, hence row + 1.
    int row = values_->currentRow();
    if (row < 0)
        return;
    model_.Choose(row + 1);
    ShowChoice();
}

void TChStatForm::IntervalClicked()
{
    bool done = model_.EvaluateInterval();
    // a swap answered with Yes shows in the chosen lines
    ShowChoice();
    if (done)
        ShowResult();
}

void TChStatForm::LastClicked()
{
    // The result page opens only when the model reports a finished evaluation.
    if (model_.EvaluateLast(lastCount_->value()))
        ShowResult();
}

void TChStatForm::ShowResult()
{
    // Only table 1 of the model's pages is shown. Without it, the heading and picture keep their
    // previous content, but the page still switches.
    if (const TSTab* t = model_.Pages().Table(1)) {
        TTablePage page = BuildTablePage(*t);
        std::string heading;
        for (std::size_t i = 0; i < page.leftTitles.size(); ++i) {
            std::string right = i < page.rightTitles.size() ? Trim(page.rightTitles[i]) : std::string();
            // Each left title gets its trimmed right title after three spaces, when there is one,
            // and the titles are joined line by line with newlines.
            heading += (i > 0 ? "\n" : "") + page.leftTitles[i] + (right.empty() ? "" : "   " + right);
        }
        heading_->setText(ToQString(heading));
        result_->SetPage(page);
    }
    pages_->setCurrentIndex(1);
}

// Opens the dialog for the given file through the shared file-model runner and discards its
// result.
void RunIntervalStatistics(const std::string& file) { RunFileModelDialog<TChStatForm>(file); }

}
