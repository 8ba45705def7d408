#pragma once
// The language picker, the guardian's start-up window. With a language file in
// the guardian's folder it stays hidden and the tray window loads at once;
// without one it waits for OK, which writes the file for qvguard. Closing it
// before OK ends the program.
#include "platform/desktop/choice_list.h"
#include "platform/desktop/hover_button.h"

#include <QWidget>

class QFrame;

namespace qv::guardian {

struct Contexto;
class fmrguardiantr;

// The picture that serves as the OK button.
class ImagenOk : public HoverButton {
    Q_OBJECT
public:
    explicit ImagenOk(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmidioma : public QWidget {
    Q_OBJECT
public:
    static constexpr char kArchivoIdioma[] = "quorvex.ini";

    frmidioma(Contexto& contexto, fmrguardiantr& bandeja);

    // The program's start: true when the picker is to be shown and waits for OK.
    bool Form_Load();
    void cmdok_Click();

    // The text of the list: the selected entry's, empty when none is selected.
    QString textoLista() const;

    QFrame* Picture1;
    ChoiceList* listidioma;
    ImagenOk* cmdok;
    // 1 when the language file exists, else 0.
    int existe = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Hides the picker and loads the tray window in the list's language.
    void cargarBandeja();

    Contexto& contexto_;
    fmrguardiantr& bandeja_;
    bool bandejaCargada_ = false;
};

} // namespace qv::guardian
