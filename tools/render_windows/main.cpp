// render_windows [FOLDER]
// Draws every window and page of the five programs in every language, on the
// offscreen platform, as PNG files in FOLDER/<language>/ (default: the build
// folder's screenshots/).
#include "scanner/idioma.h"
#include "tools/render_windows/window_renderer.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <iostream>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORVEX_SCREENSHOTS);

    bool ok = true;
    for (const char* key : qv::kLanguageKeys) {
        const QString language = QString::fromLatin1(key);
        QDir output(root);
        if (!output.mkpath(language) || !output.cd(language)) {
            std::cerr << "render_windows: cannot make " << output.filePath(language).toStdString() << "\n";
            return 1;
        }
        qv::render::renderWindows(language, [&](const QString& name, QWidget& window) {
            const QString file = output.filePath(name + QStringLiteral(".png"));
            if (window.grab().save(file)) {
                std::cout << file.toStdString() << "\n";
            } else {
                std::cerr << "render_windows: cannot save " << file.toStdString() << "\n";
                ok = false;
            }
        });
    }
    return ok ? 0 : 1;
}
