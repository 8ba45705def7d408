// The walk of the scan window: Escanea with its passes, the sub-folder listing,
// the threat path, the sample collection and the end steps.
#include "detection/firmas.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/glow_button.h"
#include "platform/system/attributes.h"
#include "platform/system/clock.h"
#include "platform/system/dir_listing.h"
#include "platform/system/files.h"
#include "platform/system/folder.h"
#include "platform/system/paths.h"
#include "scan/contexto.h"
#include "scan/descent_guard.h"
#include "scan/extension_passes.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "scan/funciones.h"
#include "scan/held_folders.h"
#include "scan/vista_progress_scan.h"
#include "scan/work_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <array>
#include <string>

namespace qv {

namespace {

// Files of every kind, hidden and system ones included; folders only where
// asked for.
constexpr int kFileFilter = sys::Hidden | sys::System;
constexpr int kEntryFilter = sys::Hidden | sys::System | sys::Directory;

// A pass whose listing keeps starting over gives up the scan after this many
// restarts.
constexpr int kMaxRestarts = 200;

// Folders under the program's own folder whose files are never offered as
// samples, with the number of leading characters of a folder compared with
// them: on a drive root exactly their own lengths, so their sub-folders are
// covered too.
struct ExemptFolder {
    const char16_t* name;
    qsizetype comparedLength;
};
constexpr ExemptFolder kExemptFolders[] = {
    {u"Programas Seguros\\", 21},
    {u"PortableApps\\", 16},
    {u"Portables\\", 13},
};

enum class Outcome { Continue, Stopped, GivenUp };

// A folder taken from the work list, in the two forms the walk needs. Where
// its entries are its own names (the text ends in a backslash, as every
// entry the walk appends does), it is entered once, from a folder the walk
// holds above it where it can, and held open: its listings and everything
// done to its files go through that handle.
struct WalkFolder {
    WalkFolder(WorkEntry entry, HeldFolders& held)
        : text(std::move(entry.folder)), utf8(text.toStdString()), route(std::move(entry.route)) {
        if (route.from || (!utf8.empty() && (utf8.back() == '\\' || utf8.back() == '/'))) {
            handle = held.enter(utf8, route);
        }
    }

    sys::DirListing list(std::string_view pattern, int filter) const {
        return handle ? sys::DirListing(*handle, pattern, filter, sys::ListingDetail::KindOnly)
                      : sys::DirListing(utf8 + std::string(pattern), filter, sys::ListingDetail::KindOnly);
    }
    std::optional<std::int64_t> fileLength(const std::string& name) const {
        return handle ? handle->fileLength(name) : sys::fileLength(utf8 + name);
    }
    std::optional<sys::FileReader> openFile(const std::string& name) const {
        return handle ? sys::FileReader::open(*handle, name) : sys::FileReader::open(utf8 + name);
    }
    // The file is made ordinary through the handle it was digested by, where
    // it could be read.
    void makeOrdinary(const std::string& name, std::optional<sys::FileReader>& file) const {
        if (file) {
            file->makeOrdinary();
        } else if (handle) {
            handle->setAttributes(name, sys::Normal);
        } else {
            sys::setAttributes(utf8 + name, sys::Normal);
        }
    }
    std::optional<sys::EntryIdentity> identity(const std::string& name) const {
        return handle ? handle->identity(name) : sys::entryIdentity(utf8 + name);
    }

    QString text;
    std::string utf8;
    // How the folder was reached: its sub-folders are reached from it, or
    // from the same held folder above it.
    FolderRoute route;
    // Reading through the handle renews the folder's view of its names.
    std::shared_ptr<sys::Folder> handle;
};

} // namespace

class frmscan::Walk {
public:
    Walk(frmscan& window, const QString& que);
    void run();

private:
    Outcome extensionPass(const WalkFolder& folder, std::size_t passIndex);
    void takeUp(const WalkFolder& folder, std::string& name, std::size_t passIndex);
    void threatPath(const QString& ruta, const QString& nombre,
                    const std::optional<sys::FileIdentity>& judged, const Veredicto& veredicto);
    void collectSample(const WalkFolder& folder, const std::string& name,
                       std::optional<sys::FileReader>& file, std::int64_t size, const QString& ruta,
                       const ExtensionPass& pass, const Veredicto& veredicto);
    Outcome listSubfolders(const WalkFolder& folder);
    void endSteps();

