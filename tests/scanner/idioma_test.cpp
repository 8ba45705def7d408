// The language tables applied to real widgets: the texts each language leaves
// on the three windows and in the message table, the key's fallback to English,
// and the windows a table creates on its way.
#include "scanner/idioma.h"

#include "detection/firmas.h"
#include "tests/scanner/idioma_test_windows.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace qv {
namespace {

// The signature version string that captions marked thenVersion end with.
QString version() {
    return QString::fromStdString(firmas::Version_Firmas());
}

// One expected caption: the language key, the window and control object names, the exact text, and
// whether the signature version follows it.
struct Caption {
    const char* key;
    const char* window;
    const char* control;
    const char* text;
    bool thenVersion = false;
};

// Every caption that begins or ends with a blank, and a spread of the others
// across languages and windows.
const Caption kCaptions[] = {
    {"spanish", kFrmindex, "acercade_lbl_versionfirmas", "Versión actual de las firmas: ", true},
    {"english", kFrmindex, "acercade_lbl_versionfirmas", "Signatures Version: ", true},
    {"spanish", kFrmindex, "actualizaciones_lbl_firmasversion", "Versión actual de las firmas: ", true},
    {"english", kFrmindex, "actualizaciones_lbl_firmasversion", "Signatures Version: ", true},
    {"portuguese", kFrmindex, "actualizaciones_lbl_firmasversion", "Assinaturas Versão:", true},
    {"french", kFrmindex, "acercade_lbl_versionfirmas", "Signatures, version:", true},
    {"deutsch", kFrmindex, "herramientas_autohalt",
     "Autohalt, Deaktivieren Sie die Ausführung von Autorun.inf "},
    {"spanish", kFrmscan, "lbl_archivo", "Escaneando: "},
    {"english", kFrmscan, "lbl_archivo", "Scanning: "},
    {"spanish", kFrmscan, "lbl_archivosanalizados", "Archivos analizados: "},
    {"english", kFrmscan, "lbl_archivosanalizados", "Files analyzed: "},
    {"spanish", kFrmscan, "lbl_virus", "Virus detectados: "},
    {"english", kFrmscan, "lbl_virus", "Virus detected: "},
    {"spanish", kFrmscan, "lbl_inicio", "Inicio: "},
    {"english", kFrmscan, "lbl_inicio", "Start: "},
    {"spanish", kFrmscan, "lbl_finalizado", "Finalizo: "},
    {"english", kFrmscan, "lbl_finalizado", "Finish: "},
    {"french", kFrmpanel, "peligro_lbl_recordar",
     "    N'oubliez pas d'action pour la prochaine arrestation."},
    {"spanish", kFrmpanel, "peligro_lbl_titulo", "¡ Virus Detectado !"},
    {"english", kFrmpanel, "peligro_lbl_titulo", "¡ Virus Detected !"},
    {"italian", kFrmpanel, "peligro_lbl_titulo", "¡Virus Riconosciuto!"},
    {"french", kFrmindex, "lbl_paypal", "Faire un don"},
    {"french", kFrmindex, "lbl_menu_escaner", "Scan"},
    {"french", kFrmindex, "escaner_lbl_titulo", "Scan"},
    {"portuguese", kFrmindex, "lbl_menu_acercade", "Acerca de Quorvex"},
    {"deutsch", kFrmindex, "lbl_menu_acercade", "Über der Quorvex"},
    {"spanish", kFrmindex, "lbl_menu_muestras", "Envió de muestras"},
    {"italian", kFrmindex, "muestras_lbl_ruta", "Seleziona il file"},
    {"spanish", kFrmindex, "cuarentena_lbl_abrir", "Abrir carpeta contenedora"},
    {"french", kFrmindex, "herramientas_stickmedic",
     "Stickmedic, à votre périphérique de vaccins contre les infections futures,"},
    {"italian", kFrmindex, "escaner_lbl_perzonalizado", "scansione personalizzata"},
    {"english", kFrmindex, "escaner_lbl_wardsweep", "On system WARDSWEEP"},
    {"english", kFrmindex, "lbl_publicidad", "Antivirus, AntySpyware. Kaspersky, Norton FREE!"},
    {"deutsch", kFrmindex, "lbl_publicidad", "Download Kaspersky, Mc Afee, Norton and more free"},
    {"spanish", kFrmindex, "acercade_lbl_traducion", "Traducción: español (original)"},
    {"deutsch", kFrmscan, "lbl_finalizado", "Fertig stellen"},
    {"deutsch", kFrmscan, "cmd_cancelar", "Abbrechen"},
    {"french", kFrmscan, "lbl_archivo", "balayage"},
    {"portuguese", kFrmscan, "lbl_archivo", "Scanning"},
    {"english", kFrmpanel, "ok_cmd_aceptar", "Ok"},
    {"deutsch", kFrmpanel, "ok_cmd_aceptar", "OK"},
    {"portuguese", kFrmpanel, "envio_title",
     "Por favor, envie estes ficheiros, estas serão analisadas em Quorvex Lab, pois, segundo Quorvex destes "
     "arquivos pode ser vírus."},
    {"deutsch", kFrmpanel, "envia_close", "Schließen"},
    {"french", kFrmpanel, "envia_send", "Envoyer un échantillon"},
};

// Prints key, window and control so a failing case can be found in kCaptions.
void PrintTo(const Caption& c, std::ostream* out) {
    *out << c.key << " " << c.window << "." << c.control;
}

class CaptionTest : public ::testing::TestWithParam<Caption> {};

// Each case builds fresh windows and an empty message table, so nothing carries over from another
// case; the comparison is exact, so a caption such as "Escaneando: " must keep its trailing blank.
TEST_P(CaptionTest, LeavesTheTextCharacterForCharacter) {
    const Caption& c = GetParam();
    TestWindows windows;
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma(c.key, windows, mensajes).has_value());
    QString expected = QString::fromUtf8(c.text);
    // The version is joined with no separator: "Signatures Version: " followed directly by the
    // version string.
    if (c.thenVersion) {
        expected += version();
    }
    EXPECT_EQ(windows.text(c.window, c.control), expected);
}

