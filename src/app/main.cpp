/*
 * Starts the desktop program. --version and --help are answered before any display is touched;
 * then the program and start directories are found, Qt is set up with German dates, numbers and
 * translations, and the Qt dialogs, clipboard, text measure and help viewer are installed behind
 * the core's setters. With --show-dialog one dialog sample is shown, optionally grabbed to a file;
 * otherwise the single instance is claimed, the user logs in and the main window runs the event
 * loop. The installed objects live on main's stack, so the setters are cleared again after the
 * event loop.
 */
#include "app/base_data.h"
#include "app/first_start.h"
#include "app/help_topics.h"
#include "app/install_layout.h"
#include "app/settings.h"
#include "app/start_directory.h"
#include "app/version_info.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "gui/app_icons.h"
#include "gui/dialog_gallery.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/dialogs/login_dialog.h"
#include "gui/first_window_probe.h"
#include "gui/help_viewer.h"
#include "gui/main_window.h"
#include "gui/printing.h"
#include "gui/procedures/procedure_dialogs.h"
#include "gui/qt_clipboard.h"
#include "gui/qt_dialogs.h"
#include "gui/single_instance.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/cp1252.h"
#include "procedures/data_file_audit.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_registry.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace zam {
// the text of src/app/usage.txt, from which the manual page zam(1) is made too
const char* ProgramUsage();
}

namespace {

std::string ProgramDirectory(const char* argv0)
{
    std::error_code ec;
    // /proc/self/exe gives the executable's real path even when it was started through PATH or a
    // link; only if that fails is argv0 made absolute.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0, ec);
    // The core works with cp1252 text, so every path and argument taken from the system is
    // converted from UTF-8.
    return zam::Utf8ToCp1252(exe.parent_path().string());
}

std::string Argument(int argc, char** argv, const char* name)
{
    // i + 1 < argc means an option given as the last word has no value, e.g. "zam --home" yields
    // an empty string.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return zam::Utf8ToCp1252(argv[i + 1]);
    }
    return {};
}

// The data file given to open: the first word that is neither an option
// nor an option's value.
std::string FileArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // The values of --home and --grab are skipped so they are not taken for the file.
        if (std::strcmp(argv[i], "--home") == 0 || std::strcmp(argv[i], "--grab") == 0) {
            ++i;
        } else if (argv[i][0] != '-') {
            std::error_code ec;
            // On an error ec is set and absolute returns an empty path, which reads as no file
            // given.
            return zam::Utf8ToCp1252(std::filesystem::absolute(argv[i], ec).string());
        }
    }
    return {};
}

}

