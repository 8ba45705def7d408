#pragma once
// The install menu's window: the question, the two installations (on a USB
// device through the wizard, on the PC through the guardian's installer) and
// the link to the maker's forum.
#include "platform/desktop/language_steps.h"

#include <QString>
#include <QWidget>

namespace qv {
class CaptionLabel;
class ClickLabel;
class Desktop;
class GlowButton;
} // namespace qv

namespace qv::menu {

class frmmenu : public QWidget, private LanguageWindows {
    Q_OBJECT
public:
    // `carpeta` is the menu's own folder, where the programs it starts lie.
    frmmenu(Desktop& desktop, const QString& carpeta, QWidget* parent = nullptr);

    // The language methods: each sets the caption and the four texts.
    void spanish();
    void english();
    void french();
    void italian();
    void portuguese();
    void deutsch();

    void lblinfousb_Click();
    void lblinfoguardian_Click();
    void lbl_dudas_Click();

    CaptionLabel* lbl_p1;
    GlowButton* lblinfousb;
    GlowButton* lblinfoguardian;
    ClickLabel* lbl_dudas;

    // The forum page lbl_dudas opens.
    static QString direccionDelForo();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void aplicarIdioma(Idioma idioma);
    QWidget* window(const QString& name) override;
    // Starts a program of the menu's folder; whether it started is not asked.
    void iniciar(const char* programa);

    Desktop& desktop_;
    QString carpeta_;
};

} // namespace qv::menu
