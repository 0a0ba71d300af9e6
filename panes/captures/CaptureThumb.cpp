/*
 * Draws one capture's thumbnail and turns mouse input into opening, dragging or a menu. The widget
 * keeps its own copy of the item but no image: each repaint looks up the thumbnail and the fresh
 * capture in the model, whose signals merely trigger the repaint. A left press is remembered in
 * m_pressedAt, and the move or release that follows decides between drag and click. The menu's
 * actions go to the captures model, or to the shelf when there is one.
 */
#include "panes/captures/CaptureThumb.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/views/FileDrag.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CaptureThumb::CaptureThumb(CapturesModel::Item item, CapturesModel& captures, QSize size, ShelfModel* shelf,
                           QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_captures(captures), m_shelf(shelf) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    const QString name = QFileInfo(m_item.url.toLocalFile()).fileName();
    setToolTip(name);
    setAccessibleName(name);
    // QWidget::update has several overloads, so qOverload<> picks the one without arguments.
    connect(&captures, &CapturesModel::thumbnailsChanged, this, qOverload<>(&QWidget::update));
    connect(&captures, &CapturesModel::freshChanged, this, qOverload<>(&QWidget::update));
}

bool CaptureThumb::outlined(const std::optional<CapturesModel::Item>& fresh,
                            const CapturesModel::Item& item) {
    return fresh && fresh->url.toLocalFile() == item.url.toLocalFile();
}

QList<CaptureThumb::MenuEntry> CaptureThumb::menuEntries(bool withShelf) {
    // The order of this list is the order in the menu, since makeMenu walks it as it stands.
    if (withShelf)
        return {MenuEntry::copy, MenuEntry::airDrop, MenuEntry::addToShelf, MenuEntry::reveal};
    return {MenuEntry::copy, MenuEntry::airDrop, MenuEntry::reveal};
}

QString CaptureThumb::menuTitle(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::copy:
        return notchText("Copy");
    case MenuEntry::airDrop:
        // Handed to the platform as a plain label, so it is the application's text.
        return QCoreApplication::translate("Plinvar", "AirDrop");
    case MenuEntry::addToShelf:
        return notchText("Add to Shelf");
    case MenuEntry::reveal:
        return notchText("Show in Folder");
    }
    return {};
}

QMenu* CaptureThumb::makeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (MenuEntry entry : menuEntries(m_shelf != nullptr)) {
        QAction* action = menu->addAction(menuTitle(entry));
        const CapturesModel::Item item = m_item;
        switch (entry) {
        case MenuEntry::copy:
            connect(action, &QAction::triggered, &m_captures, [this, item] { m_captures.copy(item); });
            break;
        case MenuEntry::airDrop:
            // Without AirDrop the entry stays in the menu but is greyed out; this is asked once,
            // as the menu is built.
            action->setEnabled(m_captures.airDropAvailable());
            connect(action, &QAction::triggered, &m_captures, [this, item] { m_captures.airDrop(item); });
            break;
        case MenuEntry::addToShelf:
            // m_shelf cannot be null here, because menuEntries lists this entry only when makeMenu
            // found a shelf.
            connect(action, &QAction::triggered, m_shelf, [this, item] { m_shelf->add({item.url}); });
            break;
        case MenuEntry::reveal:
            connect(action, &QAction::triggered, &m_captures, [this, item] { m_captures.reveal(item); });
            break;
        }
    }
    return menu;
}

void CaptureThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The outline is centred on the path, so a 2 pixel pen reaches one pixel outwards; this inset
    // keeps it inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(frame, cornerRadius, cornerRadius);
    painter.fillPath(shape, faint());
    const auto image = m_captures.thumbnails().constFind(m_item.id());
    // A thumbnail that is absent or null gets the symbol instead, which also keeps a zero size out
    // of the divisions below.
    if (image != m_captures.thumbnails().constEnd() && !image->isNull()) {
        // Aspect fill: cover the frame, crop what overflows.
        const QSizeF source = image->size();
        // The larger ratio wins so that no gap is left. A 150 by 96 widget has a frame of 148 by
        // 94; an image of 1600 by 900 gives ratios 0.0925 and 0.1044, is drawn about 167 by 94,
        // and loses some 9.5 pixels on either side.
        const double scale = std::max(frame.width() / source.width(), frame.height() / source.height());
        const QSizeF drawn = source * scale;
        painter.save();
        painter.setClipPath(shape);
        painter.drawImage(QRectF(frame.center().x() - drawn.width() / 2,
                                 frame.center().y() - drawn.height() / 2, drawn.width(), drawn.height()),
                          *image);
        // The clip must be gone before the outline is drawn, or the outer half of its stroke would
        // be cut off.
        painter.restore();
    } else {
        Symbols::draw(painter, frame, QStringLiteral("photo"), std::min(20.0, frame.height() * 0.45), dim());
    }
    const bool green = outlined(m_captures.fresh(), m_item);
    painter.setPen(QPen(green ? SystemColor::green() : whiteAt(0.1), green ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

void CaptureThumb::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressedAt = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CaptureThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Movement shorter than the platform's drag distance is ignored, so a slightly shaky click
    // still opens the capture.
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // The press is forgotten before the drag starts, so a release arriving afterwards is not taken
    // for a click.
    m_pressedAt.reset();
    FileDrag::start(this, m_item.url, grab());
}

void CaptureThumb::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before the reset clears the press point. A release outside the thumbnail, or one
    // with no remembered press, opens nothing.
    const bool click =
        m_pressedAt && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressedAt.reset();
    if (click)
        m_captures.open(m_item);
}

void CaptureThumb::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeMenu(this);
    // popup returns at once, so the menu has to delete itself on closing; makeMenu leaves this to
    // its caller.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