int main(int argc, char** argv)
{
    zam::UseProcedureTable();
    // Answered before Qt looks for a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            // Texts are held as cp1252 and converted to UTF-8 for the terminal.
            std::fputs(zam::Cp1252ToUtf8(zam::VersionText("zam", qVersion())).c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(zam::Cp1252ToUtf8(zam::ProgramUsage()).c_str(), stdout);
            std::printf("\nNamen der Dialoge (--show-dialog): %s\n", zam::DialogSampleNames().c_str());
            return 0;
        }
    }
    // Set before ResolveStartDirectory, which reads it back through zam::ProgramDirectory().
    zam::SetProgramDirectory(ProgramDirectory(argv[0]));
    zam::TStartLocation location
        = zam::ResolveStartDirectory(Argument(argc, argv, "--home"), zam::ProgramDirectory());
    const std::string& start = location.directory;
    // Without a start directory the program ends with 1 before QApplication is built.
    if (start.empty()) {
        std::fprintf(stderr, "zam: kein nutzbares Startverzeichnis (--home VERZEICHNIS angeben)\n");
        return 1;
    }

    // the toolkit's file dialogs show dates the German way; numbers and
    // texts keep the C rules the core relies on
    qputenv("LC_TIME", "de_DE.UTF-8");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAM_4.x"));
    QApplication::setWindowIcon(zam::ZamIcon());
    QApplication::setDesktopFileName(QStringLiteral("zam"));
    // dates and numbers of the toolkit's own dialogs in German
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's own texts (file dialog, context menus) in German as well
    QTranslator qtGerman;
    // When the translation file is not found, Qt's texts stay in English and start-up goes on.
    if (qtGerman.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    zam::InstallFocusReturn();
    zam::InstallFirstWindowProbe();
    zam::TQtDialogs dialogs;
    zam::TQtClipboard clipboard;
    zam::TQtTextMeasure measure;
    zam::TQtHelpViewer help;
    // These four objects live on main's stack, so each pointer is set back to nullptr before main
    // returns from the event loop.
    zam::SetUserDialogs(&dialogs);
    zam::SetClipboard(&clipboard);
    zam::SetTextMeasure(&measure);
    zam::SetHelpViewer(&help);

    zam::RegisterProcedureDialogs();
    std::string sample = Argument(argc, argv, "--show-dialog");
    // The word after a --show-dialog name joins the sample when it does not begin with '-', e.g.
    // "--show-dialog foo bar" gives "foo bar".
    for (int i = 1; i + 2 < argc; ++i) {
        if (std::strcmp(argv[i], "--show-dialog") == 0 && argv[i + 2][0] != '-')
            sample += " " + zam::Utf8ToCp1252(argv[i + 2]);
    }
    zam::TSingleInstance instance;
    if (sample.empty()) {
        // When Claim fails, the program ends with 0 without opening a window.
        if (!instance.Claim(FileArgument(argc, argv)))
            return 0;
        if (location.firstStart && !zam::OfferDemoLaboratory(start, zam::DemoLaboratoryDirectory())) {
            // asked again at the next start
            std::error_code ec;
            // With ec, a directory that cannot be removed, for instance one that is no longer
            // empty, is left in place without an error.
            std::filesystem::remove(zam::ToOsPath(start), ec);
            return 0;
        }
    }
    zam::StartFolders().StartWork(start);
    // a look at a dialog leaves a new start directory as it was
    zam::BaseData().BaseDataStart(zam::StartFolders().startDir, sample.empty() || !location.firstStart);
    zam::InstallPrinter();
    zam::InstallDataFileAudit();

    if (!sample.empty()) {
        // The old grab file is removed first, so FileExists afterwards shows whether this run
        // wrote it.
        std::string grab = Argument(argc, argv, "--grab");
        if (!grab.empty()) {
            std::error_code ec;
            std::filesystem::remove(zam::ToOsPath(grab), ec);
            zam::GrabSampleWhenShown(grab);
        }
        if (!zam::ShowDialogSample(sample)) {
            std::fprintf(stderr, "zam: unbekannter Dialog (%s)\n", zam::DialogSampleNames().c_str());
            return 2;
        }
        // Only the "help" sample runs the event loop; every other sample returns right after
        // ShowDialogSample.
        int rc = sample == "help" ? QApplication::exec() : 0;
        if (!grab.empty() && !zam::FileExists(grab))
            rc = 1;
        zam::SetUserDialogs(nullptr);
        return rc;
    }

    // A failed or cancelled login ends the work with EndWork(false) and exits with 0.
    if (!zam::Login()) {
        zam::EndWork(false);
        return 0;
    }
    zam::TMainForm window;
    // With the window as context object, Qt drops these connections when the window is destroyed.
    QObject::connect(&instance, &zam::TSingleInstance::Raise, &window, [&window] {
        // back from the task bar at the size it had
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    QObject::connect(&instance, &zam::TSingleInstance::Open, &window,
        [&window](const QString& file) { window.OpenFile(zam::FromQString(file)); });
    window.ShowUser();
    window.showMaximized();
    // The file from the command line is opened only after the window is shown maximized.
    if (std::string file = FileArgument(argc, argv); !file.empty())
        window.OpenFile(file);
    int rc = QApplication::exec();
    // Help is closed and the pointers are cleared before the objects they point to go out of
    // scope.
    zam::CloseHelp();
    zam::SetUserDialogs(nullptr);
    zam::SetClipboard(nullptr);
    zam::SetTextMeasure(nullptr);
    zam::SetHelpViewer(nullptr);
    return rc;
}