// No name generator is given, so cases show as numbers and PrintTo supplies key, window and
// control on failure.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionTest, ::testing::ValuesIn(kCaptions));

// One expected message: the key, its index in the message table and the exact text.
struct Message {
    const char* key;
    int slot;
    const char* text;
};

// Every message that begins or ends with a blank, and others across languages.
const Message kMessages[] = {
    {"spanish", 3, "Descargando la versión de firmas: "},
    {"spanish", 4, "El archivo infectado es: "},
    {"spanish", 5, "El virus detectado es: "},
    {"spanish", 11, " contiene código malicioso de "},
    {"spanish", 15,
     "¡ Virus Detectado !, este virus ya es reconocido por Quorvex Antivirus no es necesario enviarlo a "
     "Quorvex "
     "Lab, se recomienda eliminar este virus inmediatamente, este virus es reconocido como: "},
    {"english", 3, "Downloading Signatures: "},
    {"english", 4, "The infected file is: "},
    {"english", 11, " contains malicious code "},
    {"italian", 11, "contiene codice maligno "},
    {"french", 11, "contient du code malveillant"},
    {"english", 5, "The virus is detected:"},
    {"portuguese", 3, "Baixando Assinaturas:"},
    {"deutsch", 10, "Schließen"},
    {"french", 15,
     "¡Virus détecté!, Ce virus est désormais reconnue par Quorvex Antivirus n'est pas nécessaire d'envoyer "
     "Quorvex Lab est recommandé de supprimer immédiatement ce virus, ce virus est connu sous le nom de:«"},
    {"spanish", 14, "Seleccione el archivo a enviar"},
    {"italian", 8, "Quorvex completata l'analisi"},
    {"english", 16,
     "Obsoletes Signatures, Quorvex Antivirus apparently has more than 7 days without updating, it is "
     "necessary "
     "to keep Quorvex Antivirus updated to detect new viruses, Go to Updates> Update, Please."},
    {"deutsch", 0, "Verbindung zum Server ..."},
};

// Prints key and slot so a failing case can be found in kMessages.
void PrintTo(const Message& m, std::ostream* out) {
    *out << m.key << " slot " << m.slot;
}

class MessageTest : public ::testing::TestWithParam<Message> {};

TEST_P(MessageTest, FillsTheSlotCharacterForCharacter) {
    const Message& m = GetParam();
    TestWindows windows;
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma(m.key, windows, mensajes).has_value());
    // at() checks the index against the table's size before reading.
    EXPECT_EQ(mensajes.at(static_cast<std::size_t>(m.slot)), QString::fromUtf8(m.text));
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageTest, ::testing::ValuesIn(kMessages));

