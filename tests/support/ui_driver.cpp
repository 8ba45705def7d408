// A test's hands on a real program. Loaded into a program through LD_PRELOAD,
// it carries out the steps that QUORVEX_TEST_STEPS lists, separated by ";", on
// the program's own windows as a user would, one after another:
//   click <window>/<control> [text]   a mouse click on the control, once it is shown and enabled
//                                     (and, with a text, once its caption begins with it)
//   choose <window>/<control> <text>  selects the entry of a drop-down or list that begins with the text
//   answer                            clicks the default button of the message box on show
// Windows and controls are named by their object names. Each step waits until
// what it acts on is there; the program itself is never changed for a test.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

struct Step {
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
        step.verb = trimmed.section(u' ', 0, 0);
        const QString target = trimmed.section(u' ', 1, 1);
        step.window = target.section(u'/', 0, 0);
        step.control = target.section(u'/', 1);
        step.text = trimmed.section(u' ', 2);
        steps.append(step);
    }
    return steps;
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
    explicit Driver(QList<Step> steps) : QObject(qApp), steps_(std::move(steps)) {
        connect(&poll_, &QTimer::timeout, this, [this] { next(); });
        poll_.start(20);
    }

private:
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
                return;
            }
            steps_.removeFirst();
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
            return;
        }
        steps_.removeFirst();
        if (step.verb == u"click") {
            QTimer::singleShot(0, control, [control] { click(control); });
        }
    }

    QList<Step> steps_;
    QTimer poll_;
};

void startDriver() {
    const QString script = qEnvironmentVariable("QUORVEX_TEST_STEPS");
    if (!script.isEmpty()) {
        new Driver(parsedSteps(script));
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
