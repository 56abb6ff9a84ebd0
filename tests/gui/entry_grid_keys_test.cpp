#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/section_file.h"
#include "core/charts/chart_builder.h"
#include "gui/charts/chart_entry_dialog.h"
#include "gui/procedures/blank_value_dialog.h"
#include "gui/procedures/calibration_dialog.h"
#include "gui/procedures/equivalence_dialog.h"
#include "gui/procedures/method_comparison_dialog.h"
#include "gui/procedures/recovery_function_dialog.h"
#include "gui/procedures/sample_analysis_dialog.h"
#include "gui/procedures/standard_addition_dialog.h"
#include "gui/procedures/uncertainty_dialog.h"
#include "gui/procedures/variance_homogeneity_dialog.h"
#include "platform/scripted_dialogs.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "qt_app.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zam {

namespace {
    using test::Key;

    // The cell editor the grid opened for the current cell.
    QLineEdit* Editor(QTableWidget* g)
    {
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // Types the text as a user does: the first key opens the cell's edit,
    // the rest goes into it, Enter takes it and moves on. An empty text is
    // Enter alone.
    void Type(QTableWidget* g, const QString& text)
    {
        if (text.isEmpty()) {
            Key(g, Qt::Key_Return);
        } else {
            Key(g, text[0].toUpper().unicode(), text.left(1));
            QLineEdit* editor = Editor(g);
            ASSERT_NE(editor, nullptr) << text.toStdString();
            for (int i = 1; i < text.size(); ++i)
                Key(editor, text[i].toUpper().unicode(), text.mid(i, 1));
            Key(editor, Qt::Key_Return);
        }
        // the edit is taken in a queued call, its editor goes later
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dialog on screen with the keyboard in its grid at the cell.
    QTableWidget* Shown(QDialog& d, const std::function<QTableWidget*(QDialog&)>& grid, int row, int col)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        QTableWidget* g = grid(d);
        g->setFocus();
        g->setCurrentCell(row, col);
        return g;
    }

    QString Text(QTableWidget* g, int row, int col)
    {
        QTableWidgetItem* item = g->item(row, col);
        return item == nullptr ? QString() : item->text();
    }

    // One grid of the program: the dialog on a fresh file, its grid, the
    // cell typing starts in and the editable columns in the order Enter
    // visits them.
    struct TGridCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>(const std::string& folder, TScriptedDialogs& dlg)> open;
        std::function<QTableWidget*(QDialog&)> grid;
        int firstRow;
        std::vector<int> columns;
        int rows; // rows typed
    };

    std::string Calibration(const std::string& folder)
    {
        std::string file = folder + "/blei.klb";
        test::WriteComputedCalibration(file, test::LeadCalibration());
        return file;
    }

    std::string Chart(const std::string& folder, const char* name, const test::TChartSpec& spec)
    {
        std::string file = folder + "/" + name;
        test::BuildChart(spec).SaveFile(file, kOpenExclusive);
        return file;
    }

    template <class TDlg> std::function<std::unique_ptr<QDialog>(const std::string&, TScriptedDialogs&)> New()
    {
        return [](const std::string&, TScriptedDialogs&) -> std::unique_ptr<QDialog> {
            auto d = std::make_unique<TDlg>();
            return d->Init("") ? std::move(d) : nullptr;
        };
    }

    template <class TDlg>
    std::function<std::unique_ptr<QDialog>(const std::string&, TScriptedDialogs&)> Derived()
    {
        return [](const std::string& folder, TScriptedDialogs& dlg) -> std::unique_ptr<QDialog> {
            dlg.files.push_back(Calibration(folder));
            auto d = std::make_unique<TDlg>();
            return d->Init("") ? std::move(d) : nullptr;
        };
    }

    std::function<QTableWidget*(QDialog&)> EntryGrid()
    {
        return [](QDialog& d) { return static_cast<TEntryDlg&>(d).Grid(); };
    }

    std::function<QTableWidget*(QDialog&)> ChartGrid()
    {
        return [](QDialog& d) { return static_cast<TChartInpDlg&>(d).Grid(); };
    }

    std::function<std::unique_ptr<QDialog>(const std::string&, TScriptedDialogs&)> ChartEntry(
        const char* name, test::TChartSpec spec, int rights = 0)
    {
        return
            [name, spec, rights](const std::string& folder, TScriptedDialogs&) -> std::unique_ptr<QDialog> {
                auto d = std::make_unique<TChartInpDlg>();
                return d->Init(Chart(folder, name, spec), rights) ? std::move(d) : nullptr;
            };
    }

    test::TChartSpec PrePeriod(const std::string& parallel = "")
    {
        return test::Spec([&](test::TChartSpec& s) {
            s.limitState = "0";
            s.parallel = parallel;
        });
    }

    test::TChartSpec Periods()
    {
        return test::Spec([](test::TChartSpec& s) {
            s.data = { "10^05.03.24  08:00^A^", "11^06.03.24  08:00^A^" };
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        });
    }

