// security_icons: writes seguridad1.dll .. seguridad7.dll, the USB wizard's
// security icons, into the folder named on the command line.
#include "tools/security_icons/security_icons.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// The platform must be chosen before the application object is made, since QGuiApplication picks
// it when it is constructed; offscreen lets the icons be drawn without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: security_icons <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any missing parents, and also succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // kSizes runs 48, 32, 16, so each file gets its pictures largest first, as iconFile expects.
    for (int number = 1; number <= qv::security_icons::kCount; ++number) {
        QList<QImage> pictures;
        for (const int size : qv::security_icons::kSizes) {
            pictures << qv::security_icons::draw(number, size);
        }
        const QByteArray icon = qv::security_icons::iconFile(pictures);
        QFile file(folder.filePath(QStringLiteral("seguridad%1.dll").arg(number)));
        // An empty result means a picture could not be encoded. A short write also counts as
        // failure. Files written for earlier numbers are left in place.
        if (icon.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(icon) != icon.size()) {
            std::fprintf(stderr, "cannot write icon %d\n", number);
            return 1;
        }
    }
    return 0;
}
