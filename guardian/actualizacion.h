#pragma once
// The guardian's update of qvguard as the tray window drives it: the schedule
// (a check ten minutes after the tray window loaded, then every eight hours
// after the last check), the check now, the manual update from a file the user
// picks, and the start of the external updater.
#include "guardian/frmindex.h"
#include "guardian/update_hooks.h"

#include <QTimer>

class QWidget;

namespace qv::guardian {

struct Contexto;

class ActualizacionGuardian : public UpdateHooks {
public:
    // The ticks of the schedule: the first check at the 10th, then one every
    // 480 after the last.
    static constexpr qint16 kPrimeraRevision = 10;
    static constexpr qint16 kRevisionSiguiente = 490;

    explicit ActualizacionGuardian(Contexto& contexto);
    ~ActualizacionGuardian() override;

    // The 60000 ms timer of the schedule and its tick count.
    QTimer TimerUPDATER;
    qint16 contador = 0;

    void TimerUPDATER_Timer();

    // The hidden update window.
    frmindex& ventana() { return frmindex_; }
    // The window that owns the manual update's open-file dialog: the tray
    // window, made after this object (it takes it as its hooks).
    void setPropietario(QWidget* propietario) { propietario_ = propietario; }

    // --- UpdateHooks ---
    void aplicarIdioma(Idioma idioma) override;
    void iniciar() override;
    void update_auto_Click() override;
    void manual_Click() override;
    void actualizar_Click() override;

private:
    Contexto& contexto_;
    QWidget* propietario_ = nullptr;
    frmindex frmindex_;
};

} // namespace qv::guardian
