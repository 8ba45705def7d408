// The tray window: its icon and tooltip, its menu at a press on the icon, the
// language methods, the close question, the show command, the links and the
// update side's hooks.
#include "guardian/fmrguardiantr.h"

#include "components/maker_site.h"
#include "guardian/update_hooks.h"
#include "tests/guardian/guardian_fixture.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace qv::test {
namespace {

using guardian::fmrguardiantr;

// Builds the menu's layout as one list in display order. Each entry is the action's objectName,
// and a separator also gets "(-)", so a separator named line2 shows as "line2(-)". This lets one
// comparison check both the names and where the separators fall.
QStringList namesOf(const QMenu* menu) {
    QStringList names;
    for (const QAction* action : menu->actions()) {
        names << action->objectName() + (action->isSeparator() ? QStringLiteral("(-)") : QString());
    }
    return names;
}

// Each test builds a tray through load or on its own, on the contexto and desktop from
// GuardianFixture. hooks_ records every call the tray makes to the update side.
class TrayWindowTest : public GuardianFixture {
protected:
    // Replaces any tray from an earlier load, hands it hooks_, then runs Form_Load with the
    // language entry. The returned reference lives only until the next load or the end of the
    // fixture.
    fmrguardiantr& load(const QString& entry = QStringLiteral("English")) {
        tray_ = std::make_unique<fmrguardiantr>(contexto, &hooks_);
        tray_->Form_Load(entry);
        return *tray_;
    }

    // A menu item by name; a submenu's name is its own item's.
    QAction* item(const char* name) const { return tray_->findChild<QAction*>(QString::fromLatin1(name)); }
    // Reads the text of the action that item finds by name. For a submenu, this is the caption of
    // its menu action.
    QString caption(const char* name) const { return item(name)->text(); }

    // What the update side was asked, in order.
    struct RecordingHooks : guardian::UpdateHooks {
        // Each override appends one entry, so the list keeps both which hooks ran and their order.
        QStringList calls;
        // Records the enum as an integer in the same "idioma %1" form that the language test
        // builds for Idioma::italian.
        void aplicarIdioma(Idioma idioma) override { calls << QStringLiteral("idioma %1").arg(int(idioma)); }
        void iniciar() override { calls << QStringLiteral("iniciar"); }
        void update_auto_Click() override { calls << QStringLiteral("update_auto"); }
        void manual_Click() override { calls << QStringLiteral("manual"); }
        void actualizar_Click() override { calls << QStringLiteral("actualizar"); }
    };

