#pragma once

#include <QWidget>

class MirrorModel;
class PrivacySettings;

// The Mirror tool's pane: the mirrored camera picture, or why there is none. It starts the camera
// while it is on screen.
class MirrorPane final : public QWidget {
    Q_OBJECT
public:
    MirrorPane(MirrorModel& mirror, PrivacySettings& privacy, QWidget* parent = nullptr);
    ~MirrorPane() override;

    enum class Shows { noCamera, cannotOpen, locked, preview };
    static Shows shows(const MirrorModel& mirror);
    Shows current() const { return m_shows; }
    QWidget* content() const { return m_content; }

    // Mirror panes on screen now, over every panel.
    static int panesOnScreen();

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void rebuild();
    void leaveScreen();

    MirrorModel& m_mirror;
    PrivacySettings& m_privacy;
    Shows m_shows = Shows::preview;
    QWidget* m_content = nullptr;
    bool m_onScreen = false;
};