// Only the six exact lower-case keys select their language; any other spelling, letter case,
// surrounding blank, newline or the empty string gives English.
TEST(IdiomaKey, OnlyTheExactLowerCaseKeySelectsItsLanguage) {
    const std::pair<const char*, Idioma> cases[] = {
        {"spanish", Idioma::spanish},   {"english", Idioma::english},  {"portuguese", Idioma::portuguese},
        {"deutsch", Idioma::deutsch},   {"italian", Idioma::italian},  {"french", Idioma::french},
        {"Spanish", Idioma::english},   {"spanish ", Idioma::english}, {" spanish", Idioma::english},
        {"spanish\n", Idioma::english}, {"", Idioma::english},         {"FRENCH", Idioma::english},
        {"german", Idioma::english},    {"español", Idioma::english},
    };
    for (const auto& [key, idioma] : cases) {
        // The key is quoted in the failure so blanks and newlines stay visible.
        EXPECT_EQ(languageOfKey(QString::fromUtf8(key)), idioma) << '"' << key << '"';
    }
}

// Each language's key maps back to that same language.
TEST(IdiomaKey, KeysNameTheirLanguages) {
    for (Idioma idioma : {Idioma::spanish, Idioma::english, Idioma::portuguese, Idioma::deutsch,
                          Idioma::italian, Idioma::french}) {
        EXPECT_EQ(languageOfKey(languageKey(idioma)), idioma);
    }
}

// Everything a table leaves behind: the caption of every control and the
// message table.
QStringList everything(TestWindows& windows, const Mensajes& mensajes) {
    // Builds one line per child object of each window as name=text|address, then appends every
    // message slot; an object lacking either property contributes an empty string there, so two
    // loads compare field for field.
    QStringList all;
    // Only used after a successful load, when the table has created the scan window and the panel;
    // before that their pointers are null.
    for (QWidget* window : {windows.frmindex.get(), windows.frmscan.get(), windows.frmpanel.get()}) {
        for (QObject* control : window->findChildren<QObject*>()) {
            all << control->objectName() + "=" + control->property("text").toString() + "|" +
                       control->property(kAddressProperty).toString();
        }
    }
    for (const QString& slot : mensajes) {
        all << slot;
    }
    return all;
}

// An unknown key must leave the very same captions, addresses and messages as the english key, not
// merely an English-looking mix.
TEST(IdiomaKey, AnUnknownKeyGivesExactlyWhatEnglishGives) {
    TestWindows english;
    Mensajes englishMensajes;
    ASSERT_FALSE(Cargar_Idioma("english", english, englishMensajes).has_value());
    for (const char* key : {"Spanish", "spanish ", "", "klingon"}) {
        TestWindows other;
        Mensajes otherMensajes;
        ASSERT_FALSE(Cargar_Idioma(key, other, otherMensajes).has_value());
        EXPECT_EQ(everything(other, otherMensajes), everything(english, englishMensajes))
            << '"' << key << '"';
    }
}

// Guards the comparison above: Spanish really leaves different texts, so equal results there are
// not trivial.
TEST(IdiomaKey, SpanishDiffersFromEnglish) {
    TestWindows windows;
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma("spanish", windows, mensajes).has_value());
    EXPECT_EQ(windows.text(kFrmindex, "lbl_paypal"), "Donar");
    EXPECT_EQ(mensajes[10], "Cerrar");
}

// With the default build every key fills slots 0 to 16 and leaves 17 to 20 empty.
TEST(IdiomaMessages, FillSlotsZeroToSixteenAndLeaveTheRestEmpty) {
    for (const char* key : kLanguageKeys) {
        TestWindows windows;
        Mensajes mensajes;
        ASSERT_FALSE(Cargar_Idioma(key, windows, mensajes).has_value());
        for (std::size_t slot = 0; slot <= 16; ++slot) {
            EXPECT_FALSE(mensajes[slot].isEmpty()) << key << " slot " << slot;
        }
        for (std::size_t slot = 17; slot <= 20; ++slot) {
            EXPECT_TRUE(mensajes[slot].isEmpty()) << key << " slot " << slot;
        }
    }
}

