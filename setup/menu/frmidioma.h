#pragma once
// The install menu's language picker, its first window: six buttons, one per
// language, each of which hands over to the menu window in its language.
#include <QWidget>
#include <array>

namespace qv {
class Desktop;
class GlowButton;
} // namespace qv

namespace qv::menu {

class frmmenu;

class frmidioma : public QWidget {
    Q_OBJECT
public:
    // The picker unloads itself once a language is chosen; the menu window
    // outlives it.
    frmidioma(Desktop& desktop, frmmenu& menu, QWidget* parent = nullptr);

    // Click of a language button: `metodo` is the menu's language method it
    // runs.
    void idioma_Click(void (frmmenu::*metodo)());

    GlowButton* spanish;
    GlowButton* english;
    GlowButton* portuguese;
    GlowButton* deutsch;
    GlowButton* italian;
    GlowButton* GlowButton1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Desktop& desktop_;
    frmmenu& menu_;
    bool elegido_ = false;
};

} // namespace qv::menu
