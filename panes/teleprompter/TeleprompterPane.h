#pragma once

#include <QString>
#include <QWidget>

class ControlButton;
class EditorCard;
class NotchScreenModel;
class NotchSettings;
class QLabel;
class QSlider;
class ReadingView;
class TeleprompterModel;

// The Teleprompter tool's pane: the scrolling script or its editor, and a row of controls (play,
// restart, speed, text size, edit).
class TeleprompterPane final : public QWidget {
    Q_OBJECT
public:
    TeleprompterPane(TeleprompterModel& prompter, NotchSettings& settings, NotchScreenModel& screen,
                     QWidget* parent = nullptr);

    struct Look {
        bool reading = false; // the scrolling text, else the editor
        bool playEnabled = false;
        QString playSymbol;
        QString playLabel; // accessibility
        QString editTitle;
        QString sizeLabel;
        bool operator==(const Look&) const = default;
    };
    static Look look(bool playing, bool editing, const QString& script, double storedFontSize);
    // One step of the text size stepper from the stored size, kept within its range.
    static double steppedFontSize(double stored, int steps);

    static constexpr int spacing = 8;
    static constexpr int controlSpacing = 12;
    static constexpr int sliderWidth = 140;
    static constexpr int sliderScale = 100; // the slider counts hundredths of a point per second

    ReadingView* readingView() const { return m_reading; }
    EditorCard* editor() const { return m_editor; }
    ControlButton* playButton() const { return m_play; }
    ControlButton* restartButton() const { return m_restart; }
    ControlButton* editButton() const { return m_edit; }
    ControlButton* smallerButton() const { return m_smaller; }
    ControlButton* largerButton() const { return m_larger; }
    QSlider* speedSlider() const { return m_speed; }
    QLabel* sizeLabel() const { return m_size; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void leaveEditor();

    TeleprompterModel& m_prompter;
    NotchSettings& m_settings;
    NotchScreenModel& m_screen;
    ReadingView* m_reading;
    EditorCard* m_editor;
    ControlButton* m_play;
    ControlButton* m_restart;
    QSlider* m_speed;
    ControlButton* m_smaller;
    ControlButton* m_larger;
    QLabel* m_size;
    ControlButton* m_edit;
    // While the user types into the editor it stays, even once the script is no longer empty.
    bool m_typing = false;
};
