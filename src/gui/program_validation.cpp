/*
 * Runs the validation command-line program as a child process while a modal progress dialog
 * follows its progress lines, then reports the verdict and opens the report. A local event loop
 * waits until the process finishes or fails to start. Standard output is collected for the
 * verdict, and standard error is split into lines parsed as progress. Cancelling kills the
 * process. Afterwards a failed start, a cancellation and a finished run are told apart in that
 * order.
 */
#include "gui/program_validation.h"

#include "app/base_data.h"
#include "app/install_layout.h"
#include "app/laboratory_name.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/path_names.h"
#include "base/text_utils.h"
#include "platform/cp1252.h"
#include "platform/user_dialogs.h"
#include "validation/validation_outcome.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QUrl>

namespace zam {

namespace {
    // Text from the program's own functions is CP1252; it is converted to UTF-8 for QString.
    QString Q(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
}

void RunProgramValidation(QWidget* parent)
{
    // the report names the laboratory; the QA officer gives the name once
    if (LaboratoryName().empty() && CurrentUser().rights == 0 && !BaseData().path.empty()) {
        std::string name;
        if (EditText("Programmprüfung", "Name des Labors für den Prüfbericht:", "", 0, 80, name)
            && !Trim(name).empty())
            SetLaboratoryName(name);
    }
    std::string report = ValidationReportName(StartFolders().dataDir, NowText());
    QStringList args;
    for (const std::string& a : ValidationArguments(StartFolders().startDir, report, CurrentUser().name))
        args << Q(a);

    // The range 0..1 holds until the first parsed progress line sets the real total.
    QProgressDialog progress(
        Q("Programmprüfung: Prüffälle werden ausgewertet ..."), Q("Abbrechen"), 0, 1, parent);
    progress.setWindowTitle(Q("Programmprüfung"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);

    QProcess process;
    QByteArray output;
    QByteArray pending;
    QEventLoop loop;
    QObject::connect(
        &process, &QProcess::readyReadStandardOutput, [&] { output += process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        pending += process.readAllStandardError();
        // Standard error can arrive in pieces, so only complete lines are parsed. A chunk ending
        // mid-line keeps its tail in pending for the next read.
        for (int nl = pending.indexOf('\n'); nl >= 0; nl = pending.indexOf('\n')) {
            int done = 0;
            int total = 0;
            if (ParseValidationProgress(pending.left(nl).toStdString(), done, total)) {
                progress.setMaximum(total);
                progress.setValue(done);
            }
            pending.remove(0, nl + 1);
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Other errors do not quit the loop; a running process ends it through finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &process, &QProcess::kill);
    process.start(QString::fromStdString(Cp1252ToUtf8(CliProgram())), args);
    // A start that has already failed may have called quit before exec, which would not stop the
    // loop, so exec is skipped then.
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
        loop.exec();
    progress.reset();

    if (process.error() == QProcess::FailedToStart) {
        ShowError("Die Programmprüfung kann nicht gestartet werden: " + CliProgram() + " fehlt.");
        return;
    }
    // A kill after cancelling also ends with finished, so this check must come before the outcome
    // is evaluated.
    if (progress.wasCanceled()) {
        ShowStatus("Programmprüfung abgebrochen");
        return;
    }
    // Picks up output that arrived after the last readyRead signal.
    output += process.readAllStandardOutput();
    // A crash or a kill counts as exit code -1.
    int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    TValidationOutcome outcome = ValidationOutcome(code, output.toStdString(), report);
    if (outcome.passed)
        ShowInfo(outcome.message);
    else
        ShowError(outcome.message);
    // without a program for PDF files the report is still there: say where
    if (FileExists(report) && !QDesktopServices::openUrl(QUrl::fromLocalFile(Q(report))))
        ShowInfo(ReportViewerMissingText(report));
}

}
