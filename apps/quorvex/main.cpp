// quorvex.exe: the scanner of a USB device.
#include "platform/desktop/qt_desktop.h"
#include "scan/contexto.h"
#include "scanner/frmindex.h"
#include "scanner/variante.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::QtDesktop desktop;
    qv::Contexto contexto;
    contexto.desktop = &desktop;
    qv::Variante quorvex;
    qv::frmindex ventana(contexto, quorvex);
    ventana.Form_Load();
    desktop.ShowFirstWindow(&ventana);
    return QApplication::exec();
}
