// quorvexinstall.exe: the install menu, the entry program of the install folder.
#include "platform/desktop/qt_desktop.h"
#include "platform/system/kernel_support.h"
#include "platform/system/self.h"
#include "setup/menu/frmidioma.h"
#include "setup/menu/frmmenu.h"

#include <QApplication>

int main(int argc, char** argv) {
    qv::sys::endUnlessKernelSupported();
    QApplication app(argc, argv);
    qv::QtDesktop desktop;
    qv::menu::frmmenu menu(desktop, QString::fromStdString(qv::sys::ownFolder()));
    // The picker unloads itself when a language is chosen.
    auto* selector = new qv::menu::frmidioma(desktop, menu);
    desktop.ShowFirstWindow(selector);
    return QApplication::exec();
}
