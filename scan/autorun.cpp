#include "scan/autorun.h"

#include "detection/firmas.h"
#include "detection/md5.h"
#include "platform/desktop/desktop.h"
#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/funciones.h"

#include <QLabel>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {
namespace {

constexpr std::string_view kOpen = "open";
constexpr std::string_view kShellOpen = "shellopen=";

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

// Reads the file's lines (each ends at CR or CR LF; a lone LF stays in its
// line) until one begins with "open" or "shellopen=", in any case, and gives
// that line's target text. Lines are judged by their first ten bytes, so a
// device's file can be huge, binary or endless on one line without the reader
// keeping more than the line it is after.
class OpenLineFinder {
public:
    std::optional<std::string> find(sys::FileReader& reader) {
        std::array<char, 64 * 1024> buffer{};
        while (true) {
            const std::size_t count = reader.read(buffer.data(), buffer.size());
            for (std::size_t i = 0; i < count; ++i) {
                if (take(buffer[i])) {
                    return target();
                }
            }
            if (count < buffer.size()) {
                // The last line needs no line end.
                return endLine() ? std::optional(target()) : std::nullopt;
            }
        }
    }

private:
    enum class Verdict { Undecided, Other, Open, ShellOpen };

    // One byte of the file; true when a matching line has just ended.
    bool take(char byte) {
        if (afterCarriageReturn_ && byte == '\n') {
            afterCarriageReturn_ = false;
            return false;
        }
        afterCarriageReturn_ = byte == '\r';
        if (byte == '\r') {
            return endLine();
        }
        if (verdict_ == Verdict::Other) {
            return false;
        }
        line_ += byte;
        if (verdict_ == Verdict::Undecided) {
            judge(false);
        }
        return false;
    }

    // Ends the current line; true when it is the one sought.
    bool endLine() {
        if (verdict_ == Verdict::Undecided) {
            judge(true);
        }
        const bool found = verdict_ == Verdict::Open || verdict_ == Verdict::ShellOpen;
        if (!found) {
            line_.clear();
            verdict_ = Verdict::Undecided;
        }
        return found;
    }

    void judge(bool lineEnded) {
        if (startsWithIgnoringCase(line_, kOpen)) {
            verdict_ = Verdict::Open;
        } else if (startsWithIgnoringCase(line_, kShellOpen)) {
            verdict_ = Verdict::ShellOpen;
        } else if (lineEnded || line_.size() >= kShellOpen.size()) {
            verdict_ = Verdict::Other;
        }
    }

    // The rest of the line after "open" and one more character, or after
    // "shellopen=", untrimmed.
    std::string target() const {
        const std::size_t from = verdict_ == Verdict::Open ? kOpen.size() + 1 : kShellOpen.size();
        return line_.size() > from ? line_.substr(from) : std::string();
    }

    std::string line_;
    Verdict verdict_ = Verdict::Undecided;
    bool afterCarriageReturn_ = false;
};

// The target's file name: what follows its last backslash.
std::string fileNameOf(const QString& target) {
    return target.mid(target.lastIndexOf(QLatin1Char('\\')) + 1).toStdString();
}

// The target exists: judge it and show it on the threat page. False when a step
// fails before the page is shown.
bool showTarget(Contexto& contexto, MD5& digest, const QString& autorun, const QString& target,
                const QString& ruta) {
    const std::string path = ruta.toStdString();
    const auto attributes = sys::getAttributes(path);
    if (!attributes || (*attributes & sys::Directory) != 0 || !sys::FileReader::open(path)) {
        return false;
    }
    std::string veredicto = firmas::Buscar_Firma(digest.DigestFileToHexStr(path));
    if (veredicto == verdicts::kUnknown) {
        const auto size = sys::fileLength(path);
        if (!size) {
            return false;
        }
        std::string nombre = fileNameOf(target);
        veredicto = firmas::Analizar_Nombre(nombre, *size);
    }
    frmpanel* panel = contexto.panel;
    if (panel == nullptr) {
        return false;
    }
    panel->peligro_lbl_info->setText(threatText(contexto, ruta, QString::fromStdString(veredicto)));
    if (!sys::setAttributes(autorun.toStdString(), sys::ReadOnly | sys::Hidden | sys::System)) {
        return false;
    }
    contexto.desktop->DoEvents();
    contexto.ruta_virus = ruta;
    contexto.nombre_virus = target;
    panel->showPage(frmpanel::Pagina::peligro);
    panel->showModally();
    return true;
}

} // namespace

std::optional<std::string> autorunTarget(sys::FileReader& reader) {
    return OpenLineFinder().find(reader);
}

void Analizar_Autorun(Contexto& contexto, const QString& root) {
    MD5 digest([&contexto](const std::string& message) {
        contexto.desktop->MsgBox(QString::fromStdString(message));
    });
    const QString autorun = root + QStringLiteral("\\autorun.inf");
    contexto.existe = Verificar_Existe(autorun);
    if (contexto.existe == 0) {
        Mostrar_Terminado(contexto);
        return;
    }
    const std::string autorunPath = autorun.toStdString();
    const auto attributes = sys::getAttributes(autorunPath);
    constexpr int kFolder = sys::Directory;
    constexpr int kHiddenSystemFolder = sys::Directory | sys::Hidden | sys::System;
    // A folder of that name is the vaccine of other tools; so is, for us, an
    // entry we can neither make ordinary nor read.
    if (!attributes || *attributes == kFolder || *attributes == kHiddenSystemFolder ||
        !sys::setAttributes(autorunPath, sys::Normal)) {
        Mostrar_Terminado(contexto);
        return;
    }
    std::optional<std::string> line;
    {
        auto reader = sys::FileReader::open(autorunPath);
        if (!reader) {
            Mostrar_Terminado(contexto);
            return;
        }
        line = autorunTarget(*reader);
    }
    if (!line) {
        Mostrar_Terminado(contexto);
        Vacunar(contexto);
        return;
    }
    const QString target = QString::fromStdString(sys::fromAnsi(*line));
    const QString ruta = root + QLatin1Char('\\') + target;
    contexto.existe = Verificar_Existe(ruta);
    if (contexto.existe != 1) {
        Mostrar_Terminado(contexto);
        return;
    }
    if (!showTarget(contexto, digest, autorun, target, ruta)) {
        Vacunar(contexto);
    }
}

} // namespace qv
