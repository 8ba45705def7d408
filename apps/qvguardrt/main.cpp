// qvguardrt.exe: the real-time guardian in the tray of a PC.
#include "guardian/actualizacion.h"
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/frmidioma.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/system/kernel_support.h"
#include "platform/system/self.h"

#include <QApplication>

int main(int argc, char** argv) {
    qv::sys::endUnlessKernelSupported();
    QApplication app(argc, argv);
    // The guardian has no window on show while it runs: it ends only by the
    // close question or by closing the picker.
    QApplication::setQuitOnLastWindowClosed(false);
    qv::QtDesktop desktop;
    qv::guardian::Contexto contexto;
    contexto.desktop = &desktop;
    contexto.carpeta = QString::fromStdString(qv::sys::ownFolder());
    // The update of qvguard comes first: the tray window drives it through its
    // menu and starts its schedule when it loads.
    qv::guardian::ActualizacionGuardian actualizacion(contexto);
    qv::guardian::fmrguardiantr bandeja(contexto, &actualizacion);
    actualizacion.setPropietario(&bandeja);
    qv::guardian::frmidioma picker(contexto, bandeja);
    if (picker.Form_Load()) {
        desktop.ShowFirstWindow(&picker);
    }
    return QApplication::exec();
}