// The qvguard build also fills slot 17 with the device question, falling back to English for an
// unknown key, while 18 to 20 stay empty.
TEST(IdiomaMessages, TheDeviceScanBuildAlsoGetsTheDeviceQuestion) {
    const std::pair<const char*, const char*> cases[] = {
        {"spanish", "¿Desea analizar este disposito en su totalidad?"},
        {"english", "Would you like to analyze this device by full?"},
        {"french", "Souhaitez-vous analyser ce dispositif complètement?"},
        {"nonsense", "Would you like to analyze this device by full?"},
    };
    for (const auto& [key, question] : cases) {
        TestWindows windows;
        Mensajes mensajes;
        ASSERT_FALSE(Cargar_Idioma(key, windows, mensajes, ScannerBuild::qvguard).has_value());
        EXPECT_EQ(mensajes[17], QString::fromUtf8(question)) << key;
        for (std::size_t slot = 18; slot <= 20; ++slot) {
            EXPECT_TRUE(mensajes[slot].isEmpty()) << key << " slot " << slot;
        }
    }
}

// Slots are overwritten, not cleared: after every slot is filled with old, the table replaces 0 to
// 16 and slots 17 to 20 still read old.
TEST(IdiomaMessages, ReplaceWhatTheSlotsHeldAndKeepTheOthers) {
    TestWindows windows;
    Mensajes mensajes;
    mensajes.fill("old");
    ASSERT_FALSE(Cargar_Idioma("italian", windows, mensajes).has_value());
    EXPECT_EQ(mensajes[0], "Connessione al server ...");
    EXPECT_EQ(mensajes[16].left(15), "Obsoletes Firme");
    for (std::size_t slot = 17; slot <= 20; ++slot) {
        EXPECT_EQ(mensajes[slot], "old");
    }
}

// The samples close button shares its text with message 10 in every language.
TEST(IdiomaCaptions, TheSamplesCloseButtonReadsMessageTen) {
    for (const char* key : kLanguageKeys) {
        TestWindows windows;
        Mensajes mensajes;
        ASSERT_FALSE(Cargar_Idioma(key, windows, mensajes).has_value());
        EXPECT_EQ(windows.text(kFrmpanel, "envia_close"), mensajes[10]) << key;
    }
}

// The test windows start with design text on every label and button; after any table only lbl_foro
// keeps it, since the table gives that label an address but no caption.
TEST(IdiomaCaptions, EveryControlButTheForumLinkGetsItsLanguagesCaption) {
    for (const char* key : kLanguageKeys) {
        TestWindows windows;
        Mensajes mensajes;
        ASSERT_FALSE(Cargar_Idioma(key, windows, mensajes).has_value());
        for (QWidget* window : {windows.frmindex.get(), windows.frmscan.get(), windows.frmpanel.get()}) {
            for (auto* label : window->findChildren<QLabel*>()) {
                if (label->objectName() == "lbl_foro") {
                    EXPECT_EQ(label->text(), "design text") << key;
                } else {
                    EXPECT_NE(label->text(), "design text")
                        << key << " " << label->objectName().toStdString();
                }
            }
            for (auto* button : window->findChildren<QPushButton*>()) {
                EXPECT_NE(button->text(), "design text") << key << " " << button->objectName().toStdString();
            }
        }
    }
}

// Window titles stay as the test windows set them, and no control gains a tooltip.
TEST(IdiomaCaptions, SetNeitherWindowTitlesNorTooltips) {
    TestWindows windows;
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma("deutsch", windows, mensajes).has_value());
    for (QWidget* window : {windows.frmindex.get(), windows.frmscan.get(), windows.frmpanel.get()}) {
        EXPECT_EQ(window->windowTitle(), "Quorvex Antivirus");
        for (auto* control : window->findChildren<QWidget*>()) {
            EXPECT_TRUE(control->toolTip().isEmpty()) << control->objectName().toStdString();
        }
    }
}

// Controls are found by name whether shown or not, so a hidden label still gets its caption.
TEST(IdiomaCaptions, AHiddenControlGetsItsCaptionAllTheSame) {
    TestWindows windows;
    windows.frmindex->findChild<QLabel*>("escaner_lbl_wardsweep")->hide();
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma("spanish", windows, mensajes, ScannerBuild::qvguard).has_value());
    EXPECT_EQ(windows.text(kFrmindex, "escaner_lbl_wardsweep"), "Activar sistema WARDSWEEP");
}

// Reads the link a table stored on a main-window control.
QString address(TestWindows& windows, const char* control) {
    return windows.frmindex->findChild<QObject*>(control)->property(kAddressProperty).toString();
}

