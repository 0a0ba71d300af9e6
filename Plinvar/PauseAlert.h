#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

// Explains why the notch does not open while the companion application claims it. One alert at a
// time: asking again while it shows brings the same alert forward.
class PauseAlert final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PauseAlert() override;

    void show();
    // The alert on screen, if any.
    QMessageBox* current() const { return m_box; }

private:
    QPointer<QMessageBox> m_box;
};
