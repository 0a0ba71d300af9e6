/*
 * Builds the header once and replaces the whole body under it whenever the model's items, filter
 * or query, or the history setting, change. Typing and chip clicks go to the model first, and its
 * signals then update the pane, so the list is drawn from the model's state and not from the
 * widgets. The clock takes a lighter path that rewrites only the row statuses. The id of the entry
 * last copied back is kept in the pane, not in the rows, so it outlasts each rebuild. Model,
 * settings and services are held by reference and must outlive the pane.
 */
#include "panes/clipboard/ClipboardPane.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/clipboard/ClipboardItem.h"
#include "Zorbel/views/HeaderButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/Symbols.h"
#include "panes/clipboard/ClipRow.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Used with DemiBold both to measure a chip and to paint it; the two must agree or the title no
// longer fits its capsule.
constexpr int chipTextSize = 11;
// Padding on each side, so a chip is 20 wider and 8 higher than its measured text.
constexpr int chipPadX = 10;
constexpr int chipPadY = 4;
constexpr int searchTextSize = 12;
constexpr int smallSymbolSize = 11;
constexpr const char* paneSymbol = "doc.on.clipboard";

// A filter chip: its title on a capsule, brighter while its filter is the model's.
class FilterChip final : public QAbstractButton {
public:
    // Clicking only sets the model's filter. The highlight follows from filterChanged, which
    // repaints every chip, so the one losing the selection is redrawn as well as the one gaining
    // it.
    FilterChip(ClipboardModel& model, ClipboardModel::Filter filter, QWidget* parent)
        : QAbstractButton(parent), m_model(model), m_filter(filter) {
        setText(ClipboardModel::title(filter));
        setObjectName(QStringLiteral("clipboardChip-") + ClipboardModel::rawValue(filter));
        setCursor(Qt::PointingHandCursor);
        // Without focus on click, choosing a filter leaves the keyboard in the search field.
        setFocusPolicy(Qt::NoFocus);
        const QFontMetricsF metrics(systemFont(chipTextSize, QFont::DemiBold));
        // Rounded up so that fractional text metrics are not clipped: an advance of 30.2 becomes
        // 31, and the chip 51 wide.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * chipPadX,
                     int(std::ceil(metrics.height())) + 2 * chipPadY);
        connect(this, &QAbstractButton::clicked, this, [this] { m_model.setFilter(m_filter); });
        connect(&m_model, &ClipboardModel::filterChanged, this, qOverload<>(&QWidget::update));
    }

    // Asked of the model at each paint instead of being stored, so a chip cannot disagree with the
    // current filter.
    bool selected() const { return m_model.filter() == m_filter; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath capsule;
        // A corner radius of half the height turns both ends into half circles.
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.fillPath(capsule, ClipboardPane::chipFill(selected()));
        painter.setFont(systemFont(chipTextSize, QFont::DemiBold));
        painter.setPen(isDown() ? whiteAt(0.6) : QColor(Qt::white));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    ClipboardModel& m_model;
    ClipboardModel::Filter m_filter;
};

// The search field's capsule behind the magnifier and the text field.
class SearchCapsule final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.fillPath(capsule, faint());
    }
};

// A bare symbol, for the magnifier.
class SymbolLabel final : public QWidget {
public:
    SymbolLabel(QString symbol, QWidget* parent) : QWidget(parent), m_symbol(std::move(symbol)) {
        // One pixel of room on each side of the symbol: 11 + 2 gives a 13 by 13 box.
        setFixedSize(smallSymbolSize + 2, smallSymbolSize + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Symbols::draw(painter, QRectF(rect()), m_symbol, smallSymbolSize, dim());
    }

private:
    QString m_symbol;
};

} // namespace