    const TGridCase kGrids[] = {
        { "calibration", New<TKalibDlg>(), EntryGrid(), 0, { 0, 1 }, 4 },
        { "variance homogeneity", New<TVarHomDlg>(), EntryGrid(), 0, { 0, 1 }, 4 },
        { "recovery function", Derived<TWdfFDlg>(), EntryGrid(), 0, { 2 }, 10 },
        { "blank value method", Derived<TBlwDlg>(), EntryGrid(), 0, { 2 }, 12 },
        { "standard addition", New<TStAddDlg>(), EntryGrid(), 0, { 0, 1 }, 4 },
        { "sample analysis", Derived<TPaKalDlg>(), EntryGrid(), 0, { 0, 1, 2, 3, 4, 5, 6, 7 }, 3 },
        { "measurement uncertainty", New<TMeUnsiDlg>(), EntryGrid(), 0, { 0, 1, 2, 3, 4 }, 3 },
        { "equivalence value pairs",
            [](const std::string&, TScriptedDialogs&) -> std::unique_ptr<QDialog> {
                auto d = std::make_unique<TGlwDlg0>(1);
                return d->Init("") ? std::move(d) : nullptr;
            },
            EntryGrid(), 0, { 0, 1 }, 6 },
        { "equivalence test",
            [](const std::string& folder, TScriptedDialogs&) -> std::unique_ptr<QDialog> {
                std::string file = folder + "/t.glw";
                TSectionFile s;
                int head = s.AddSection("[HEAD]").index;
                for (const char* l : { "03", "Vergleich", "Blei [µg/l]", "ICP-OES", "Blei [µg/l]", "",
                         "ICP-MS", "Blei [µg/l]", "", "99", "95", "99", "95", "001" })
                    s.AddLine(head, l);
                int vt = s.AddSection(glw::section::kVarTest).index;
                for (const char* l : { "00000", "00000", "2.4", "5", "4", "1.4", "5", "4", "1", "16" })
                    s.AddLine(vt, l);
                s.SaveFile(file, kOpenShared);
                auto d = std::make_unique<TGlwDlgA>();
                if (!d->Init(file))
                    return nullptr;
                d->OpenEntry(0);
                return d;
            },
            [](QDialog& d) { return static_cast<TGlwDlgA&>(d).Grid(); }, 0, { 0, 1 }, 6 },
        { "chart pre-period", ChartEntry("vor.mwk", PrePeriod()), ChartGrid(), 0, { 0 }, 12 },
        { "extended range pre-period", ChartEntry("vor.swk", PrePeriod("3")), ChartGrid(), 0, { 0, 1, 2 },
            3 },
        { "chart periods", ChartEntry("lauf.mwk", Periods()), ChartGrid(), 2, { 1 }, 6 },
        // no replicate typed: from B to the next row's A
        { "method comparison", New<TMvgDlg>(), EntryGrid(), 0, { 1, 2 }, 5 },
    };

    class EntryGridKeys : public ::testing::Test {
    protected:
        void SetUp() override
        {
            test::EnsureQtApp();
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            CurrentUser().name = "Erika Muster";
            CurrentUser().rights = 0;
        }
        test::TTempDir dir;
        test::TBaseDataGuard baseGuard;
        TScriptedDialogs dlg;
    };
}

// Ten blank values typed with Enter after each must all stay: Enter goes to
// the next cell that can be edited, never into a column taken over from the
// calibration, where the next keys would be lost.
TEST_F(EntryGridKeys, EveryGridTakesAColumnTypedWithEnter)
{
    for (const TGridCase& c : kGrids) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d = c.open(dir.Path(), dlg);
        ASSERT_NE(d, nullptr);
        QTableWidget* g = Shown(*d, c.grid, c.firstRow, c.columns.front());
        for (int r = 0; r < c.rows; ++r)
            for (int col : c.columns)
                Type(g,
                    QString("%1%2").arg(r + 1).arg(col + 1 == 1 ? QString() : QString(",%1").arg(col + 1)));
        for (int r = 0; r < c.rows; ++r)
            for (int col : c.columns)
                EXPECT_EQ(Text(g, c.firstRow + r, col),
                    QString("%1%2").arg(r + 1).arg(col + 1 == 1 ? QString() : QString(",%1").arg(col + 1)))
                    << "row " << c.firstRow + r << " column " << col;
        EXPECT_EQ(g->currentRow(), c.firstRow + c.rows);
        EXPECT_EQ(g->currentColumn(), c.columns.front());
        EXPECT_TRUE(dlg.messages.empty());
        d->hide();
    }
}

// A key typed on a cell that cannot be edited goes to the next one that can.
TEST_F(EntryGridKeys, AKeyOnAReadOnlyCellIsTypedInTheNextEditableCell)
{
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>(const std::string&, TScriptedDialogs&)> open;
        std::function<QTableWidget*(QDialog&)> grid;
        int row, col; // the read-only cell
        int takenRow, takenCol;
    };
    test::TChartSpec stored = test::Spec([](test::TChartSpec& s) {
        for (int i = 1; i <= 8; ++i)
            s.data.push_back(std::to_string(10 + i % 3) + "^0" + std::to_string(i) + ".03.24  08:00^A^");
        s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
    });
    const TCase cases[] = {
        { "recovery function xc", Derived<TWdfFDlg>(), EntryGrid(), 3, 0, 3, 2 },
        { "blank value yc", Derived<TBlwDlg>(), EntryGrid(), 0, 1, 0, 2 },
        { "chart running number", ChartEntry("nr.mwk", Periods()), ChartGrid(), 1, 0, 1, 1 },
        // a level-2 user sees the last five values and cannot change them
        { "chart stored value, level 2", ChartEntry("zwei.mwk", stored, 2), ChartGrid(), 2, 1, 5, 1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d = c.open(dir.Path(), dlg);
        ASSERT_NE(d, nullptr);
        QTableWidget* g = Shown(*d, c.grid, c.row, c.col);
        QString before = Text(g, c.row, c.col);
        Type(g, QStringLiteral("7.5"));
        EXPECT_EQ(Text(g, c.row, c.col), before);
        EXPECT_EQ(Text(g, c.takenRow, c.takenCol), QStringLiteral("7.5"));
        d->hide();
    }
}

}
