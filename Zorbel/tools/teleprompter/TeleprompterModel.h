#pragma once

#include <QObject>

// Placeholder until the tool is built: only the play state and the scroll offset the hub drives.
class TeleprompterModel final : public QObject {
    Q_OBJECT
public:
    explicit TeleprompterModel(QObject* parent = nullptr) : QObject(parent) {}

    bool playing() const { return m_playing; }
    double offset() const { return m_offset; }

    void setPlaying(bool value);
    void setOffset(double value);
    // One scroll step; an in-place change, so it always notifies.
    void advance(double points);

signals:
    void playingChanged();
    void offsetChanged();

private:
    bool m_playing = false;
    double m_offset = 0;
};
