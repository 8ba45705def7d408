#pragma once
// The wizard's language picker, its first window: a list of six languages
// and an OK button that hands over to the wizard.
#include "platform/desktop/choice_list.h"

#include <QString>
#include <QWidget>
#include <memory>

class QFrame;

namespace qv {
class Button;
class Desktop;
} // namespace qv

namespace qv::usb {

class frmindex;

// What the message boxes of the program show as their title.
inline constexpr char kTituloPrograma[] = "Quorvex Antivirus Instalacion ";

class frmidioma : public QWidget {
    Q_OBJECT
public:
    // `carpeta` is the program's own folder.
    frmidioma(Desktop& desktop, const QString& carpeta, QWidget* parent = nullptr);
    ~frmidioma() override;

    // The picker's OK.
    void cancelar_Click();

    // The wizard, once OK has shown it.
    frmindex* asistente() const { return asistente_.get(); }

    QFrame* Picture1;
    ChoiceList* listidioma;
    Button* cancelar;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Desktop& desktop_;
    QString carpeta_;
    std::unique_ptr<frmindex> asistente_;
};

} // namespace qv::usb
