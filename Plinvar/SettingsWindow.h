#pragma once

#include "Plinvar/MoreToolsCard.h"

#include <QWidget>

class AppState;
class NotchSettingsView;
class QCheckBox;

// The settings window: the companion card, the notch's settings form in the height left, then the
// application's own toggles for opening at login and automatic updates.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(AppState& app, MoreToolsCard::OpenLink openLink = {}, QWidget* parent = nullptr);

    static constexpr int width = 560;
    static constexpr int height = 760;
    static constexpr int cardPadding = 20;
    static constexpr int togglesHeight = 110;

    // The settings form; a blank area while the application has no engine to set.
    QWidget* formArea() const { return m_formArea; }
    NotchSettingsView* form() const { return m_form; }
    MoreToolsCard* card() const { return m_card; }

    QCheckBox* loginToggle() const { return m_login; }
    QCheckBox* updatesToggle() const { return m_updates; }

    // Shows the window, or brings it forward when it already shows.
    void present();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void syncLogin();

    AppState& m_app;
    MoreToolsCard* m_card = nullptr;
    QWidget* m_formArea = nullptr;
    NotchSettingsView* m_form = nullptr;
    QCheckBox* m_login = nullptr;
    QCheckBox* m_updates = nullptr;
};
