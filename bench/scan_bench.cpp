// A full scan of a folder, headless, as the scanner runs it from its device's
// root: the folder is mapped as drive E:, the alert panel is answered "Ignore"
// (and its samples and completion pages closed) by script.
//
//   scan_bench <folder> [--list <file>]
//
// Prints what the scan showed (the window's counters, each line of its log,
// the sample list and the end page) and its speed over the files it digested.
// --list writes the host paths of those files, each followed by a NUL, for a
// comparison with md5sum.
#include "platform/desktop/qt_desktop.h"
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
#include <string>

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
    if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--list")) {
        std::fprintf(stderr, "usage: %s <folder> [--list <file>]\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    qputenv("QUORVEX_DRIVES", QByteArray("C=/:3;E=") + root.c_str() + ":2");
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

    // As the full-scan choice of the main window starts it.
    window.reiniciar();
    desktop.DoEvents();
    window.show();
    desktop.DoEvents();
    QElapsedTimer clock;
    clock.start();
    window.Escanea(contexto.carpeta_programa + QChar(u'\0'));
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

    if (argc == 4) {
        std::ofstream list(argv[3], std::ios::binary);
        for (const fs::path& file : files) {
            list << file.string() << '\0';
        }
    }
    return 0;
}
