// qvguardrt.exe: the real-time guardian in the tray of a PC.
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/frmidioma.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/system/self.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The guardian has no window on show while it runs: it ends only by the
    // close question or by closing the picker.
    QApplication::setQuitOnLastWindowClosed(false);
    qv::QtDesktop desktop;
    qv::guardian::Contexto contexto;
    contexto.desktop = &desktop;
    contexto.carpeta = QString::fromStdString(qv::sys::ownFolder());
    qv::guardian::fmrguardiantr bandeja(contexto);
    qv::guardian::frmidioma picker(contexto, bandeja);
    if (picker.Form_Load()) {
        desktop.ShowFirstWindow(&picker);
    }
    return QApplication::exec();
}
