#pragma once

#include <QWidget>

class AppState;
class QCheckBox;
class QVBoxLayout;

// The settings window: the companion card and the settings form on top, then the application's
// own toggles for opening at login and automatic updates.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(AppState& app, QWidget* parent = nullptr);

    static constexpr int width = 560;
    static constexpr int height = 760;

    // Where the companion card and the settings form go, above the application's toggles.
    QVBoxLayout* formArea() const { return m_formLayout; }

    QCheckBox* loginToggle() const { return m_login; }
    QCheckBox* updatesToggle() const { return m_updates; }

    // Shows the window, or brings it forward when it already shows.
    void present();

private:
    void syncLogin();

    AppState& m_app;
    QVBoxLayout* m_formLayout = nullptr;
    QCheckBox* m_login = nullptr;
    QCheckBox* m_updates = nullptr;
};
