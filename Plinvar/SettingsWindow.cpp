#include "Plinvar/SettingsWindow.h"

#include "Plinvar/AppState.h"
#include "platform/Updater.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(AppState& app, QWidget* parent) : QWidget(parent), m_app(app) {
    setWindowTitle(QCoreApplication::translate("Plinvar", "Plinvar Settings"));
    setFixedSize(width, height);

    auto* outer = new QVBoxLayout(this);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("settingsFormArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    m_formLayout = new QVBoxLayout(form);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->addStretch(1);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    m_login = new QCheckBox(QCoreApplication::translate("Plinvar", "Open Plinvar at login"), group);
    m_updates = new QCheckBox(QCoreApplication::translate("Plinvar", "Install updates automatically"), group);
    groupLayout->addWidget(m_login);
    groupLayout->addWidget(m_updates);
    outer->addWidget(group);

    syncLogin();
    connect(&app, &AppState::launchAtLoginChanged, this, &SettingsWindow::syncLogin);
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

void SettingsWindow::syncLogin() {
    m_login->setChecked(m_app.launchAtLogin());
}

void SettingsWindow::present() {
    if (!isVisible()) {
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}
