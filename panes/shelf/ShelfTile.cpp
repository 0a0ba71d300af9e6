/*
 * Builds and paints one shelf card and turns a press and pull on it into a file drag. The
 * constructor derives name, icon and fixed size from the URL once; painting looks at the file
 * again just when no theme icon was found. The size, the card and the remove button's place use
 * the same offset, so the button overhangs the card yet stays inside the widget. The mouse
 * handlers share m_pressedAt: a left press sets it, and a release or the start of a drag clears
 * it.
 */
#include "panes/shelf/ShelfTile.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/views/FileDrag.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QTextLayout>
#include <QToolButton>

namespace {

constexpr int nameSize = 10;
constexpr int nameLines = 2;
constexpr int spacing = 5;
constexpr int removeSize = 16;
// The remove button sits over the card's corner, 4 points out to the right and up.
constexpr int removeOffset = 4;

// The name wrapped to at most two lines in `width`, the second cut with an ellipsis if it overflows.
QStringList nameLinesFor(const QString& name, double width) {
    const QFont font = systemFont(nameSize);
    QTextLayout layout(name, font);
    QTextOption option(Qt::AlignHCenter);
    // A file name may have no spaces; breaking anywhere when no word boundary fits keeps it inside
    // `width`.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (int i = 0; i < nameLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Setting the width lays the line out, so it has to come before the start and length are
        // read.
        line.setLineWidth(width);
        lines.append(name.mid(line.textStart(), line.textLength()));
        // Elides everything from the second line's start to the end of the name, since the wrapped
        // piece alone would fit and get no ellipsis.
        if (i == nameLines - 1 && line.textStart() + line.textLength() < name.size())
            lines.last() = QFontMetricsF(font).elidedText(name.mid(line.textStart()), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

} // namespace

ShelfTile::ShelfTile(QUrl url, ShelfModel& shelf, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_name(QFileInfo(m_url.toLocalFile()).fileName()),
      m_icon(themeIcon(m_url.toLocalFile())), m_remove(new QToolButton(this)) {
    setToolTip(m_url.toLocalFile());
    setAccessibleName(m_name);
    setFixedSize(sizeHint());
    m_remove->setObjectName(QStringLiteral("shelfRemove"));
    m_remove->setAutoRaise(true);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setIcon(QIcon(
        Symbols::pixmap(QStringLiteral("xmark.circle.fill"), removeSize, whiteAt(0.6), devicePixelRatioF())));
    m_remove->setIconSize(QSize(removeSize, removeSize));
    m_remove->setFixedSize(removeSize + 2, removeSize + 2);
    m_remove->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_remove->setAccessibleName(notchText("Remove") + QLatin1Char(' ') + m_name);
    m_remove->setToolTip(m_remove->accessibleName());
    // The lambda holds its own copy of the URL, so the removal reads nothing from the tile. With
    // the shelf as context, the connection ends if the model is destroyed first.
    const QUrl tileUrl = m_url;
    connect(m_remove, &QToolButton::clicked, &shelf, [&shelf, tileUrl] { shelf.remove(tileUrl); });
}

namespace {

// Outside a desktop that names its icon theme (no name from the platform, or only the bare
// "hicolor" base) Qt finds no mime-type icons at all: the freedesktop default theme stands in, and
// is searched after a theme the desktop does name.
bool useFallbackIconTheme() {
    const auto bare = [](const QString& name) { return name.isEmpty() || name == QLatin1String("hicolor"); };
    const QString fallback = QString::fromLatin1(ShelfTile::fallbackIconTheme);
    // Platforms without a desktop theme look only in Qt's resources; the XDG icon folders are where
    // the themes are installed.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    // A theme the desktop names is kept: "breeze" stays the theme, while "hicolor" is replaced.
    if (bare(QIcon::themeName()))
        QIcon::setThemeName(fallback);
    if (bare(QIcon::fallbackThemeName()))
        QIcon::setFallbackThemeName(fallback);
    return true;
}

} // namespace

QIcon ShelfTile::themeIcon(const QString& path) {
    // The static runs the setup once, at the first icon request; it changes QIcon's settings for
    // the whole application.
    static const bool themed = useFallbackIconTheme();
    Q_UNUSED(themed);
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(path);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}

QString ShelfTile::fallbackSymbol(const QString& path) {
    // Tested first, because a folder's type matches none of the tests below and would end as
    // "doc".
    if (QFileInfo(path).isDir())
        return QStringLiteral("folder");
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(path);
    // Goes before the text test, because SVG also inherits text/plain through XML.
    if (type.name().startsWith(QLatin1String("image/")))
        return QStringLiteral("photo");
    if (type.inherits(QStringLiteral("application/pdf")))
        return QStringLiteral("doc.richtext");
    if (type.inherits(QStringLiteral("text/plain")))
        return QStringLiteral("doc.text");
    return QStringLiteral("doc");
}

// Reserves two name lines even for a short name, so tiles come out the same size. The width is 82
// + 12 + 4 = 98; with a line spacing of 12.5 the height is 6 + 58 + 5 + 25 + 6 = 100, plus 4.
QSize ShelfTile::sizeHint() const {
    const double lineHeight = QFontMetricsF(systemFont(nameSize)).lineSpacing();
    const int height = int(std::ceil(padding + iconSize + spacing + nameLines * lineHeight + padding));
    // Room above and to the right for the remove button that overhangs the card.
    return {nameWidth + 2 * padding + removeOffset, height + removeOffset};
}

QRectF ShelfTile::cardRect() const {
    return QRectF(0, removeOffset, width() - removeOffset, height() - removeOffset);
}

void ShelfTile::resizeEvent(QResizeEvent*) {
    const QRectF card = cardRect();
    // In a 98-wide tile the card ends at 94, so the 18-wide button lands at x = 94 + 4 - 18 = 80
    // and y = 0.
    m_remove->move(int(card.right() + removeOffset - m_remove->width()), int(card.top() - removeOffset));
}

void ShelfTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF card = cardRect();
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(shape, faint());
    const QRectF iconRect(card.center().x() - iconSize / 2.0, card.top() + padding, iconSize, iconSize);
    if (!m_icon.isNull())
        m_icon.paint(&painter, iconRect.toRect());
    else
        Symbols::draw(painter, iconRect, fallbackSymbol(m_url.toLocalFile()), iconSize * 0.7, whiteAt(0.8));
    painter.setFont(systemFont(nameSize));
    painter.setPen(Qt::white);
    const double lineHeight = QFontMetricsF(painter.font()).lineSpacing();
    double y = iconRect.bottom() + spacing;
    for (const QString& line : nameLinesFor(m_name, nameWidth)) {
        painter.drawText(QRectF(card.center().x() - nameWidth / 2.0, y, nameWidth, lineHeight),
                         Qt::AlignHCenter, line);
        y += lineHeight;
    }
}

void ShelfTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressedAt = event->position().toPoint();
        // Accepting the press keeps the following moves and the release coming to this tile.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ShelfTile::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    // With a drag distance of 10, a pull of 6 across and 3 down (9) still counts as a click, and 6
    // and 4 starts the drag.
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so further moves under the same press cannot start a second
    // one.
    m_pressedAt.reset();
    FileDrag::start(this, m_url, grab());
}

void ShelfTile::mouseReleaseEvent(QMouseEvent*) {
    m_pressedAt.reset();
}
