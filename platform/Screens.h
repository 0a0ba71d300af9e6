#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <optional>

// One display as the notch engine sees it. Rectangles are in the engine's y-up global space (origin at
// the bottom left of the primary display), so a rectangle's y() is its bottom edge and y() + height()
// its top edge.
struct ScreenInfo {
    // Identity of the platform's screen object. A screen object the platform replaces gets a new id;
    // ids are never reused.
    quint64 id = 0;
    QRectF frame;
    double topInset = 0; // height of a camera housing at the top edge; 0 without one
    std::optional<QRectF> auxiliaryTopLeftArea;
    std::optional<QRectF> auxiliaryTopRightArea;

    bool operator==(const ScreenInfo&) const = default;
};

// The displays, in the platform's order, and which of them is the main one.
class Screens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<ScreenInfo> screens() const = 0;
    virtual std::optional<quint64> mainScreen() const = 0;

signals:
    // A display was added, removed or reconfigured; emitted on the main thread.
    void changed();
};
