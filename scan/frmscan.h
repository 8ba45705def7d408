#pragma once
// The scan window: it shows a running scan and carries the walk that performs it.
// A caller resets it with reiniciar, shows it (not modal) and calls Escanea with a
// work list of folders; the walk lists each folder once per candidate extension,
// judges each file of a suitable size, shows each threat in the alert panel,
// collects unrecognised middle-sized files as samples and appends the folder's
// sub-folders to the list, so the tree is walked breadth first. The window is
// made once per program and only hidden between scans.
#include "detection/md5.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace qv {

struct Contexto;
class GlowButton;
class VistaProgressScan;

class frmscan : public QWidget {
    Q_OBJECT
public:
    // The caption never changes, in any language.
    static constexpr char16_t kCaption[] = u"Quorvex Antivirus - Stormglass";

    // `owner` is the window the scan window belongs to and comes up centred
    // on (the main window); without one it comes up centred on the screen.
    explicit frmscan(Contexto& contexto, QWidget* owner = nullptr);
    ~frmscan() override;

    void setVisible(bool visible) override;

    // Prepares the window for a new scan: counters to zero, start time, busy bar
    // moving. The log is kept.
    void reiniciar();

    // Runs a scan of the work list `que` (folder paths ending in "\", each
    // followed by U+0000) and returns when it has ended (after its end page),
    // has been stopped by hiding or minimising the window, or has been given up.
    void Escanea(const QString& que);

    // Handlers.
    void cmd_cancelar_Click();
    void cmd_pausar_Click();
    void lbl_archivo_MouseMove();

    // Entries visited and threats found by the current scan.
    std::int64_t analizados() const { return analizados_; }
    std::int64_t detectados() const { return detectados_; }

    QLabel* lbl_archivo;
    QLabel* lbl_archivo_actual;
    VistaProgressScan* scan_vistaprogress;
    QLabel* lbl_archivosanalizados;
    QLabel* lbl_inicio;
    QLabel* lbl_virus;
    QLabel* lbl_finalizado;
    QLabel* lbl_eventos;
    QPlainTextEdit* txt_log_scan;
    GlowButton* cmd_pausar;
    GlowButton* cmd_cancelar;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Walk;

    void buildControls();
    void yield();
    // The stop test: a hidden or minimised window ends the walk.
    bool stopRequested();
    void countEntry();
    void showPath(const QString& path);
    QString nowText() const;

    Contexto& contexto_;
    QPixmap background_;
    // The digest object of the current scan, made anew by each Escanea.
    std::optional<MD5> digest_;

    // The language's captions as the first reiniciar found them.
    bool basesTaken_ = false;
    QString base_analizados;
    QString base_virus;
    QString base_inicio;
    QString base_finalizado;
    QString base_cancelar;

    std::int64_t analizados_ = 0;
    std::int64_t detectados_ = 0;
};

} // namespace qv
