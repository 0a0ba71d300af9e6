/*
 * Lays the chosen home widgets out in up to three columns, or shows a message when none is chosen.
 * The settings are the source: their change signals lead to a rebuild, which compares the new
 * placement with the one shown and, if it differs, replaces all columns. Each column owns its
 * blocks and stacks them with a layout of its own, which decides at every resize which blocks fit.
 * Hiding a block for lack of room leaves the placement untouched.
 */
#include "panes/home/HomePane.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/home/HomeBlock.h"

#include <QBoxLayout>
#include <QLayout>
#include <algorithm>

namespace {

// One column of blocks: leading, vertically centred, `spacing` apart, in home order. What the
// column's height cannot hold is cut at a block boundary: the first block that does not fit and
// every one after it are hidden, so no block is drawn over another or cut in half.
class ColumnLayout final : public QLayout {
public:
    explicit ColumnLayout(QWidget* parent, int spacing) : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }
    // QLayout leaves its items to the subclass. Deleting an item does not delete its widget, which
    // belongs to the column.
    ~ColumnLayout() override {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // An index out of range must give null, not fail: Qt walks a layout by counting up until it
    // gets null.
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Vertical | Qt::Horizontal; }

    // The height that would show every block, including those now hidden. Blocks of 40 and 60 with
    // a spacing of 14 ask for 114. Each item must hold a widget, as the pointer is used unchecked
    // here and in the methods below.
    QSize sizeHint() const override {
        int width = 0;
        int height = 0;
        for (QLayoutItem* item : m_items) {
            const QSize hint = item->widget()->sizeHint();
            width = std::max(width, hint.width());
            height += hint.height() + (height > 0 ? spacing() : 0);
        }
        return {width, height};
    }
    // Any height: what does not fit is cut.
    QSize minimumSize() const override {
        int width = 0;
        for (QLayoutItem* item : m_items)
            width = std::max(width, item->widget()->minimumSizeHint().width());
        return {width, 0};
    }

    // Measures from the top down first, then places what fits as one centred group. In a height of
    // 200 with spacing 14, blocks of 80, 60 and 50 need 80, 154 and 218: the third is hidden, the
    // group starts at (200 - 154) / 2 = 23 and the second block at 23 + 80 + 14 = 117.
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        struct Placed {
            QWidget* widget;
            QSize size;
        };
        QList<Placed> placed;
        int total = 0;
        bool cut = false;
        // Goes over all items, hidden ones too, so blocks come back when the column grows.
        for (QLayoutItem* item : std::as_const(m_items)) {
            QWidget* widget = item->widget();
            const QSize size = sizeAt(widget, rect.width());
            const int needed = total + (placed.isEmpty() ? 0 : spacing()) + size.height();
            // Once true it stays true: a small block after the first misfit is hidden even if it
            // would fit, which keeps the home order free of holes.
            cut = cut || needed > rect.height();
            // Equal values mean the block is in the wrong state: shown but cut, or hidden but
            // fitting. Others are left alone, avoiding needless show and hide events during
            // layout. isVisibleTo gives the right answer even before the column itself is on
            // screen.
            if (widget->isVisibleTo(parentWidget()) == cut)
                widget->setVisible(!cut);
            if (cut)
                continue;
            total = needed;
            placed.append({widget, size});
        }
        int y = rect.top() + (rect.height() - total) / 2;
        for (const Placed& p : std::as_const(placed)) {
            p.widget->setGeometry(QRect(QPoint(rect.left(), y), p.size));
            y += p.size.height() + spacing();
        }
    }

