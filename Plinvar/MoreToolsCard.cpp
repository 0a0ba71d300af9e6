/*
 * Draws a promotional card: a headline, a blurb, a two-column grid of features and a link button
 * over a tinted rounded box. The constructor builds the child widgets once and the layout places
 * them, while paintEvent() paints only the background. Each grid cell wraps and paints its own
 * caption, and raises its minimum height whenever its column's width calls for another line.
 */
#include "Plinvar/MoreToolsCard.h"

#include "Zorbel/views/Symbols.h"
#include "Zorbel/views/WrappedLines.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Translates at the time of the call, in the same context that the QT_TRANSLATE_NOOP marks name;
// the two must match for a translation to be found.
QString appText(const char* english) {
    return QCoreApplication::translate("Plinvar", english);
}

// A feature: its symbol, then its caption on at most two lines, the second cut at its end.
class FeatureCell final : public QWidget {
public:
    FeatureCell(QString symbol, QString caption, QWidget* parent)
        : QWidget(parent), m_symbol(std::move(symbol)), m_caption(std::move(caption)) {
        // The caption is painted, not held by a label, so assistive tools get it from here.
        setAccessibleName(m_caption);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_font = font();
        m_font.setPointSizeF(m_font.pointSizeF() * 0.85);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Line count times line height: two lines in a font 16 pixels high need 32.
        return int(lines(textWidth(width)).size()) * QFontMetrics(m_font).height();
    }
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    // One line high and almost no width, so the grid can narrow a column freely; resizeEvent()
    // then asks for the height really needed.
    QSize minimumSizeHint() const override { return {10, QFontMetrics(m_font).height()}; }
    QStringList shownLines() const { return lines(textWidth(width())); }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The caption takes the lines it needs in the width its column gives, two at most.
        const int needed = heightForWidth(width());
        // The needed height depends on the width alone, so the layout pass this sets off settles
        // instead of repeating.
        if (needed != minimumHeight())
            setMinimumHeight(needed);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const QFontMetrics metrics(m_font);
        const QColor ink = palette().color(QPalette::WindowText);
        // The symbol gets a square as high as one text line, which sets it beside the first line
        // of the caption.
        Symbols::draw(painter, QRectF(0, 0, iconSide(), metrics.height()), m_symbol, iconSide(), ink);
        painter.setFont(m_font);
        painter.setPen(ink);
        int y = 0;
        for (const QString& line : shownLines()) {
            painter.drawText(QRect(iconSide() + 6, y, textWidth(width()), metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.height();
        }
    }

private:
    int iconSide() const { return QFontMetrics(m_font).height(); }
    // Width left after the symbol and a 6-pixel gap: 200 with a 16-pixel symbol leaves 178. The
    // floor of 1 keeps the wrapping width positive in a very narrow cell. The 6 must agree with
    // the offset used in paintEvent().
    int textWidth(int width) const { return std::max(1, width - iconSide() - 6); }
    QStringList lines(int width) const {
        // Measuring and painting both come through here with the same font, so the height reserved
        // fits the lines drawn.
        return wrappedLines(m_caption, m_font, width, MoreToolsCard::captionLines);
    }

    QString m_symbol;
    QString m_caption;
    QFont m_font;
};

} // namespace

const QList<MoreToolsCard::Feature>& MoreToolsCard::straventFeatures() {
    // The captions are only marked for translation here and stay English; the constructor
    // translates them as it builds the cells. Being static, the list outlives each caller's
    // reference.
    static const QList<Feature> features{
        {"rectangle.topthird.inset.filled",
         QT_TRANSLATE_NOOP("Plinvar", "Window layouts that snap into place")},
        {"magnifyingglass", QT_TRANSLATE_NOOP("Plinvar", "A launcher for apps, files and settings")},
        {"doc.on.doc", QT_TRANSLATE_NOOP("Plinvar", "Text snippets that expand as you type")},
        {"camera.viewfinder", QT_TRANSLATE_NOOP("Plinvar", "Screen recordings with notes drawn on them")},
        {"battery.100.bolt", QT_TRANSLATE_NOOP("Plinvar", "Battery health and charge limits")},
        {"lock", QT_TRANSLATE_NOOP("Plinvar", "Apps kept behind your password")},
    };
    return features;
}

MoreToolsCard::MoreToolsCard(QList<Feature> features, std::optional<QUrl> link, OpenLink open,
                             QWidget* parent)
    : QWidget(parent), m_features(std::move(features)), m_link(std::move(link)) {
    setObjectName(QStringLiteral("moreToolsCard"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(8);

    auto* headline = new QLabel(appText(QT_TRANSLATE_NOOP("Plinvar", "Want more? Meet Stravent")), this);
    headline->setObjectName(QStringLiteral("headline"));
    QFont bold = headline->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    headline->setFont(bold);
    stack->addWidget(headline);

    auto* blurb =
        new QLabel(appText(QT_TRANSLATE_NOOP(
                       "Plinvar", "Plinvar is one piece of Stravent, the all-in-one app that makes your "
                                  "computer work the way it should.")),
                   this);
    blurb->setObjectName(QStringLiteral("blurb"));
    blurb->setWordWrap(true);
    blurb->setForegroundRole(QPalette::PlaceholderText);
    stack->addWidget(blurb);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    // Equal stretch shares the width evenly between the two columns, whatever the lengths of their
    // captions.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(1, 10);
    for (qsizetype i = 0; i < m_features.size(); ++i) {
        auto* cell = new FeatureCell(QString::fromLatin1(m_features.at(i).symbol),
                                     appText(m_features.at(i).caption), this);
        cell->setObjectName(QStringLiteral("feature"));
        // Fills row by row: index 0 goes to row 0, column 0, index 3 to row 1, column 1, and index
        // 5 to row 2, column 1. An odd count leaves the last right-hand place empty.
        grid->addWidget(cell, int(i / 2), int(i % 2));
    }
    stack->addSpacing(2);
    stack->addLayout(grid);

    stack->addSpacing(4);
    auto* button = new QPushButton(appText(QT_TRANSLATE_NOOP("Plinvar", "Discover Stravent ↗")), this);
    button->setObjectName(QStringLiteral("discover"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont semibold = button->font();
    semibold.setWeight(QFont::DemiBold);
    button->setFont(semibold);
    button->setForegroundRole(QPalette::Link);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
    // Without a link the button stays visible but cannot be clicked.
    button->setEnabled(m_link.has_value());
    if (m_link)
        button->setToolTip(m_link->toString());
    m_linkButton = button;
    // A caller's opener takes the place of the desktop's handler; an empty one falls back to it.
    // The lambda below keeps its own copy, since this local ends with the constructor.
    OpenLink opener =
        open ? std::move(open) : OpenLink([](const QUrl& url) { QDesktopServices::openUrl(url); });
    connect(button, &QPushButton::clicked, this, [this, opener] {
        if (m_link)
            opener(*m_link);
    });
    stack->addWidget(button, 0, Qt::AlignLeft);
}

void MoreToolsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel in on each side, so the one-pixel border, centred on its path, falls wholly
    // inside the widget: a width of 300 gives a box from 0.5 to 299.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    QColor blue(0, 122, 255), purple(175, 82, 222);
    // The low opacity lets the window's own background through, so the tint works over light and
    // dark palettes alike.
    blue.setAlphaF(0.16f);
    purple.setAlphaF(0.16f);
    gradient.setColorAt(0, blue);
    gradient.setColorAt(1, purple);
    painter.fillPath(shape, gradient);
    // Taken from the text colour at each paint, so the outline follows the palette; it is drawn
    // after the fill so that the tint does not cover it.
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.08f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}
