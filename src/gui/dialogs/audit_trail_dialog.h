#pragma once

#include "app/audit_chain.h"
#include "output/audit_listing.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zam {

// The page "Audit-Trail" of a data file: its entries, filtered by date and
// person, the red line when the trail has findings; printed into the print
// buffer, exported as CSV or JSON.
class TAuditTrailDlg : public QDialog {
    Q_OBJECT
public:
    TAuditTrailDlg(const std::string& fileName, QWidget* parent = nullptr);

    TAuditFilter Filter() const;
    int ShownRows() const;

private:
    void Fill();
    void Print();
    void ExportCsv();
    void ExportJson();

    std::string fileName_;
    TAuditTrail trail_;
    QLabel* redLine_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* user_;
    QTableWidget* table_;
};

// Shows the trail of the data file on display (a message when there is none).
void RunAuditTrail(const std::string& fileName);

}