ClipboardPane::ClipboardPane(ClipboardModel& clipboard, NotchSettings& settings, NotchServices& services,
                             QWidget* parent)
    : QWidget(parent), m_clipboard(clipboard), m_settings(settings), m_services(services) {
    setObjectName(QStringLiteral("pane.") + rawValue(NotchTool::clipboard));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(headerSpacing);
    for (const ClipboardModel::Filter filter : ClipboardModel::allFilters) {
        auto* chip = new FilterChip(m_clipboard, filter, this);
        m_chips.append(chip);
        header->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width, keeping the chips at the left and the search field and
    // clear button at the right.
    header->addStretch(1);

    auto* capsule = new SearchCapsule(this);
    auto* searchRow = new QHBoxLayout(capsule);
    searchRow->setContentsMargins(8, 4, 8, 4);
    searchRow->setSpacing(4);
    searchRow->addWidget(new SymbolLabel(QStringLiteral("magnifyingglass"), capsule), 0, Qt::AlignVCenter);
    m_search = new QLineEdit(capsule);
    m_search->setObjectName(QStringLiteral("clipboardSearch"));
    m_search->setPlaceholderText(notchText("Search"));
    m_search->setFrame(false);
    m_search->setFont(systemFont(searchTextSize));
    m_search->setFixedWidth(searchWidth);
    // Takes over a query the model already holds, so a newly made pane shows the text its list is
    // filtered by.
    m_search->setText(m_clipboard.query());
    QPalette palette = m_search->palette();
    // A transparent base lets the capsule painted by the parent show behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, dim());
    m_search->setPalette(palette);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    searchRow->addWidget(m_search, 0, Qt::AlignVCenter);
    header->addWidget(capsule, 0, Qt::AlignVCenter);

    // The clear button: the trash symbol alone.
    auto* clear = new HeaderButton(QStringLiteral("trash"), notchText("Clear history"), this);
    clear->setSymbolSize(smallSymbolSize, QSize(20, 20));
    clear->setObjectName(QStringLiteral("clipboardClear"));
    m_clear = clear;
    header->addWidget(m_clear, 0, Qt::AlignVCenter);
    m_layout->addLayout(header);

    // textEdited fires for the user's edits but not for setText, so writing the model's query back
    // into the field below cannot start a loop.
    connect(m_search, &QLineEdit::textEdited, &m_clipboard, &ClipboardModel::setQuery);
    connect(m_clear, &QAbstractButton::clicked, &m_clipboard, &ClipboardModel::clear);
    connect(&m_clipboard, &ClipboardModel::queryChanged, this, [this] {
        // During typing the texts are normally equal already; skipping setText then leaves the
        // cursor where it is, while a query set elsewhere still reaches the field.
        if (m_search->text() != m_clipboard.query())
            m_search->setText(m_clipboard.query());
        rebuild();
    });
    connect(&m_clipboard, &ClipboardModel::itemsChanged, this, &ClipboardPane::rebuild);
    connect(&m_clipboard, &ClipboardModel::filterChanged, this, &ClipboardPane::rebuild);
    connect(&m_settings, &NotchSettings::clipboardHistoryChanged, this, &ClipboardPane::rebuild);
    // The passing of time changes only the ages, so the rows are kept and relabelled instead of
    // rebuilt.
    connect(&m_services, &NotchServices::nowChanged, this, &ClipboardPane::refreshStatuses);
    rebuild();
}

// The order of the tests decides: a disabled history hides even existing entries, and the reason
// for an empty list matters only once nothing is visible. With history on, nothing visible and
// items present, (true, true, false) gives noMatch; with no items at all it gives firstUse.
ClipboardPane::Content ClipboardPane::contentFor(bool enabled, bool visibleEmpty, bool itemsEmpty) {
    if (!enabled)
        return Content::off;
    if (!visibleEmpty)
        return Content::list;
    if (itemsEmpty)
        return Content::firstUse;
    return Content::noMatch;
}

QString ClipboardPane::messageText(Content content) {
    switch (content) {
    case Content::off:
        return notchText("Clipboard history is off.\nTurn it on in Settings.");
    case Content::firstUse:
        return notchText(
            "Copy something and it appears here.\nPasswords from password managers are never saved.");
    case Content::noMatch:
        return notchText("Nothing matches.");
    // The list has no message and leaves the switch for the empty string at the end.
    case Content::list:
        break;
    }
    return {};
}

QColor ClipboardPane::chipFill(bool selected) {
    return selected ? whiteAt(0.2) : faint();
}

// Both terms are seconds on the same reference scale: a current value of 1000 and a date of 940
// give 60. An entry dated later than the services' current time gives a negative result.
double ClipboardPane::secondsAgo(double date) const {
    return referenceSeconds(m_services.now().toMSecsSinceEpoch()) - date;
}

// The id is set before the model is called, so a rebuild triggered by the copy already marks the
// right row. The explicit rebuild moves the mark even when the copy leaves the items unchanged.
void ClipboardPane::copyBack(const ClipboardModel::Item& item) {
    m_copied = item.id;
    m_clipboard.copy(item);
    rebuild();
}

// Relies on m_rows holding just the rows of the current body; while a message is shown the list is
// empty and nothing happens.
void ClipboardPane::refreshStatuses() {
    for (ClipRow* row : std::as_const(m_rows))
        row->setStatus(ClipRow::statusText(row->copied(), secondsAgo(row->item().date)));
}

// Replaces the body with either a message or a new list. Header widgets are left alone, so the
// search field keeps its focus and cursor while the results change under it.
void ClipboardPane::rebuild() {
    const QList<ClipboardModel::Item> shown = m_clipboard.visible();
    m_content = contentFor(m_settings.clipboardHistory(), shown.isEmpty(), m_clipboard.items().isEmpty());
    // Stays 0 on the first run and when the old body was a message, since the cast then yields
    // null.
    int scrolled = 0;
    if (auto* oldScroll = qobject_cast<QScrollArea*>(m_body))
        scrolled = oldScroll->verticalScrollBar()->value();
    // The old body may hold the row whose click is being handled: let it finish first.
    if (m_body) {
        // Leaving the layout and hiding happen at once, so the old body takes no space beside the
        // new one while its deletion is pending.
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // Must be emptied with the old body: those rows are about to be deleted, and the next status
    // refresh would otherwise reach them.
    m_rows.clear();
    if (m_content != Content::list) {
        m_body = new PaneMessage(QString::fromLatin1(paneSymbol), messageText(m_content), std::nullopt, this);
        m_layout->addWidget(m_body, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("clipboardList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the viewport's width, which suits the horizontal bar being switched
    // off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panel's black shows through; the bar is a thin light thumb, as on the other panes' lists.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 64); border-radius: 3px; min-height: "
        "24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // Created without a parent; setWidget below hands its ownership to the scroll area.
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    list->setAttribute(Qt::WA_NoSystemBackground);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    for (const ClipboardModel::Item& item : shown) {
        // Compared by id, so the mark follows the entry when its position changes. An id that is
        // no longer listed simply marks nothing.
        const bool copied = m_copied && *m_copied == item.id;
        auto* row = new ClipRow(item, copied, ClipRow::statusText(copied, secondsAgo(item.date)), list);
        // Both handlers capture the item by value, because the list being looped over is local to
        // this call and gone by the time of a click.
        connect(row, &QAbstractButton::clicked, this, [this, item] { copyBack(item); });
        connect(row, &ClipRow::deleteRequested, this, [this, item] { m_clipboard.remove(item); });
        column->addWidget(row);
        m_rows.append(row);
    }
    // Takes the leftover height, so a few rows stay at the top instead of spreading over the pane.
    column->addStretch(1);
    scroll->setWidget(list);
    m_body = scroll;
    m_layout->addWidget(m_body, 1);
    // New copies and deletions keep the reader's place in a long list.
    scroll->verticalScrollBar()->setValue(scrolled);
}
