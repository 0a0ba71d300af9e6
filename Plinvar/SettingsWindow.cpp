#include "Plinvar/SettingsWindow.h"

#include "Plinvar/AppState.h"
#include "platform/Updater.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(AppState& app, QWidget* parent) : QWidget(parent), app(app) {
    setWindowTitle(QCoreApplication::translate("Plinvar", "Plinvar Settings"));
    setFixedSize(width, height);

    auto* outer = new QVBoxLayout(this);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("settingsFormArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addStretch(1);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    login = new QCheckBox(QCoreApplication::translate("Plinvar", "Open Plinvar at login"), group);
    updates = new QCheckBox(QCoreApplication::translate("Plinvar", "Install updates automatically"), group);
    groupLayout->addWidget(login);
    groupLayout->addWidget(updates);
    outer->addWidget(group);

    syncLogin();
    connect(&app, &AppState::launchAtLoginChanged, this, &SettingsWindow::syncLogin);
    connect(login, &QCheckBox::clicked, this, [this](bool on) {
        this->app.setLaunchAtLogin(on);
        // A refused registration leaves the state as it was; the box follows the real state.
        syncLogin();
    });

    Updater& updater = app.updater();
    updates->setChecked(updater.automaticallyDownloadsUpdates());
    updates->setEnabled(updater.canDownloadAutomatically());
    connect(updates, &QCheckBox::clicked, this, [this](bool on) {
        Updater& updater = this->app.updater();
        updater.setAutomaticallyDownloadsUpdates(on);
        updates->setChecked(updater.automaticallyDownloadsUpdates());
    });
}

void SettingsWindow::syncLogin() {
    login->setChecked(app.launchAtLogin());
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
