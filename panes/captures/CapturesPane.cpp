/*
 * Shows the captures as a scrolling grid, or one message when there is nothing to list. The
 * model's two signals and the constructor all lead to rebuild, which picks a case with paneCase
 * and swaps the single content widget. Grids are built anew each time, while a message is kept
 * until the case changes. Each cell pairs a CaptureThumb, which handles its own input, with an age
 * label.
 */
#include "panes/captures/CapturesPane.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/views/HostName.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/captures/CaptureThumb.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, int pixelSize, double opacity, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    result->setFont(systemFont(pixelSize));
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, whiteAt(opacity));
    result->setPalette(palette);
    return result;
}

} // namespace

CapturesPane::CapturesPane(CapturesModel& captures, ShelfModel& shelf, QWidget* parent)
    : QWidget(parent), m_captures(captures), m_shelf(shelf) {
    setObjectName(QStringLiteral("pane.") + rawValue(NotchTool::captures));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&captures, &CapturesModel::itemsChanged, this, &CapturesPane::rebuild);
    connect(&captures, &CapturesModel::needsAccessChanged, this, &CapturesPane::rebuild);
    rebuild();
}

CapturesPane::Case CapturesPane::paneCase(bool hasItems, bool needsAccess) {
    // Captures already listed win over missing access: the permission message appears only when
    // there is nothing to show.
    if (!hasItems && needsAccess)
        return Case::permission;
    return hasItems ? Case::grid : Case::empty;
}

QString CapturesPane::permissionText(const QString& host) {
    return fillFormat(
        notchText("%@ may not read your screenshots folder.\nGive your account read permission on it."),
        {host});
}

QString CapturesPane::emptyText() {
    return notchText("Take a screenshot (Print Screen) and it appears here.\nDrag it into any app, or "
                     "right-click for more.");
}

QString CapturesPane::hint() {
    return notchText("Click to open · drag into any app · right-click to copy, AirDrop or add to the Shelf.");
}

QString CapturesPane::age(const QDateTime& date, const QDateTime& now) {
    // msecsTo is positive when the date lies before now, so a capture taken 90 seconds ago gives
    // 90.0.
    return LocaleFormat::relativeAge(double(date.msecsTo(now)) / 1000.0);
}

void CapturesPane::rebuild() {
    const Case next = paneCase(!m_captures.items().isEmpty(), m_captures.needsAccess());
    // The grid is rebuilt as the list changes; a message stays as long as its case does.
    if (m_content && next == m_case && next != Case::grid)
        return;
    m_case = next;
    if (m_content) {
        // Deleted later: the rebuild may run inside a slot of one of the old content's buttons.
        m_content->hide();
        m_content->deleteLater();
    }
    switch (m_case) {
    case Case::permission: {
        // Where there is no settings page to open, the action stays empty and the message is made
        // without one.
        std::optional<PaneMessage::Action> action;
        if (m_captures.privacySettingsAvailable())
            action =
                PaneMessage::Action{notchText("Open Settings"), [this] { m_captures.openPrivacySettings(); }};
        m_content =
            new PaneMessage(QStringLiteral("lock"), permissionText(hostName()), std::move(action), this);
        break;
    }
    case Case::empty:
        m_content = new PaneMessage(QStringLiteral("camera.viewfinder"), emptyText(), std::nullopt, this);
        break;
    case Case::grid: {
        m_content = new QWidget(this);
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto* scroll = new QScrollArea(m_content);
        scroll->setObjectName(QStringLiteral("capturesScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The grid follows the viewport's width, which gives the column stretches below room to
        // share out; with the horizontal bar off, there is no sideways scrolling.
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        auto* grid = new QWidget;
        grid->setAutoFillBackground(false);
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 2, 0, 2);
        cells->setHorizontalSpacing(8);
        cells->setVerticalSpacing(8);
        // One clock reading serves all cells, so captures with equal dates show equal ages.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QList<CapturesModel::Item>& items = m_captures.items();
        for (qsizetype i = 0; i < items.size(); ++i) {
            auto* cell = new QWidget(grid);
            auto* stack = new QVBoxLayout(cell);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(3);
            stack->addWidget(new CaptureThumb(items[i], m_captures, thumbSize, &m_shelf, cell), 0,
                             Qt::AlignHCenter);
            QLabel* ageLabel = label(age(items[i].date, now), 9, 0.45, cell);
            stack->addWidget(ageLabel, 0, Qt::AlignHCenter);
            // Cells fill row by row: with four columns, index 5 lands in row 1, column 1.
            cells->addWidget(cell, int(i / columns), int(i % columns), Qt::AlignHCenter | Qt::AlignTop);
        }
        // All four columns get the same share even when some are empty, so a grid of two captures
        // keeps them in the two left quarters instead of spreading them across the pane.
        for (int c = 0; c < columns; ++c) {
            cells->setColumnStretch(c, 1);
            cells->setColumnMinimumWidth(c, 10);
        }
        // Rounding up gives the first row after the last used one: 9 items fill rows 0 to 2, and
        // (9 + 3) / 4 = 3. That empty row takes the spare height and keeps the cells at the top.
        cells->setRowStretch(int((items.size() + columns - 1) / columns), 1);
        // The grid was created without a parent; the scroll area takes ownership of it here.
        scroll->setWidget(grid);
        grid->setObjectName(QStringLiteral("capturesGrid"));
        // Scoped to the grid itself: its children, the thumbnails' menus among them, keep the panel's
        // style.
        grid->setStyleSheet(QStringLiteral("#capturesGrid { background: transparent; }"));
        column->addWidget(scroll, 1);
        QLabel* hintLabel = label(hint(), 10, 0.4, m_content);
        hintLabel->setObjectName(QStringLiteral("capturesHint"));
        column->addWidget(hintLabel);
        break;
    }
    }
    // The previous content may still be in the layout, waiting for deletion. It was hidden above
    // because a hidden widget takes no space, so the new content does not share the pane with it.
    layout()->addWidget(m_content);
    // A child created under a parent that is already visible starts hidden, so it is shown
    // explicitly.
    m_content->show();
}