    frmscan& window_;
    Contexto& contexto_;
    const QString que_;
    HeldFolders held_;
    WorkList list_;
    DescentGuard descent_;
    // The program's own file under each pass's extension.
    std::array<std::string, kExtensionPasses.size()> ownFiles_;
    std::array<QString, std::size(kExemptFolders)> exemptPaths_;
};

frmscan::Walk::Walk(frmscan& window, const QString& que)
    : window_(window), contexto_(window.contexto_), que_(que), list_(que) {
    const std::string ownName = contexto_.app_exename.toStdString();
    for (std::size_t i = 0; i < kExtensionPasses.size(); ++i) {
        ownFiles_[i] = ownName + std::string(kExtensionPasses[i].extension);
    }
    for (std::size_t i = 0; i < std::size(kExemptFolders); ++i) {
        exemptPaths_[i] = contexto_.app_path + QString::fromUtf16(kExemptFolders[i].name);
    }
}

void frmscan::Walk::run() {
    while (!list_.empty()) {
        const WalkFolder folder(list_.takeFront(), held_);
        descent_.noteTaken(folder.identity({}));
        contexto_.escaneando = -1;
        window_.yield();
        for (std::size_t i = 0; i < kExtensionPasses.size(); ++i) {
            if (extensionPass(folder, i) == Outcome::GivenUp) {
                endSteps();
                return;
            }
            if (i == 0 && window_.stopRequested()) {
                return;
            }
            if (i + 1 < kExtensionPasses.size()) {
                window_.yield();
            }
        }
        if (listSubfolders(folder) == Outcome::Stopped) {
            return;
        }
    }
    endSteps();
}

Outcome frmscan::Walk::extensionPass(const WalkFolder& folder, std::size_t passIndex) {
    const ExtensionPass& pass = kExtensionPasses[passIndex];
    sys::DirListing listing = folder.list(pass.pattern, kFileFilter);
    // A name met again right after it was taken up means the listing went back
    // to its start: it is listed anew, a limited number of times. Both belong
    // to this listing alone, so a name that recurs in the next folder is no
    // restart.
    std::string lastTaken;
    int restarts = 0;
    for (;;) {
        auto entry = listing.next();
        while (entry && entry->name == lastTaken) {
            listing = folder.list(pass.pattern, kFileFilter);
            entry = listing.next();
            if (++restarts == kMaxRestarts) {
                return Outcome::GivenUp;
            }
        }
        if (!entry) {
            return Outcome::Continue;
        }
        std::string name = std::move(entry->name);
        if (name != ownFiles_[passIndex] && name != pass.skippedName) {
            takeUp(folder, name, passIndex);
        }
        window_.yield();
        lastTaken = std::move(name);
    }
}

void frmscan::Walk::takeUp(const WalkFolder& folder, std::string& name, std::size_t passIndex) {
    const ExtensionPass& pass = kExtensionPasses[passIndex];
    window_.countEntry();
    // A file whose size cannot be read (gone, or beyond what the host can
    // tell) has been counted and is left at that.
    const std::optional<std::int64_t> size = folder.fileLength(name);
    window_.yield();
    if (!size || *size <= 0 || *size >= kDigestLimit) {
        return;
    }
    window_.showPath(folder.text + QString::fromStdString(name));
    window_.yield();
    std::optional<sys::FileReader> file = folder.openFile(name);
    const std::string digest = window_.digest_->DigestFileToHexStr(file);
    // The file judged: the one read, or, where its bytes could not be read and
    // it is judged by its name, the entry listed (before the name rules
    // lower-case its name).
    const std::optional<sys::FileIdentity> judged =
        file ? std::optional(file->identity()) : sys::targetIdentity(folder.identity(name));
    if (passIndex == 0) {
        window_.yield();
    }
    Veredicto veredicto = firmas::Buscar_Firma(digest);
    if (veredicto == verdicts::kUnknown && pass.nameRules) {
        // A twin is judged by its plain name, and keeps the name it is listed
        // under: only that one leads back to it.
        std::string plain = sys::plainName(name);
        veredicto = firmas::Analizar_Nombre(plain == name ? name : plain, *size);
    }
    if (veredicto == verdicts::kUnknown) {
        std::string carpeta =
            sys::plainPath(folder.utf8.substr(std::min<std::size_t>(3, folder.utf8.size())));
        veredicto = firmas::Analizar_Papelera(carpeta);
    }
    // The name rules leave the name lower-cased, and so it is shown and kept.
    const QString nombre = QString::fromStdString(name);
    const QString ruta = folder.text + nombre;
    if (isThreat(veredicto)) {
        // The threat page's remedies act on the file by its name: the walk
        // holds nothing of it open meanwhile.
        file.reset();
        threatPath(ruta, nombre, judged, veredicto);
    } else {
        collectSample(folder, name, file, *size, ruta, pass, veredicto);
    }
}

void frmscan::Walk::threatPath(const QString& ruta, const QString& nombre,
                               const std::optional<sys::FileIdentity>& judged, const Veredicto& veredicto) {
    frmpanel* panel = contexto_.panel;
    const QString verdict = QString::fromStdString(veredicto);
    if (panel) {
        panel->showPage(frmpanel::Pagina::peligro);
        panel->peligro_lbl_info->setText(threatText(contexto_, ruta, verdict));
    }
    contexto_.ruta_virus = ruta;
    contexto_.nombre_virus = nombre;
    contexto_.threatFile = judged;

    QPlainTextEdit* log = window_.txt_log_scan;
    log->moveCursor(QTextCursor::End);
    log->insertPlainText(QString::fromStdString(sys::timeText(sys::now())) + QStringLiteral(" - ") + ruta +
                         contexto_.mensajes[11] + verdict + QStringLiteral("\n\n"));
    log->moveCursor(QTextCursor::End);
    log->ensureCursorVisible();

    ++window_.detectados_;
    window_.lbl_virus->setText(window_.base_virus + QString::number(window_.detectados_));
    if (panel) {
        panel->showModally();
    }
}

void frmscan::Walk::collectSample(const WalkFolder& folder, const std::string& name,
                                  std::optional<sys::FileReader>& file, std::int64_t size,
                                  const QString& ruta, const ExtensionPass& pass,
                                  const Veredicto& veredicto) {
    for (std::size_t i = 0; i < std::size(kExemptFolders); ++i) {
        if (folder.text.left(kExemptFolders[i].comparedLength) == exemptPaths_[i]) {
            return;
        }
    }
    // The size read before the digest is the file's size: asking the host
    // again would only cost another path resolution per file.
    if (size <= pass.sampleLowerBound || size >= kSampleUpperBound || veredicto == verdicts::kGoodWare) {
        return;
    }
    // The file is made an ordinary one even when the list is full.
    folder.makeOrdinary(name, file);
    frmpanel* panel = contexto_.panel;
    if (panel && panel->listvirus->count() < frmpanel::kMaxMuestras) {
        panel->listvirus->addItem(ruta);
    }
}

Outcome frmscan::Walk::listSubfolders(const WalkFolder& folder) {
    sys::DirListing listing = folder.list("*.*", kEntryFilter);
    while (auto entry = listing.next()) {
        window_.yield();
        const QString ruta = folder.text + QString::fromStdString(entry->name);
        if ((entry->attributes & sys::Directory) != 0 && entry->name != "." && entry->name != "..") {
            if (descent_.admit(folder.identity(entry->name))) {
                list_.append(ruta + u'\\', held_.below(folder.handle, folder.route, entry->name));
            }
        }
        if (window_.stopRequested()) {
            return Outcome::Stopped;
        }
        window_.showPath(ruta);
        window_.countEntry();
        window_.yield();
    }
    return Outcome::Continue;
}

void frmscan::Walk::endSteps() {
    window_.yield();
    contexto_.escaneando = 0;
    window_.scan_vistaprogress->setEnable(false);
    window_.cmd_cancelar->setText(contexto_.mensajes[10]);
    window_.lbl_archivo_actual->clear();
    window_.lbl_finalizado->setText(window_.base_finalizado + window_.nowText());

    frmpanel* panel = contexto_.panel;
    // Samples are offered at the end of a full scan of the program root only.
    if (panel && panel->listvirus->count() >= 1 && que_ == rootWorkList(contexto_.carpeta_programa)) {
        panel->showPage(frmpanel::Pagina::envio);
        panel->showModally();
    } else {
        Mostrar_Terminado(contexto_);
        window_.yield();
    }
}

void frmscan::Escanea(const QString& que) {
    digest_.emplace(
        [this](const std::string& message) { contexto_.desktop->MsgBox(QString::fromStdString(message)); });
    if (contexto_.panel) {
        contexto_.panel->listvirus->clear();
    }
    Walk(*this, que).run();
}

} // namespace qv
