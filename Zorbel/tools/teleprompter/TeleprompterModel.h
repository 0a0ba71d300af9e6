#pragma once

#include <QObject>

// The teleprompter's play state, edit state and scroll offset. The script, speed and text size live
// in the settings store.
class TeleprompterModel final : public QObject {
    Q_OBJECT
public:
    explicit TeleprompterModel(QObject* parent = nullptr) : QObject(parent) {}

    bool playing() const { return m_playing; }
    bool editing() const { return m_editing; }
    double offset() const { return m_offset; }

    void setPlaying(bool value);
    void setEditing(bool value);
    void setOffset(double value);
    // One scroll step; an in-place change, so it always notifies.
    void advance(double points);
    // Back to the first line; tells observers only when the offset was not 0 already.
    void restart();

    static constexpr double defaultSpeed = 28;
    static constexpr double minimumSpeed = 8;
    static constexpr double maximumSpeed = 90;
    static constexpr double defaultFontSize = 22;
    static constexpr double minimumFontSize = 14;
    static constexpr double maximumFontSize = 40;
    static constexpr double fontSizeStep = 2;

    // The stored speed (points per second) and text size as used: a value that is no finite number
    // (only an edited preferences file holds one) is the default, one out of range the nearest bound.
    static double speedInUse(double stored);
    static double fontSizeInUse(double stored);

signals:
    void playingChanged();
    void editingChanged();
    void offsetChanged();

private:
    bool m_playing = false;
    bool m_editing = false;
    double m_offset = 0;
};
