// A full scan of a folder, headless, as the scanner runs it from its device's
// root: the folder is mapped as drive E:, the alert panel is answered "Ignore"
// (and its samples and completion pages closed) by script.
//
//   scan_bench <folder> [--list <file>] [--default-drives]
//
// Prints what the scan showed (the window's counters, each line of its log,
// the sample list and the end page) and its speed over the files it digested.
// --list writes the host paths of those files, each followed by a NUL, for a
// comparison with md5sum. --default-drives leaves the drive table to the
// host's mounts: the folder is then a folder of C:, scanned as the custom scan
// scans a picked folder. The scan itself lies between two look-ups of
// /quorvex-scan-bench/begin and /quorvex-scan-bench/end, so that a trace of
// the program can tell its system calls from the rest.
#include "platform/desktop/qt_desktop.h"
#include "platform/system/paths.h"
#include "scan/contexto.h"
#include "scan/extension_passes.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kOwnName[] = "quorvex";

// The real desktop, with a user who ignores every threat and closes every page.
class IgnoringDesktop : public qv::QtDesktop {
public:
    QStringList pages;
    QStringList boxes;

    void ShowModal(QWidget* window) override {
        auto* panel = qobject_cast<qv::frmpanel*>(window);
        if (panel == nullptr) {
            return;
        }
        panel->show();
        if (!panel->peligro->isHidden()) {
            pages << QStringLiteral("threat");
            panel->peligro_cmd_ignorar_Click();
        } else if (!panel->envio->isHidden()) {
            pages << QStringLiteral("samples");
            panel->envia_close_Click();
        } else {
            pages << QStringLiteral("completion");
            panel->ok_cmd_aceptar_Click();
        }
    }

    int MsgBox(const QString& text, qv::MsgBoxStyle) override {
        boxes << text;
        return qv::MsgBoxOk;
    }
};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The files the walk digests: a candidate extension, 1 to 174,079 bytes, not
// the program's own file nor NTDETECT.COM. Links are not followed, as the walk
// does not descend into them.
std::vector<fs::path> digestedFiles(const fs::path& root, std::uintmax_t& bytes) {
    std::vector<fs::path> files;
    bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.is_symlink()) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        const std::string extension = lowerCase(entry.path().extension().string());
        const bool candidate = std::any_of(qv::kExtensionPasses.begin(), qv::kExtensionPasses.end(),
                                           [&](const auto& pass) { return pass.extension == extension; });
        const auto size = entry.file_size();
        if (!candidate || size == 0 || size >= qv::kDigestLimit || name == kOwnName + extension ||
            name == "NTDETECT.COM") {
            continue;
        }
        files.push_back(entry.path());
        bytes += size;
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::string> listFile;
    bool defaultDrives = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--list" && i + 1 < argc) {
            listFile = argv[++i];
        } else if (arg == "--default-drives") {
            defaultDrives = true;
        } else {
            folders.emplace_back(arg);
        }
    }
    if (folders.size() != 1) {
        std::fprintf(stderr, "usage: %s <folder> [--list <file>] [--default-drives]\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::absolute(folders.front());
    if (defaultDrives) {
        qunsetenv("QUORVEX_DRIVES");
        qunsetenv("QUORVEX_DRIVES_FILE");
    } else {
        qputenv("QUORVEX_DRIVES", QByteArray("C=/:3;E=") + root.c_str() + ":2");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    IgnoringDesktop desktop;
    qv::Contexto contexto;
    contexto.desktop = &desktop;
    contexto.carpeta_programa = QStringLiteral("E:\\");
    contexto.app_path = QStringLiteral("E:\\");
    contexto.app_exename = QString::fromLatin1(kOwnName);
    contexto.mensajes[4] = QStringLiteral("The infected file is: ");
    contexto.mensajes[5] = QStringLiteral("The virus is detected:");
    contexto.mensajes[7] = QStringLiteral("Analysis Completed");
    contexto.mensajes[8] = QStringLiteral("Quorvex completed the analysis.");
    contexto.mensajes[10] = QStringLiteral("Close");
    contexto.mensajes[11] = QStringLiteral(" contains malicious code ");
    contexto.mensajes[12] =
        QStringLiteral("The analysis has been paused, press OK to return to the analysis");

    qv::frmpanel panel(contexto);
    qv::frmscan window(contexto);
    window.lbl_archivo->setText(QStringLiteral("Scanning: "));
    window.lbl_archivosanalizados->setText(QStringLiteral("Files analyzed: "));
    window.lbl_virus->setText(QStringLiteral("Virus detected: "));
    window.lbl_inicio->setText(QStringLiteral("Start: "));
    window.lbl_finalizado->setText(QStringLiteral("Finish: "));

    // As the full-scan choice of the main window starts it, or the custom scan
    // of a picked folder.
    QString que = contexto.carpeta_programa + QChar(u'\0');
    if (defaultDrives) {
        const auto folder = qv::sys::windowsPath(root);
        if (!folder) {
            std::fprintf(stderr, "%s lies on no drive\n", root.c_str());
            return 1;
        }
        que = QString::fromStdString(*folder) + QStringLiteral("\\") + QChar(u'\0');
    }
    window.reiniciar();
    desktop.DoEvents();
    window.show();
    desktop.DoEvents();
    QElapsedTimer clock;
    clock.start();
    ::access("/quorvex-scan-bench/begin", F_OK);
    window.Escanea(que);
    ::access("/quorvex-scan-bench/end", F_OK);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    std::printf("%s\n%s\n", qPrintable(window.lbl_archivosanalizados->text()),
                qPrintable(window.lbl_virus->text()));
    std::printf("scan log:\n%s", qPrintable(window.txt_log_scan->toPlainText()));
    std::printf("\nsamples:\n");
    for (int i = 0; i < panel.listvirus->count(); ++i) {
        std::printf("  %s\n", qPrintable(panel.listvirus->item(i)->text()));
    }
    for (const QString& box : desktop.boxes) {
        std::printf("message box: %s\n", qPrintable(box));
    }
    std::printf("pages shown: %s\n", qPrintable(desktop.pages.join(u", ")));
    std::printf("end page: %s\n", desktop.pages.isEmpty() ? "none" : qPrintable(desktop.pages.last()));

    std::uintmax_t bytes = 0;
    const std::vector<fs::path> files = digestedFiles(root, bytes);
    std::printf("files digested: %zu (%.1f MB)\n", files.size(), static_cast<double>(bytes) / 1e6);
    std::printf("scan seconds: %.3f\n", seconds);
    std::printf("files per second: %.0f\n", static_cast<double>(files.size()) / seconds);
    std::printf("MB per second: %.1f\n", static_cast<double>(bytes) / 1e6 / seconds);

    if (listFile) {
        std::ofstream list(*listFile, std::ios::binary);
        for (const fs::path& file : files) {
            list << file.string() << '\0';
        }
    }
    return 0;
}