    // Declared before tray_, so it is destroyed after the tray. This keeps the pointer handed over
    // in load valid while the tray is torn down.
    RecordingHooks hooks_;
    std::unique_ptr<fmrguardiantr> tray_;
};

TEST_F(TrayWindowTest, TheWindowIsNeverShownAndItsIconIsInTheTrayWithTheTooltip) {
    fmrguardiantr& tray = load();
    EXPECT_FALSE(tray.isVisible());
    EXPECT_EQ(tray.windowTitle(), QStringLiteral("Quorvex Guardian Tiempo Real"));
    EXPECT_TRUE(desktop.tray().hasIcon());
    // The latest tray request after loading must be an add of the icon.
    EXPECT_EQ(desktop.tray().lastRequest()->message, SystemTray::Add);
    EXPECT_EQ(trayTip(), QStringLiteral("Quorvex Antivirus - Guardian Activo"));
    EXPECT_FALSE(tray.windowIcon().isNull());
}

// Loads in Spanish so the captions in the design table below are the ones expected.
TEST_F(TrayWindowTest, TheMenuHoldsEveryItemSubmenuAndSeparatorInItsOrder) {
    fmrguardiantr& tray = load(QStringLiteral("Spanish"));
    // The three separators split the menu into groups: the links and update submenus with the show
    // item, then the watch switch and close item, then the hide item.
    EXPECT_EQ(namesOf(tray.menu), QStringList({"links", "line2(-)", "actualizar", "abrirguardian", "line(-)",
                                               "terminar", "cerrar", "line3(-)", "ocultar"}));
    EXPECT_EQ(namesOf(tray.links), QStringList({"soporte", "blog", "colabora", "web"}));
    EXPECT_EQ(namesOf(tray.actualizar), QStringList({"update_auto", "manual"}));
    EXPECT_EQ(item("links")->menu(), tray.links);
    EXPECT_EQ(item("actualizar")->menu(), tray.actualizar);
    // The watch switch is checkable and starts checked, which matches the timer running right
    // after load.
    EXPECT_TRUE(tray.terminar->isCheckable());
    EXPECT_TRUE(tray.terminar->isChecked());
    // The Spanish caption of every item and submenu, keyed by the action's objectName.
    const std::pair<const char*, const char*> design[] = {
        {"links", "Links"},
        {"soporte", "Soporte Tecnico"},
        {"blog", "Blog de Quorvex Lab"},
        {"colabora", "Colaborar con Quorvex"},
        {"web", "Visitar Sitio Web"},
        {"actualizar", "Actualizar Firmas"},
        {"update_auto", "Descargar Actualizacion Ahora"},
        {"manual", "Asistente Actualizacion Manual"},
        {"abrirguardian", "Mostrar Quorvex Antivirus"},
        {"terminar", "Activar Guardian"},
        {"cerrar", "Cerrar Guardian"},
        {"ocultar", "Ocultar Menu"},
    };
    // The bound name item hides the member function item inside the loop. caption still takes the
    // const char* name.
    for (const auto& [item, text] : design) {
        EXPECT_EQ(caption(item), QString::fromUtf8(text)) << item;
    }
}

// Six entries, each matched exactly: the tooltip, the close question, four translated captions,
// and four captions that stay fixed.
TEST_F(TrayWindowTest, EachLanguageSetsTheTooltipTheQuestionAndEightCaptions) {
    struct Case {
        const char* entry;
        const char* tip;
        const char* question;
        const char* abrirguardian;
        const char* actualizar;
        const char* terminar;
        const char* colabora;
    };
    const Case cases[] = {
        {"Spanish", "Quorvex Guardian Tiempo Real Activado",
         "¿ Seguro que desea desactivar la proteccion en tiempo real ?", "Mostrar Quorvex Antivirus",
         "Actualizar Firmas", "Activar Guardian", "Colaborar con Quorvex"},
        {"English", "Quorvex Antivirus - Guardian Activo",
         "Are you sure you want to disable the protection in real time?", "Open Guardian",
         "Update Signatures", "Disable Real Time Protection", "Donate to Quorvex"},
        {"Portuguese", "Quorvex Guardian Real Time On",
         "Tem certeza que deseja desativar a proteção em tempo real?", " Abra Guardian",
         " Actualização Signature", "Desativar Real Time Protection", "Doações para Quorvex"},
        {"French", "Quorvex temps réel Le Gardien",
         "Etes-vous sûr de vouloir désactiver la protection en temps réel?", "Ouvrez Guardian",
         "Mise à jour Signature", "Désactiver la protection en temps réel", "Dons à Quorvex"},
        {"Italian", "Quorvex Guardian Real Time On",
         "Sei sicuro di voler disabilitare la protezione in tempo reale?", " Apra Guardian",
         " Aggiornamento Signature", "Disattiva Real Time Protection", "Collabora a Quorvex"},
        {"Deutsch", "Quorvex Wächter Real Time On",
         "Sind Sie sicher, dass Sie wollen, deaktivieren Sie den Schutz in Echtzeit?", " Öffnen Sie Guardian",
         " Update Signature", "Deaktivieren Real Time Protection", "Spenden zu Quorvex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A fresh ScriptedDesktop per case keeps one case's tray icon and requests out of the
        // next.
        ScriptedDesktop fresh;
        contexto.desktop = &fresh;
        // Built without hooks. Declared after fresh, so it is destroyed first, while the desktop
        // it uses still exists.
        fmrguardiantr tray(contexto);
        tray.Form_Load(QString::fromLatin1(c.entry));
        EXPECT_EQ(tray.texto_icono, QString::fromUtf8(c.tip));
        EXPECT_EQ(tray.pregunta_cerrar, QString::fromUtf8(c.question));
        EXPECT_EQ(tray.abrirguardian->text(), QString::fromUtf8(c.abrirguardian));
        EXPECT_EQ(tray.actualizar->menuAction()->text(), QString::fromUtf8(c.actualizar));
        EXPECT_EQ(tray.terminar->text(), QString::fromUtf8(c.terminar));
        EXPECT_EQ(tray.colabora->text(), QString::fromUtf8(c.colabora));
        // Never translated.
        EXPECT_EQ(tray.links->menuAction()->text(), QStringLiteral("Links"));
        EXPECT_EQ(tray.update_auto->text(), QStringLiteral("Descargar Actualizacion Ahora"));
        EXPECT_EQ(tray.manual->text(), QStringLiteral("Asistente Actualizacion Manual"));
        EXPECT_EQ(tray.cerrar->text(), QStringLiteral("Cerrar Guardian"));
    }
}

// The German load sets the web, support, blog and hide captions. Calling french() afterwards
// replaces the link captions.
TEST_F(TrayWindowTest, GermanAndFrenchSetTheirOwnLinkCaptions) {
    fmrguardiantr& tray = load(QStringLiteral("Deutsch"));
    EXPECT_EQ(tray.web->text(), QStringLiteral("Quorvex Webseite"));
    EXPECT_EQ(tray.soporte->text(), QStringLiteral("Technical Support"));
    EXPECT_EQ(tray.blog->text(), QStringLiteral("Quorvex Lab Blog"));
    // The German hide caption is the English one.
    EXPECT_EQ(tray.ocultar->text(), QStringLiteral("Hide Menu"));
    tray.french();
    EXPECT_EQ(tray.web->text(), QStringLiteral("Quorvex site Web"));
    EXPECT_EQ(tray.soporte->text(), QStringLiteral("Assistance technique"));
    EXPECT_EQ(tray.blog->text(), QStringLiteral("Quorvex Blog Lab"));
}

// The entry is matched exactly. An empty string, the lower-case "spanish" and an unknown name all
// fall back to the English texts.
TEST_F(TrayWindowTest, AnEntryNamingNoLanguageRunsTheGuardianInEnglish) {
    for (const char* entry : {"", "spanish", "Klingon"}) {
        ScriptedDesktop fresh;
        contexto.desktop = &fresh;
        fmrguardiantr tray(contexto);
        tray.Form_Load(QString::fromLatin1(entry));
        EXPECT_EQ(tray.texto_icono, QStringLiteral("Quorvex Antivirus - Guardian Activo")) << entry;
        EXPECT_FALSE(tray.pregunta_cerrar.isEmpty());
    }
}

// Form_Load passes the language to the update side first, then starts it, so exactly two calls are
// recorded.
TEST_F(TrayWindowTest, TheUpdateSideTakesTheSameLanguageAfterTheTrayWindowThenStarts) {
    load(QStringLiteral("Italian"));
    EXPECT_EQ(hooks_.calls, QStringList({QStringLiteral("idioma %1").arg(int(Idioma::italian)), "iniciar"}));
}

TEST_F(TrayWindowTest, AnUpdateItemOrTheOpeningOfItsSubmenuCallsTheUpdateSide) {
    fmrguardiantr& tray = load();
    // Drops the two calls that load made, so only the clicks below are compared.
    hooks_.calls.clear();
    tray.update_auto->trigger();
    tray.manual->trigger();
    // Emitting aboutToShow stands for opening the update submenu. The actualizar hook runs on the
    // opening itself, not on a chosen item.
    emit tray.actualizar->aboutToShow();
    EXPECT_EQ(hooks_.calls, QStringList({"update_auto", "manual", "actualizar"}));
}

TEST_F(TrayWindowTest, ALeftOrRightPressOnTheIconOpensTheMenuAndNothingElseDoes) {
    fmrguardiantr& tray = load();
    // Only the two down notices are meant to pop up the menu named "menu".
    desktop.tray().deliverNotice(TrayLeftDown);
    desktop.tray().deliverNotice(TrayRightDown);
    EXPECT_EQ(desktop.popupMenus(), QStringList({"menu", "menu"}));
    for (TrayNotice other : {TrayLeftUp, TrayLeftDouble, TrayRightUp, TrayRightDouble}) {
        desktop.tray().deliverNotice(other);
    }
    // The raw value 7700 pops up nothing, while 7695 opens the menu once more.
    tray.Form_MouseMove(7700);
    EXPECT_EQ(desktop.popupMenus().size(), 2);
    tray.Form_MouseMove(7695);
    EXPECT_EQ(desktop.popupMenus().size(), 3);
}

TEST_F(TrayWindowTest, HideMenuOnlyClosesTheMenu) {
    fmrguardiantr& tray = load();
    // Triggers the hide item while the menu is popped up, as a user would pick it.
    desktop.onPopupMenu([&](QMenu*) { tray.ocultar->trigger(); });
    desktop.tray().deliverNotice(TrayRightDown);
    // Every check below expects the hide item to leave things as they were: no process, message
    // box or page opened, the timer and the mark on, the icon kept and the program still running.
    EXPECT_TRUE(desktop.starts().empty());
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_TRUE(desktop.shellOpens().isEmpty());
    EXPECT_TRUE(tray.revisa->isActive());
    EXPECT_TRUE(tray.terminar->isChecked());
    EXPECT_TRUE(desktop.tray().hasIcon());
    EXPECT_FALSE(desktop.programEnded());
}

TEST_F(TrayWindowTest, NoToTheCloseQuestionLeavesEverythingAsItWas) {
    fmrguardiantr& tray = load(QStringLiteral("French"));
    desktop.answerMsgBox(MsgBoxNo);
    tray.cerrar->trigger();
    // Stops here if no box was shown, so the index below is never read out of range.
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text,
              QStringLiteral("Etes-vous sûr de vouloir désactiver la protection en temps réel?"));
    EXPECT_EQ(desktop.msgBoxes()[0].title, QStringLiteral("Quorvex Antivirus"));
    // A Yes/No box with the question icon. The title stays the same in every language.
    EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxYesNo | MsgBoxQuestion);
    EXPECT_TRUE(desktop.tray().hasIcon());
    EXPECT_TRUE(tray.revisa->isActive());
    EXPECT_FALSE(desktop.programEnded());
}

