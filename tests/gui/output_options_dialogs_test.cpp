/*
 * Exercises the output option dialogs through their modal loops. Each test registers a callback
 * with test::WhenDialogOpen before calling the editing function. The callback finds the dialog
 * with OpenDialog, sets its widgets and clicks buttons by their text with Click. The test then
 * checks the returned flag, the edited block or picture, the scripted messages and the saved
 * settings. Tests that change the global Settings copy them first and assign the copy back at the
 * end, so later tests see the earlier state.
 */
#include "app/settings.h"
#include "app/text_options.h"
#include "gui/dialogs/output_options_dialogs.h"
#include "gui/windows/graphics_editor_dialog.h"
#include "output/graphics_options.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace zam {

namespace {
    // Null when no modal widget is active or when it is not a QDialog.
    QDialog* OpenDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

    // Clicks the first visible button whose text matches exactly. When none does, it records a
    // failure and rejects the dialog so the modal loop ends instead of hanging the test.
    void Click(QDialog* d, const QString& text)
    {
        for (auto* b : d->findChildren<QPushButton*>()) {
            if (b->text() == text && b->isVisible()) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        d->reject();
    }
}

TEST(OutputOptionsDialogs, GraphicsOptionsPreviewsCancelAndStandard)
{
    test::EnsureQtApp();
    TGraphicsBlock block = DefaultGraphicsBlock();
    block[graphicsblock::kMarkers] = 1;
    // The copy shows that a cancelled dialog leaves the block untouched.
    TGraphicsBlock before = block;
    bool differ = false;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        std::vector<QImage> previews;
        // Only labels that hold a pixmap are previews; exactly two different images must be found.
        for (auto* l : d->findChildren<QLabel*>())
            if (!l->pixmap().isNull())
                previews.push_back(l->pixmap().toImage());
        differ = previews.size() == 2 && previews[0] != previews[1];
        Click(d, "Abbrechen");
    });
    // Cancel returns false and must not write into block.
    EXPECT_FALSE(EditGraphicsOptions(block, false));
    EXPECT_TRUE(differ); // colour and black and white
    EXPECT_EQ(block, before);

    bool outputShown = true;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        // With the second argument true the Ausgabe button has to be hidden.
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->text() == "Ausgabe")
                outputShown = b->isVisible();
        // Standard resets the fields and OK accepts them, so the block comes back equal to the
        // default.
        Click(d, "Standard");
        Click(d, "OK");
    });
    EXPECT_TRUE(EditGraphicsOptions(block, true));
    EXPECT_FALSE(outputShown); // not from the editor
    EXPECT_EQ(block, DefaultGraphicsBlock());
}

TEST(OutputOptionsDialogs, TextOptionsRefuseABadSeparatorThenSave)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    TSysP saved = Settings();
    std::string file = dir.File("zam.sys");
    Settings().LoadSettings(file);
    TScriptedDialogs dlg;
    bool stayed = false;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        QLineEdit* sep = d->findChildren<QLineEdit*>().value(0);
        ASSERT_NE(sep, nullptr);
        // setText does not emit textEdited, so the signal is sent by hand for the dialog to react
        // as it would to typing.
        sep->setText(".");
        emit sep->textEdited(".");
        Click(d, "OK");
        // The first OK is refused because of the separator; the dialog stays open and shows one
        // message.
        stayed = d->isVisible();
        sep->setText(";");
        emit sep->textEdited(";");
        // The second OK accepts, and the separator is written to the settings file.
        Click(d, "OK");
    });
    EXPECT_TRUE(EditTextOptions(false, 1));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Unzulässiges Trennzeichen!");
    std::string bytes = test::ReadBytes(file);
    // The file must have the full settings size before the separator's byte is read from it.
    ASSERT_EQ(bytes.size(), kSettingsSize);
    EXPECT_EQ(bytes[4 + 528], ';');
    Settings() = saved;
}

