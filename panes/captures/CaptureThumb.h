#pragma once

#include "Zorbel/tools/captures/CapturesModel.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <optional>

class ShelfModel;

// One screenshot as a clickable, draggable thumbnail: a click opens it, a drag carries the file, a
// right-click offers copy, sending, the shelf (when one is given) and the file manager. The pane
// shows it at 150 by 96, the home block at 62 by 40 without a shelf.
class CaptureThumb final : public QWidget {
    Q_OBJECT
public:
    CaptureThumb(CapturesModel::Item item, CapturesModel& captures, QSize size, ShelfModel* shelf,
                 QWidget* parent = nullptr);

    const CapturesModel::Item& item() const { return m_item; }

    // The green outline marks the capture being announced, matched by path whatever the dates.
    static bool outlined(const std::optional<CapturesModel::Item>& fresh, const CapturesModel::Item& item);
    enum class MenuEntry { copy, airDrop, addToShelf, reveal };
    static QList<MenuEntry> menuEntries(bool withShelf);
    static QString menuTitle(MenuEntry entry);

    // Builds the context menu as shown (for the tests, and for the right-click).
    class QMenu* makeMenu(QWidget* parent);

    static constexpr double cornerRadius = 8;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CapturesModel::Item m_item;
    CapturesModel& m_captures;
    ShelfModel* m_shelf;
    std::optional<QPoint> m_pressedAt;
};
