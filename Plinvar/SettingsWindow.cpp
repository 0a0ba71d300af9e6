/*
 * Builds a fixed-size settings window as one column and keeps its two check boxes in step with the
 * application. The constructor lays out and wires everything; the boxes only mirror values held by
 * AppState and its Updater, so each click writes the new value and then reads back what was kept.
 * The window keeps references into AppState, which must outlive it.
 */
#include "Plinvar/SettingsWindow.h"

#include "Plinvar/AppState.h"
#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchController.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/views/NotchSettingsView.h"
#include "platform/Updater.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(AppState& app, MoreToolsCard::OpenLink openLink, QWidget* parent)
    : QWidget(parent), m_app(app) {
    setWindowTitle(QCoreApplication::translate("Plinvar", "Plinvar Settings"));
    setFixedSize(width, height);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* cardHolder = new QWidget(this);
    auto* cardPadded = new QVBoxLayout(cardHolder);
    cardPadded->setContentsMargins(cardPadding, cardPadding, cardPadding, 0);
    m_card = new MoreToolsCard(MoreToolsCard::straventFeatures(),
                               NotchBranding::siteLink(QStringLiteral(PLINVAR_SITE_ROOT)),
                               std::move(openLink), cardHolder);
    cardPadded->addWidget(m_card);
    outer->addWidget(cardHolder);

    // Without a controller there is nothing to edit: a plain widget holds the form's place and
    // m_form stays null, so callers of form() must allow for null while formArea() is set either
    // way.
    if (NotchController* controller = app.controller()) {
        // The form's callback can run after the controller is destroyed; the guarded pointer is
        // null by then and the call is skipped.
        QPointer<NotchController> engine(controller);
        m_form = new NotchSettingsView(
            controller->services().settings(),
            [engine] {
                if (engine)
                    engine->settingsChanged();
            },
            this);
        m_formArea = m_form;
    } else {
        m_formArea = new QWidget(this);
    }
    m_formArea->setObjectName(QStringLiteral("settingsFormArea"));
    // Stretch 1 gives this area the height that the card and the fixed-height group leave over.
    outer->addWidget(m_formArea, 1);

    auto* group = new QGroupBox(this);
    group->setFixedHeight(togglesHeight);
    auto* groupLayout = new QVBoxLayout(group);
    m_login = new QCheckBox(QCoreApplication::translate("Plinvar", "Open Plinvar at login"), group);
    m_updates = new QCheckBox(QCoreApplication::translate("Plinvar", "Install updates automatically"), group);
    groupLayout->addWidget(m_login);
    groupLayout->addWidget(m_updates);
    outer->addWidget(group);

    // Closes like any settings window, also where no window manager draws a close button: with the
    // desktop's close keys here, with Escape in keyPressEvent.
    auto* closing = new QShortcut(QKeySequence::Close, this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);

    syncLogin();
    connect(&app, &AppState::launchAtLoginChanged, this, &SettingsWindow::syncLogin);
    // Listens to clicked, which setChecked does not emit, so syncLogin can correct the box without
    // setting the login item again.
    connect(m_login, &QCheckBox::clicked, this, [this](bool on) {
        m_app.setLaunchAtLogin(on);
        // A refused registration leaves the state as it was; the box follows the real state.
        syncLogin();
    });

    Updater& updater = app.updater();
    m_updates->setChecked(updater.automaticallyDownloadsUpdates());
    m_updates->setEnabled(updater.canDownloadAutomatically());
    connect(m_updates, &QCheckBox::clicked, this, [this](bool on) {
        Updater& current = m_app.updater();
        current.setAutomaticallyDownloadsUpdates(on);
        m_updates->setChecked(current.automaticallyDownloadsUpdates());
    });
}

// Escape reaches the window only when no control used it, as in a dialog: an open list closes itself
// first.
void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::syncLogin() {
    m_login->setChecked(m_app.launchAtLogin());
}

void SettingsWindow::present() {
    // Centres only a hidden window, so one the user has moved stays where it is. On a 1920x1080
    // area at the origin, the centre (959, 539) less (279, 379) puts the corner at (680, 160).
    if (!isVisible()) {
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}