TEST_F(TrayWindowTest, YesToTheCloseQuestionRemovesTheIconThenEndsTheProgram) {
    fmrguardiantr& tray = load();
    desktop.answerMsgBox(MsgBoxYes);
    // With Yes, the tray sends the Delete request for the icon and then ends the program.
    tray.cerrar->trigger();
    EXPECT_FALSE(desktop.tray().hasIcon());
    EXPECT_EQ(desktop.tray().lastRequest()->message, SystemTray::Delete);
    EXPECT_TRUE(desktop.programEnded());
}

TEST_F(TrayWindowTest, TheWatchSwitchIsOnlyTheTimerAndTheMark) {
    fmrguardiantr& tray = load();
    // A copy taken before the switch, to show that toggling touches only the timer and the check
    // mark.
    const auto baseline = tray.base_tipos;
    // Triggering a checkable action flips its check first, so the handler sees it unchecked and
    // stops revisa.
    tray.terminar->trigger();
    EXPECT_FALSE(tray.revisa->isActive());
    EXPECT_FALSE(tray.terminar->isChecked());
    EXPECT_EQ(tray.base_tipos, baseline);
    EXPECT_TRUE(desktop.tray().hasIcon());
    // Calling the handler directly, with no trigger, turns the watch back on.
    tray.terminar_Click();
    EXPECT_TRUE(tray.revisa->isActive());
    EXPECT_TRUE(tray.terminar->isChecked());
}