// The forum link is http with one host for all languages and no query; only the board in the path
// changes: 3 for Spanish, 26 for Portuguese, 25 for the rest.
TEST(IdiomaLinks, TheForumBoardFollowsTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"spanish", "/foro/index.php/board,3.0.html"},  {"portuguese", "/foro/index.php/board,26.0.html"},
        {"english", "/foro/index.php/board,25.0.html"}, {"deutsch", "/foro/index.php/board,25.0.html"},
        {"italian", "/foro/index.php/board,25.0.html"}, {"french", "/foro/index.php/board,25.0.html"},
    };
    // Taken from the first language and then required of all the others.
    QString host;
    for (const auto& [key, path] : cases) {
        TestWindows windows;
        Mensajes mensajes;
        ASSERT_FALSE(Cargar_Idioma(key, windows, mensajes).has_value());
        const QUrl url(address(windows, "lbl_foro"));
        ASSERT_TRUE(url.isValid()) << key;
        EXPECT_EQ(url.scheme(), "http");
        EXPECT_EQ(url.path(), path) << key;
        EXPECT_TRUE(url.query().isEmpty());
        if (host.isEmpty()) {
            host = url.host();
        }
        EXPECT_EQ(url.host(), host) << key;
        EXPECT_TRUE(url.host().endsWith(".example")) << key;
    }
}

// Spanish links to its own advertiser at the root with no query and a caption ending in that
// advertiser's slogan; the other five languages share one search link on another host.
TEST(IdiomaLinks, OnlySpanishAdvertisesItsOwnAdvertiser) {
    TestWindows spanish;
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma("spanish", spanish, mensajes).has_value());
    const QUrl advertiser(address(spanish, "lbl_publicidad"));
    EXPECT_EQ(advertiser.path(), "/");
    EXPECT_TRUE(advertiser.query().isEmpty());
    EXPECT_TRUE(spanish.text(kFrmindex, "lbl_publicidad").endsWith(" - DESARROLLO WEB, HOSTING, DOMINIOS"));

    QString search;
    for (const char* key : {"english", "portuguese", "deutsch", "italian", "french"}) {
        TestWindows windows;
        // The same message table is reused across loads, which does not matter here since only
        // addresses are read.
        ASSERT_FALSE(Cargar_Idioma(key, windows, mensajes).has_value());
        const QString text = address(windows, "lbl_publicidad");
        if (search.isEmpty()) {
            search = text;
        }
        EXPECT_EQ(text, search) << key;
    }
    const QUrl url(search);
    EXPECT_EQ(url.path(), "/custom");
    EXPECT_NE(url.host(), advertiser.host());
    QStringList keys;
    // Keys are read without decoding and must come in exactly this order.
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyEncoded)) {
        keys << item.first;
    }
    EXPECT_EQ(keys, QStringList({"q", "sa", "client", "forid", "ie", "oe", "cof", "hl"}));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("q"), "antivirus");
    EXPECT_EQ(query.queryItemValue("sa"), "Buscar");
    EXPECT_FALSE(query.queryItemValue("client").isEmpty());
    EXPECT_EQ(query.queryItemValue("forid"), "1");
    EXPECT_EQ(query.queryItemValue("ie"), "ISO-8859-1");
    EXPECT_EQ(query.queryItemValue("oe"), "ISO-8859-1");
    // Compared still encoded, so each escaped separator is checked exactly as it stands.
    EXPECT_EQ(
        query.queryItemValue("cof", QUrl::FullyEncoded),
        "GALT%3A%230066FF%3BGL%3A1%3BDIV%3A%23003366%3BVLC%3A009900%3BAH%3Acenter%3BBGC%3AFFFFFF%3BLBGC%"
        "3A003366%3BALC%3A009933%3BLC%3A009933%3BT%3A000000%3BGFNT%3A000000%3BGIMP%3A000000%3BFORID%3A1%3B");
    EXPECT_EQ(query.queryItemValue("hl"), "en");
}

