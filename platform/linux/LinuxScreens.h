#pragma once

#include "platform/Screens.h"

#include <QTimer>
#include <map>

class QScreen;

// Qt's screens in the engine's y-up space. Linux displays have no camera housing: every display gets
// the drawn notch (no top inset, no areas beside a housing). The main display is the primary screen.
// Each QScreen object gets its own id for as long as it lives; a screen Qt replaces gets a new one.
class LinuxScreens final : public Screens {
    Q_OBJECT
public:
    explicit LinuxScreens(QObject* parent = nullptr);

    QList<ScreenInfo> screens() const override;
    std::optional<quint64> mainScreen() const override;

private:
    void watch(QScreen* screen);
    quint64 idOf(QScreen* screen) const;

    std::map<QScreen*, quint64> m_ids;
    quint64 m_nextID = 1;
    // Several screen signals of one reconfiguration become one notification.
    QTimer m_coalesce;
};