TEST_F(TrayWindowTest, ShowStartsQvguardInANormalWindowWithoutAHandOverFile) {
    fmrguardiantr& tray = load();
    // The show item starts qvguard in a normal window and writes no estado.ini hand-over file.
    tray.abrirguardian->trigger();
    EXPECT_EQ(starts(), QStringList{normalStart()});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(guardianFile("estado.ini").string())));
    // Makes the next start fail. The test expects no message box for that failure.
    desktop.setStartResult(false);
    tray.abrirguardian->trigger();
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

// In menu order, the items open the company's forum, the product's blog, the product's home page
// and the company's home page.
TEST_F(TrayWindowTest, EachLinkOpensItsPageOfTheMakersSites) {
    fmrguardiantr& tray = load();
    for (QAction* link : {tray.soporte, tray.blog, tray.colabora, tray.web}) {
        link->trigger();
    }
    const QString empresa = QString::fromLatin1(sitio::kEmpresa);
    const QString producto = QString::fromLatin1(sitio::kProducto);
    EXPECT_EQ(desktop.shellOpens(),
              QStringList({empresa + "/foro/", producto + "/blog/", producto + "/", empresa + "/"}));
    // The links go only through the shell's open. No process is started.
    EXPECT_TRUE(desktop.starts().empty());
}

} // namespace
} // namespace qv::test