// onCreate records, as each window is created, what the table had already written; creations
// counts them, so each window is created once however many steps name it.
TEST(IdiomaWindows, TheScanWindowAndThePanelAreCreatedHiddenWhenFirstNamed) {
    TestWindows windows;
    Mensajes mensajes;
    std::map<QString, QStringList> seenAtCreation;
    windows.onCreate = [&](const QString& name) {
        // At the scan window's own creation its pointer is already set but it still holds design
        // text; at the panel's creation it shows the scan window's finished caption.
        seenAtCreation[name] = {windows.text(kFrmindex, "escaner_lbl_wardsweep"), mensajes[3], mensajes[4],
                                windows.frmscan ? windows.text(kFrmscan, "lbl_finalizado") : QString()};
    };
    ASSERT_FALSE(Cargar_Idioma("french", windows, mensajes).has_value());

    ASSERT_NE(windows.frmscan, nullptr);
    ASSERT_NE(windows.frmpanel, nullptr);
    EXPECT_EQ(windows.creations, 2);
    EXPECT_TRUE(windows.frmscan->isHidden());
    EXPECT_TRUE(windows.frmpanel->isHidden());
    // The scan window comes after the scan page and the update messages; the
    // panel after the scan window, before the scan messages.
    EXPECT_EQ(seenAtCreation[kFrmscan],
              QStringList({"Le système de WARDSWEEP", "Téléchargement Signatures:", "", "design text"}));
    EXPECT_EQ(seenAtCreation[kFrmpanel],
              QStringList({"Le système de WARDSWEEP", "Téléchargement Signatures:", "", "Terminer"}));
    // 37 steps on the main window, 8 on the scan window, 9 on the panel.
    EXPECT_EQ(std::count(windows.requests.begin(), windows.requests.end(), kFrmindex), 37);
    EXPECT_EQ(std::count(windows.requests.begin(), windows.requests.end(), kFrmscan), 8);
    EXPECT_EQ(std::count(windows.requests.begin(), windows.requests.end(), kFrmpanel), 9);
}

// Deleting a control makes its step fail: the table stops there and hands back the window and
// control.
TEST(IdiomaFailure, AMissingControlEndsTheTableThereAndIsHandedBack) {
    TestWindows windows;
    delete windows.frmindex->findChild<QLabel*>("escaner_lbl_titulo");
    Mensajes mensajes;
    const auto failed = Cargar_Idioma("spanish", windows, mensajes);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->window, kFrmindex);
    EXPECT_EQ(failed->control, "escaner_lbl_titulo");
    // What came before is done, what comes after is not.
    EXPECT_EQ(mensajes[3], "Descargando la versión de firmas: ");
    EXPECT_EQ(windows.text(kFrmindex, "actualizaciones_cmd_actualizar"), "Actualizar");
    EXPECT_EQ(windows.text(kFrmindex, "escaner_lbl_arranque"), "design text");
    EXPECT_TRUE(mensajes[4].isEmpty());
    EXPECT_TRUE(mensajes[16].isEmpty());
    // The scan window is never created, since its steps come after the failing one.
    EXPECT_EQ(windows.frmscan, nullptr);
}

// Test windows that cannot supply the panel: asking for it returns null, every other window is
// served as usual.
class NoPanel : public TestWindows {
public:
    QWidget* window(const QString& name) override {
        return name == kFrmpanel ? nullptr : TestWindows::window(name);
    }
};

// The first panel step is where it fails; the scan window's steps before it have run and the scan
// messages after it have not.
TEST(IdiomaFailure, AWindowThatCannotBeHadEndsTheTable) {
    NoPanel windows;
    Mensajes mensajes;
    const auto failed = Cargar_Idioma("english", windows, mensajes);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->window, kFrmpanel);
    EXPECT_EQ(failed->control, "peligro_lbl_titulo");
    EXPECT_EQ(windows.text(kFrmscan, "lbl_finalizado"), "Finish: ");
    EXPECT_TRUE(mensajes[4].isEmpty());
}

TEST(IdiomaFailure, AControlWithoutACaptionEndsTheTable) {
    TestWindows windows;
    // The plain widget is added before the label is deleted and named after, so the lookup finds
    // only it, and it has no text property.
    auto* plain = new QWidget(windows.frmindex.get());
    delete windows.frmindex->findChild<QLabel*>("lbl_paypal");
    plain->setObjectName("lbl_paypal");
    Mensajes mensajes;
    const auto failed = Cargar_Idioma("english", windows, mensajes);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->control, "lbl_paypal");
    // The table reports the failure without creating a dynamic text property on the widget.
    EXPECT_FALSE(plain->property("text").isValid());
}

} // namespace
} // namespace qv
