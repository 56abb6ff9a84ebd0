#include "gui/printing.h"
#include "qt_app.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zam {

TEST(PrinterSetup, ConfirmsWithOk)
{
    test::EnsureQtApp();
    QPrinter printer;
    QPrintDialog dialog(&printer);
    PrepareSetupDialog(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckereinrichtung"));
    int oks = 0;
    for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            ++oks;
        }
    }
    EXPECT_EQ(oks, 1);
}

}