TEST(OutputOptionsDialogs, MiniatureLabelsHoldTheirTextsInTheLargestScreenFont)
{
    test::EnsureQtApp();
    TSysP saved = Settings();
    TTxtOptModel big(Settings().GetTextBlock(), true, -1);
    // a wide font at the largest screen size
    big.SetTableFont({ "DejaVu Sans", 1, 12, 0 });
    Settings().SetTextBlock(big.Block());
    std::vector<std::string> cut;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().trimmed().isEmpty())
                continue;
            // measured as on a common 96 dpi desktop, whatever the test platform reports
            QFont f = l->font();
            // Scales by 96 / logicalDpiY so the result does not depend on the platform. For
            // example, at a reported 192 dpi a 10-point font is measured at 5 points.
            f.setPointSizeF(f.pointSizeF() * 96.0 / l->logicalDpiY());
            QFontMetrics fm(f);
            // A label counts as cut when its text is wider than the contents rectangle or the font
            // is taller than the label.
            if (fm.horizontalAdvance(l->text()) > l->contentsRect().width() || fm.height() > l->height())
                cut.push_back(FromQString(l->text()));
        }
        d->reject();
    });
    EditTextOptions(true, -1);
    // gtest only streams the message when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(cut.empty()) << cut.front();
    Settings() = saved;
}

TEST(OutputOptionsDialogs, EditorChangesTheTitleAndKeepsABadFrame)
{
    test::EnsureQtApp();
    TScriptedDialogs dlg;
    TPic pic = GraphicsSample(DefaultGraphicsBlock(), false);
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        auto* tabs = d->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        // The editor has five tabs, and the fourth is the legend.
        ASSERT_EQ(tabs->count(), 5);
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("Legende"));
        d->findChild<QLineEdit*>(QStringLiteral("line1"))->setText(QStringLiteral("Neuer Titel"));
        // The dialog reacts to the click signal, so the signal is emitted rather than setting the
        // current index.
        emit tabs->tabBarClicked(4);
        for (auto* box : d->findChildren<QCheckBox*>())
            if (box->text().startsWith(ToQString("Größe xy")))
                box->setChecked(false);
        // The visible fields with a maximum length of 3 receive 10 each. OK must then refuse these
        // values, keep the dialog open and show one message.
        for (auto* e : d->findChildren<QLineEdit*>())
            if (e->isVisibleTo(d) && e->maxLength() == 3)
                e->setText(QStringLiteral("10"));
        Click(d, "OK");
        EXPECT_TRUE(d->isVisible()); // 10, 10, 10, 10 is no frame
        // Rejecting after the refused OK makes EditPicture return false with the title unchanged.
        d->reject();
    });
    EXPECT_FALSE(EditPicture(pic, nullptr));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Fehlerhafte Bildgrößenangabe");
    EXPECT_EQ(pic.title1, "Überschrift"); // cancel changes nothing

    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        d->findChild<QLineEdit*>(QStringLiteral("line1"))->setText(QStringLiteral("Neuer Titel"));
        Click(d, "OK");
    });
    // With only the title edited, OK is accepted and the new title reaches the picture.
    EXPECT_TRUE(EditPicture(pic, nullptr));
    EXPECT_EQ(pic.title1, "Neuer Titel");
}

TEST(OutputOptionsDialogs, EditorOffersTheShiftToTheRightForOwnXTicksOnly)
{
    test::EnsureQtApp();
    TPic pic = GraphicsSample(DefaultGraphicsBlock(), false);
    pic.xAxis.autoLabel = 0;
    pic.xAxis.grid = false;
    // Own ticks with labels and automatic labels turned off are what make the shift offered on the
    // x axis.
    pic.xAxis.ticks = { { 1, true, true, true, 1, "Jan" }, { 2, true, true, true, 1, "Feb" } };
    auto shiftBox = [](QDialog* d) -> QCheckBox* {
        for (auto* box : d->findChildren<QCheckBox*>())
            if (box->text() == ToQString("Skalenverschiebung nach rechts"))
                return box;
        return nullptr;
    };
    bool offeredOnY = true;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        auto* tabs = d->findChild<QTabBar*>();
        QCheckBox* shift = shiftBox(d);
        ASSERT_NE(shift, nullptr);
        // The y axis keeps automatic labels, so the shift box must be hidden on its tab.
        emit tabs->tabBarClicked(2); // y axis: automatic labels
        offeredOnY = shift->isVisibleTo(d);
        emit tabs->tabBarClicked(1);
        ASSERT_TRUE(shift->isVisibleTo(d));
        EXPECT_FALSE(shift->isChecked());
        shift->setChecked(true);
        Click(d, "OK");
    });
    EXPECT_TRUE(EditPicture(pic, nullptr));
    EXPECT_FALSE(offeredOnY);
    // Accepting with the shift checked turns the grid back on, although it was set off above.
    EXPECT_TRUE(pic.xAxis.grid);
}

