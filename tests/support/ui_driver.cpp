// A test's hands on a real program. Loaded into a program through LD_PRELOAD,
// it carries out the steps that QUORVEX_TEST_STEPS lists, separated by ";", on
// the program's own windows as a user would, one after another:
//   click <window>/<control> [text]   a mouse click on the control, once it is shown and enabled
//                                     (and, with a text, once its caption begins with it)
//   choose <window>/<control> <text>  selects the entry of a drop-down or list that begins with the text
//   answer                            clicks the default button of the message box on show
// Windows and controls are named by their object names. Each step waits until
// what it acts on is there, for a minute at most: a step that is not ready by
// then ends the program with exit code 3, after the log on standard error has
// said what the program showed instead. Every step is logged as it begins and
// as it is done. The program itself is never changed for a test, and a program
// it starts runs without the driver.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr const char* kStepsVariable = "QUORVEX_TEST_STEPS";
constexpr const char* kPreloadVariable = "LD_PRELOAD";
constexpr qint64 kStepDeadlineMs = 60000;
constexpr int kStuckExitCode = 3;

struct Step {
    QString line;
    QString verb;
    QString window;
    QString control;
    QString text;
};

QList<Step> parsedSteps(const QString& script) {
    QList<Step> steps;
    for (const QString& line : script.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        Step step;
        step.line = trimmed;
        step.verb = trimmed.section(u' ', 0, 0);
        const QString target = trimmed.section(u' ', 1, 1);
        step.window = target.section(u'/', 0, 0);
        step.control = target.section(u'/', 1);
        step.text = trimmed.section(u' ', 2);
        steps.append(step);
    }
    return steps;
}

void log(const QString& text) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(stderr, "ui driver (%s): %s\n", qPrintable(program), qPrintable(text));
    std::fflush(stderr);
}

// The control of a shown window, when it is itself shown and enabled.
QWidget* shownControl(const Step& step) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName() != step.window) {
            continue;
        }
        auto* control = window->findChild<QWidget*>(step.control);
        if (control != nullptr && control->isVisible() && control->isEnabled()) {
            return control;
        }
    }
    return nullptr;
}

// What the program shows where a step that is not ready looks, for the log.
QString whatIsShown(const Step& step) {
    if (step.verb == u"answer") {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal == nullptr ? QStringLiteral("no modal window is shown")
                                : QStringLiteral("the modal window shown is %1, a %2")
                                      .arg(modal->objectName(), modal->metaObject()->className());
    }
    QStringList shown;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            shown << window->objectName();
        }
        if (!window->isVisible() || window->objectName() != step.window) {
            continue;
        }
        const auto* control = window->findChild<QWidget*>(step.control);
        if (control == nullptr) {
            return QStringLiteral("%1 has no control %2").arg(step.window, step.control);
        }
        return QStringLiteral("%1 is %2, %3, its text \"%4\"")
            .arg(step.control, control->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                 control->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 control->property("text").toString());
    }
    return QStringLiteral("no window %1 is shown; shown are: %2").arg(step.window, shown.join(u", "));
}

void click(QWidget* control) {
    const QPointF centre = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
}

bool choose(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                box->setCurrentIndex(i);
                return true;
            }
        }
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                list->setCurrentRow(i);
                return true;
            }
        }
    }
    return false;
}

class Driver : public QObject {
public:
    explicit Driver(QList<Step> steps) : QObject(qApp), steps_(std::move(steps)), count_(steps_.size()) {
        connect(&poll_, &QTimer::timeout, this, [this] { next(); });
        poll_.start(20);
        begin();
    }

private:
    QString current() const {
        return QStringLiteral("step %1 of %2, %3")
            .arg(count_ - steps_.size() + 1)
            .arg(count_)
            .arg(steps_.front().line);
    }

    void begin() {
        if (!steps_.isEmpty()) {
            log(current() + QStringLiteral(": waiting"));
            sinceBegun_.start();
        }
    }

    // Takes the step off the list as done, and begins the next.
    void done() {
        log(current() + QStringLiteral(": done after %1 ms").arg(sinceBegun_.elapsed()));
        steps_.removeFirst();
        begin();
    }

    // The test learns at once which step could not be taken, and why.
    [[noreturn]] void stuck() {
        log(current() + QStringLiteral(": not ready after %1 ms: ").arg(sinceBegun_.elapsed()) +
            whatIsShown(steps_.front()));
        ::_exit(kStuckExitCode);
    }

    // A step that is ready is taken off the list and carried out from the event
    // loop, so a click that opens a modal window leaves the poll running in it.
    void next() {
        if (steps_.isEmpty()) {
            poll_.stop();
            return;
        }
        const Step step = steps_.front();
        if (step.verb == u"answer") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                notReady();
                return;
            }
            done();
            QAbstractButton* button = box->defaultButton();
            if (button == nullptr) {
                button = box->buttons().value(0);
            }
            QTimer::singleShot(0, box, [button = QPointer<QAbstractButton>(button)] {
                if (button) {
                    button->click();
                }
            });
            return;
        }
        QWidget* control = shownControl(step);
        if (control == nullptr || (step.verb == u"choose" && !choose(control, step.text)) ||
            (step.verb == u"click" && !control->property("text").toString().startsWith(step.text))) {
            notReady();
            return;
        }
        done();
        if (step.verb == u"click") {
            QTimer::singleShot(0, control, [control] { click(control); });
        }
    }

    void notReady() {
        if (sinceBegun_.hasExpired(kStepDeadlineMs)) {
            stuck();
        }
    }

    QList<Step> steps_;
    const qsizetype count_;
    QTimer poll_;
    QElapsedTimer sinceBegun_;
};

// This library's own file: the loader names the file of any object of it.
QString driverFile() {
    Dl_info info{};
    return ::dladdr(&kStepsVariable, &info) != 0 && info.dli_fname != nullptr
               ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath()
               : QString();
}

// A program the driven program starts is not driven: the steps and the driver's
// entry of the preload list go before the program can start one.
void clearDriverVariables() {
    qunsetenv(kStepsVariable);
    const QString self = driverFile();
    QStringList kept;
    for (const QString& entry : qEnvironmentVariable(kPreloadVariable)
                                    .split(QRegularExpression(QStringLiteral("[: ]")), Qt::SkipEmptyParts)) {
        if (QFileInfo(entry).canonicalFilePath() != self) {
            kept << entry;
        }
    }
    if (kept.isEmpty()) {
        qunsetenv(kPreloadVariable);
    } else {
        qputenv(kPreloadVariable, kept.join(u':').toLocal8Bit());
    }
}

void startDriver() {
    const QString script = qEnvironmentVariable(kStepsVariable);
    clearDriverVariables();
    if (!script.isEmpty()) {
        new Driver(parsedSteps(script));
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
