/*
 * Paints a row of ring gauges straight from the system model, without child widgets or cached
 * values. A change signal only asks for a repaint; paintEvent() then has gauges() build the cells
 * afresh and draws each as a ring, a symbol, a title and a detail line. tint() and filled() turn a
 * cell's raw value into the arc's colour and length, and stay separate so that a value out of
 * range still gets a proper ring.
 */
#include "panes/system/SystemPane.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/system/SystemModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The ring before scaling: a small circular capacity gauge.
constexpr double ringDiameter = 50;
constexpr double ringWidth = 6;
constexpr double symbolSize = 16;
constexpr double cellSpacing = 8;
constexpr int titleSize = 12;
constexpr int detailSize = 10;

// A double as a whole number, truncated; none of the doubles the model holds may stop the pane.
qint64 truncatedInteger(double value) {
    // Written as a negated test because NaN fails every comparison: value <= 0 would let it
    // through to the cast.
    if (!(value > 0))
        return 0; // negatives, zero and NaN
    // The largest qint64 is about 9.22e18, and casting a double beyond it is undefined. The limit
    // sits just below, and infinity ends here too.
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(value);
}

} // namespace

SystemPane::SystemPane(SystemModel& system, QWidget* parent) : QWidget(parent), m_system(system) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const auto changed = [this] { update(); };
    // The braced list needs one common pointer type, so a signal with another signature has to be
    // connected separately.
    for (auto signal :
         {&SystemModel::cpuChanged, &SystemModel::memoryUsedChanged, &SystemModel::batteryChanged,
          &SystemModel::chargingChanged, &SystemModel::diskFreeChanged, &SystemModel::diskTotalChanged})
        connect(&m_system, signal, this, changed);
}

// Takes the raw value: 1.2 is red, exactly 0.85 is still orange. NaN fails both tests and gives
// green, but filled() makes its share 0, so no arc shows.
QColor SystemPane::tint(double value) {
    if (value > 0.85)
        return SystemColor::red();
    if (value > 0.65)
        return SystemColor::orange();
    return SystemColor::green();
}

// NaN needs its own test because std::clamp would hand it back unchanged.
double SystemPane::filled(double value) {
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

// Cuts to whole bytes first, then writes one decimal: 8589934592 bytes are 8.0 GB where the locale
// uses a point.
QString SystemPane::byteText(double bytes) {
    return QLocale().formattedDataSize(truncatedInteger(bytes), 1, QLocale::DataSizeTraditionalFormat);
}

// Three cells are added unconditionally, so paintEvent() can divide by the number of cells.
QList<SystemPane::Gauge> SystemPane::gauges(const SystemModel& system) {
    const QString percent = QStringLiteral("%");
    QList<Gauge> cells;
    // The percentage is cut, not rounded: a load of 0.437 reads 43%, while the ring keeps the full
    // value.
    cells.append({notchText("CPU"), system.cpu(),
                  QString::number(truncatedInteger(system.cpu() * 100)) + percent, QStringLiteral("cpu")});
    cells.append({notchText("Memory"), system.memoryFraction(),
                  byteText(system.memoryUsed()) + QStringLiteral(" / ") + byteText(system.memoryTotal()),
                  QStringLiteral("memorychip")});
    // The ring shows the used share while the text names the free space: 250 free of 1000 gives
    // 0.75. A total of 0 gives an empty ring instead of a division by zero.
    cells.append({notchText("Disk"),
                  system.diskTotal() > 0 ? 1 - system.diskFree() / system.diskTotal() : 0.0,
                  notchFormat("%@ free", byteText(system.diskFree())), QStringLiteral("internaldrive")});
    // Without a battery the cell is left out and the others share the width.
    if (const auto battery = system.battery()) {
        QString detail = QString::number(*battery) + percent;
        if (system.charging())
            detail += QStringLiteral(" · ") + notchText("charging");
        cells.append({notchText("Battery"), *battery / 100.0, detail,
                      system.charging() ? QStringLiteral("battery.100.bolt") : QStringLiteral("battery.75")});
    }
    return cells;
}

void SystemPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QList<Gauge> cells = gauges(m_system);
    const QFont titleFont = systemFont(titleSize, QFont::DemiBold);
    const QFont detailFont = systemFont(detailSize);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double detailHeight = QFontMetricsF(detailFont).height();
    const double stackHeight = gaugeHeight + cellSpacing + titleHeight + cellSpacing + detailHeight;
    const double top = (height() - stackHeight) / 2;
    // The gaps lie only between cells. At a width of 400 with four cells, each gets (400 - 3 * 14)
    // / 4 = 89.5, and the last runs from 310.5 to 400.
    const double cellWidth = (width() - spacing * (cells.size() - 1)) / double(cells.size());
    const double diameter = ringDiameter * gaugeScale;
    const double line = ringWidth * gaugeScale;
    for (int i = 0; i < cells.size(); ++i) {
        const Gauge& cell = cells.at(i);
        const double left = i * (cellWidth + spacing);
        const QPointF centre(left + cellWidth / 2, top + gaugeHeight / 2.0);
        // The pen straddles the path, so the rectangle is one pen width smaller than the ring:
        // 57.5 - 6.9 = 50.6, which puts the outer edge back at 57.5.
        const QRectF ring(centre.x() - (diameter - line) / 2, centre.y() - (diameter - line) / 2,
                          diameter - line, diameter - line);
        painter.setPen(QPen(whiteAt(0.15), line, Qt::SolidLine, Qt::FlatCap));
        painter.drawEllipse(ring);
        const double share = filled(cell.value);
        if (share > 0) {
            painter.setPen(QPen(tint(cell.value), line, Qt::SolidLine, Qt::RoundCap));
            // Qt's angles run anticlockwise from three o'clock in sixteenths of a degree.
            painter.drawArc(ring, 90 * 16, -int(std::lround(share * 360 * 16)));
        }
        const double glyph = symbolSize * gaugeScale;
        Symbols::draw(painter, QRectF(centre.x() - glyph / 2, centre.y() - glyph / 2, glyph, glyph),
                      cell.symbol, glyph, Qt::white);
        double y = top + gaugeHeight + cellSpacing;
        painter.setFont(titleFont);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(left, y, cellWidth, titleHeight), Qt::AlignCenter, cell.title);
        y += titleHeight + cellSpacing;
        painter.setFont(detailFont);
        painter.setPen(dim());
        // The lower bound keeps the eliding width positive when the pane is narrower than its
        // gaps.
        const QString detail =
            QFontMetricsF(detailFont).elidedText(cell.detail, Qt::ElideRight, std::max(cellWidth, 1.0));
        painter.drawText(QRectF(left, y, cellWidth, detailHeight), Qt::AlignCenter, detail);
    }
}