TEST(OutputOptionsDialogs, WindowsFontNamesMapToMetricCompatibleFonts)
{
    test::EnsureQtApp();
    // Without these fonts the font substitution cannot be checked, so the test is skipped.
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "Liberation fonts are not installed (scripts/install-deps)";
    QFont arial = ToQFont({ "Arial", 1, 10, 0 });
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    QFont liberation = ToQFont({ "Liberation Sans", 1, 10, 0 });
    // Equal advances for the same text show that the substitute keeps the widths of the requested
    // font.
    EXPECT_EQ(QFontMetrics(arial).horizontalAdvance(QStringLiteral("WWWW 1234")),
        QFontMetrics(liberation).horizontalAdvance(QStringLiteral("WWWW 1234")));
    EXPECT_EQ(
        QFontInfo(ToQFont({ "Times New Roman", 1, 10, 0 })).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(ToQFont({ "Courier New", 2, 10, 0 })).family(), QStringLiteral("Liberation Mono"));
}

}

namespace zam {

TEST(OutputOptionsDialogs, ScreenFontOffersTheKeptSizesAndKeepsTheStoredName)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    TSysP saved = Settings();
    Settings().LoadSettings(dir.File("zam.sys"));
    TTxtOptModel start(Settings().GetTextBlock(), true, -1);
    start.SetTableFont({ "Arial", 1, 9, 0 });
    Settings().SetTextBlock(start.Block());
    QStringList sizes;
    QString family;
    // The outer callback handles the text options dialog. The inner one is registered before
    // &Bildschirm is clicked, because that click opens the font dialog modally. The size box is
    // taken as the combo box that is not a QFontComboBox.
    auto pickScreenFont = [&](bool changeSize) {
        test::WhenDialogOpen([&, changeSize] {
            QDialog* d = OpenDialog();
            test::WhenDialogOpen([&, changeSize] {
                QDialog* font = OpenDialog();
                QComboBox* size = nullptr;
                for (auto* c : font->findChildren<QComboBox*>())
                    if (qobject_cast<QFontComboBox*>(c) == nullptr)
                        size = c;
                ASSERT_NE(size, nullptr);
                sizes.clear();
                for (int i = 0; i < size->count(); ++i)
                    sizes << size->itemText(i);
                family = font->findChild<QFontComboBox*>()->currentFont().family();
                if (changeSize)
                    size->setCurrentText(QStringLiteral("11"));
                Click(font, "OK");
            });
            Click(d, ToQString("&Bildschirm"));
            Click(d, "OK");
        });
        EditTextOptions(true, -1);
        TTxtOptModel now(Settings().GetTextBlock(), true, -1);
        // The font is read back from the settings, after the dialog has stored its result there.
        return now.TableFont();
    };
    TFontDesc kept = pickScreenFont(false);
    // The size list runs from 6 to 12.
    EXPECT_EQ(sizes.first(), QStringLiteral("6"));
    EXPECT_EQ(sizes.last(), QStringLiteral("12"));
    EXPECT_EQ(family, QFontInfo(ToQFont({ "Arial", 1, 9, 0 })).family());
    // The stored name stays the requested one, although the dialog showed the substituted family.
    EXPECT_EQ(kept.name, "Arial");
    EXPECT_EQ(kept.size, 9);
    TFontDesc larger = pickScreenFont(true);
    EXPECT_EQ(larger.name, "Arial");
    EXPECT_EQ(larger.size, 11);
    Settings() = saved;
}

}
