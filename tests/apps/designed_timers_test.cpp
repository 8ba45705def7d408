// Every timing the programs' windows were given as a number, in one table: the
// real window, built as its program builds it, runs its timer at the designed
// interval and on a precise timer, since Qt's default coarse timers may fire up
// to 5 % early or late (a popup meant to stay ten seconds would stay 9.5 to 10.5).
#include "components/vista_progress.h"
#include "device_scan/variante_qvguard.h"
#include "guardian/actualizacion.h"
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/form2.h"
#include "guardian/mdl_form_notify.h"
#include "scan/contexto.h"
#include "scan/vista_progress_scan.h"
#include "scanner/frmindex.h"
#include "scanner/variante.h"
#include "setup/usb_wizard/frmindex.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include <QPointer>
#include <QTimer>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace qv::test {
namespace {

// What a timer of a window was set to.
struct TimerSetting {
    int intervalMs = 0;
    Qt::TimerType type = Qt::CoarseTimer;
};

TimerSetting settingOf(const QTimer& timer) {
    return {timer.interval(), timer.timerType()};
}

// The programs the windows belong to, each in the place it runs from: the
// scanner in the root of a device, the guardian and the wizard in their folders
// on the PC, all on the scripted desktop.
struct Programs {
    Programs() {
        scanner.desktop = &desktop;
        scanner.app_path = device.root();
        scanner.app_exename = QStringLiteral("quorvex");
        guardian.desktop = &desktop;
        guardian.carpeta = QStringLiteral("F:\\Quorvex");
    }

    TempDrive device{'E'};
    TempDrive pc{'F', 3};
    ScriptedDesktop desktop;
    Contexto scanner;
    guardian::Contexto guardian;
};

// The scanner's main window as a build of it makes it, one of its timers read.
template <typename Build>
TimerSetting scannerTimer(Programs& programs, QTimer* frmindex::*timer) {
    Build build;
    const frmindex window(programs.scanner, build);
    return settingOf(*(window.*timer));
}

// The guardian's popup as the guardian's messages show it, its timer read once
// the popup's animation has reached `phase`.
TimerSetting popupTimerIn(guardian::NotifyProc phase) {
    const QPointer<guardian::Form2> popup(new guardian::Form2);
    guardian::FormNotify(*popup, guardian::NotifyFade, 10000, 255, {});
    for (int tick = 0; tick < 1000 && popup->timerProc() != phase; ++tick) {
        popup->timerTick();
    }
    const TimerSetting setting{popup->timerInterval(), popup->timerType()};
    delete popup.data();
    return setting;
}

struct DesignedTimer {
    const char* window;
    const char* timer;
    int intervalMs;
    // Builds the real window and reads its timer.
    std::function<TimerSetting(Programs&)> read;
};

void PrintTo(const DesignedTimer& timer, std::ostream* out) {
    *out << timer.window << ' ' << timer.timer;
}

std::string nameOf(const ::testing::TestParamInfo<DesignedTimer>& info) {
    std::string name = std::string(info.param.window) + '_' + info.param.timer;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

const DesignedTimer kDesignedTimers[] = {
    {"quorvex frmindex", "update", 3000,
     [](Programs& p) { return scannerTimer<Variante>(p, &frmindex::update); }},
    {"quorvex frmindex", "wardsweep", 5000,
     [](Programs& p) { return scannerTimer<Variante>(p, &frmindex::wardsweep); }},
    {"qvguard frmindex", "update", 3000,
     [](Programs& p) { return scannerTimer<VarianteQvguard>(p, &frmindex::update); }},
    {"qvguard frmindex", "wardsweep", 500,
     [](Programs& p) { return scannerTimer<VarianteQvguard>(p, &frmindex::wardsweep); }},
    {"VistaProgress", "tmrAnimate", 1, [](Programs&) { return settingOf(VistaProgress().tmrAnimate()); }},
    {"VistaProgressScan", "TmrAnimate", 200,
     [](Programs&) { return settingOf(VistaProgressScan().TmrAnimate()); }},
    {"qvguardrt fmrguardiantr", "revisa", 2000,
     [](Programs& p) {
         const guardian::fmrguardiantr tray(p.guardian);
         return settingOf(*tray.revisa);
     }},
    {"qvguardrt update", "TimerUPDATER", 60000,
     [](Programs& p) { return settingOf(guardian::ActualizacionGuardian(p.guardian).TimerUPDATER); }},
    {"qvguardrt Form2 fading in", "timer", 10,
     [](Programs&) { return popupTimerIn(guardian::NotifyProc::Show); }},
    {"qvguardrt Form2 shown", "timer", 10000,
     [](Programs&) { return popupTimerIn(guardian::NotifyProc::TimeOut); }},
    {"qvguardrt Form2 fading out", "timer", 10,
     [](Programs&) { return popupTimerIn(guardian::NotifyProc::Hide); }},
    {"quorvexusb frmindex", "Timerpro", 100,
     [](Programs& p) {
         const usb::frmindex wizard(p.desktop, QStringLiteral("F:\\Quorvex"));
         return settingOf(*wizard.Timerpro);
     }},
};

class DesignedTimerTest : public ::testing::TestWithParam<DesignedTimer> {
protected:
    Programs programs;
};

TEST_P(DesignedTimerTest, RunsAtItsIntervalOnAPreciseTimer) {
    const TimerSetting setting = GetParam().read(programs);
    EXPECT_EQ(setting.intervalMs, GetParam().intervalMs);
    EXPECT_EQ(setting.type, Qt::PreciseTimer);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignedTimerTest, ::testing::ValuesIn(kDesignedTimers), nameOf);

} // namespace
} // namespace qv::test