private:
    // As wide as the block asks, within the column, and as high as that width needs.
    static QSize sizeAt(QWidget* widget, int columnWidth) {
        // With a hint of 180 and a minimum hint of 200, a column of 240 gives 200 and one of 150
        // gives 150: the column's width wins over the block's wish.
        const int width = std::clamp(std::max(widget->sizeHint().width(), widget->minimumSizeHint().width()),
                                     0, std::min(columnWidth, widget->maximumWidth()));
        // Wrapped text grows higher as it gets narrower, so the height is asked for the width just
        // chosen where the widget supports that.
        const int height =
            widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
        return {width, std::max(height, widget->minimumHeight())};
    }

    QList<QLayoutItem*> m_items;
};

} // namespace

// Empty columns are dropped, so the remaining ones share the full width: with nothing at the left,
// the centre and right columns each get half.
QList<QList<HomeWidget>> HomePane::columns(const NotchSettings& settings) {
    QList<QList<HomeWidget>> result;
    for (HomeColumn column : {HomeColumn::left, HomeColumn::center, HomeColumn::right}) {
        QList<HomeWidget> widgets = settings.widgets(column);
        if (!widgets.isEmpty())
            result.append(std::move(widgets));
    }
    return result;
}

int HomePane::blockSpacing(qsizetype columnCount) {
    return columnCount == 1 ? 18 : 14;
}

HomePane::HomePane(NotchServices& services, Select select, QWidget* parent)
    : QWidget(parent), m_services(services), m_select(std::move(select)) {
    // Both settings signals lead to the same rebuild; if one change raises both, the second call
    // finds the placement already shown and returns.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    m_row->setSpacing(columnSpacing);
    NotchSettings& settings = services.settings();
    connect(&settings, &NotchSettings::homeOrderChanged, this, &HomePane::rebuild);
    connect(&settings, &NotchSettings::homeColumnsChanged, this, &HomePane::rebuild);
    rebuild();
}

// Left to right and top to bottom, including blocks hidden because their column is too low.
QList<HomeBlock*> HomePane::blocks() const {
    QList<HomeBlock*> result;
    for (QWidget* column : m_columns)
        for (HomeBlock* block : column->findChildren<HomeBlock*>(Qt::FindDirectChildrenOnly))
            result.append(block);
    return result;
}

void HomePane::rebuild() {
    const QList<QList<HomeWidget>> next = columns(m_services.settings());
    // The signals also come for assignments that leave the placement as it was.
    if (m_built && next == m_shown)
        return;
    m_built = true;
    m_shown = next;
    // Old columns go later: the change may come from a click still running inside one of them.
    for (QWidget* column : std::as_const(m_columns)) {
        m_row->removeWidget(column);
        column->hide();
        column->deleteLater();
    }
    // The old columns still exist until the event loop deletes them, but blocks() must no longer
    // list them.
    m_columns.clear();
    if (m_message) {
        m_row->removeWidget(m_message);
        m_message->hide();
        m_message->deleteLater();
        m_message = nullptr;
    }

    if (m_shown.isEmpty()) {
        m_message = new PaneMessage(QStringLiteral("square.grid.2x2"),
                                    notchText("Choose what Home shows in Settings › Home screen."),
                                    std::nullopt, this);
        m_message->setObjectName(QStringLiteral("homeEmpty"));
        m_row->addWidget(m_message, 1);
        // A child added to a parent that is already on screen stays hidden until it is shown,
        // which matters for rebuilds after the first.
        m_message->show();
        return;
    }
    // Depends on the number of columns, so going from one to two also tightens the gaps from 18 to
    // 14; replacing every column applies this to all of them.
    const int spacing = blockSpacing(m_shown.size());
    for (const QList<HomeWidget>& widgets : std::as_const(m_shown)) {
        auto* column = new QWidget(this);
        column->setObjectName(QStringLiteral("homeColumn"));
        auto* stack = new ColumnLayout(column, spacing);
        for (HomeWidget widget : widgets)
            stack->addWidget(new HomeBlock(widget, m_services, m_select, column));
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Equal stretch gives the columns equal shares of the width, whatever their blocks ask
        // for, as long as their minimum widths allow it.
        m_row->addWidget(column, 1);
        m_columns.append(column);
        column->show();
    }
}
