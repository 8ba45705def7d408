// quorvexusb.exe: the USB install wizard.
#include "platform/desktop/qt_desktop.h"
#include "platform/system/kernel_support.h"
#include "platform/system/self.h"
#include "setup/usb_wizard/frmidioma.h"

#include <QApplication>

int main(int argc, char** argv) {
    qv::sys::endUnlessKernelSupported();
    QApplication app(argc, argv);
    qv::QtDesktop desktop;
    // The picker is built with the folder this executable lies in, and it stays on main's stack,
    // so it lives until the event loop returns.
    qv::usb::frmidioma selector(desktop, QString::fromStdString(qv::sys::ownFolder()));
    desktop.ShowFirstWindow(&selector);
    return QApplication::exec();
}
