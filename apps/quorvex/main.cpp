// quorvex.exe: the scanner of a USB device.
#include "apps/qvrunonce/logon_runner_bytes.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/system/kernel_support.h"
#include "platform/system/logon_runner.h"
#include "scan/contexto.h"
#include "scanner/frmindex.h"
#include "scanner/variante.h"

#include <QApplication>

int main(int argc, char** argv) {
    qv::sys::endUnlessKernelSupported();
    QApplication app(argc, argv);
    // A deletion at the next logon writes this runner into the user's data folder.
    qv::sys::setLogonRunner(qv::logonRunnerBytes());
    qv::QtDesktop desktop;
    qv::Contexto contexto;
    contexto.desktop = &desktop;
    qv::Variante quorvex;
    qv::frmindex ventana(contexto, quorvex);
    ventana.Form_Load();
    desktop.ShowFirstWindow(&ventana);
    return QApplication::exec();
}
