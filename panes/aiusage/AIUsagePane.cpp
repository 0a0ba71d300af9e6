/*
 * Shows two cards side by side, Codex and Claude Code, with either the usage figures or a button
 * to switch the reading on. Signals from the model and the settings, and setNow(), lead to
 * refresh(), which compares shape() with the shape last built. If the set of widgets must change,
 * rebuild() empties both cards and fills them anew; otherwise the closures in m_updates write new
 * values into the widgets already there. The fill methods register those closures, and they rely
 * on shape() to be sure that the optional data they read is present.
 */
#include "panes/aiusage/AIUsagePane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Spinner.h"
#include "Zorbel/views/Symbols.h"
#include "Zorbel/views/UsageBar.h"
#include "panes/aiusage/AIUsageText.h"
#include "panes/aiusage/DailyBars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label has no parent yet; it gets one when the layout it is added to belongs to a widget.
QLabel* text(const QString& value, int pixelSize, QColor color, QFont::Weight weight = QFont::Normal,
             bool wrap = false) {
    auto* label = new QLabel(value);
    label->setFont(systemFont(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(wrap);
    // With the vertical policy at Minimum the size hint is the least height, so a tight card does
    // not cut off wrapped lines.
    if (wrap)
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

// A figure whose digits keep their width as it changes.
class Figure final : public QWidget {
public:
    Figure() {
        setFont(systemFont(12, QFont::DemiBold));
        setValue(QString());
    }

    void setValue(QString value) {
        if (value == m_value && !size().isEmpty())
            return;
        m_value = std::move(value);
        const QList<double> offsets = monospacedDigitOffsets(font(), m_value);
        // The last offset is the width of the text. It is rounded up and given one spare pixel:
        // 41.3 becomes 43, and an empty text is 1 wide. As the size is fixed, a longer figure
        // makes the row lay itself out again.
        setFixedSize(int(std::ceil(offsets.isEmpty() ? 0 : offsets.last())) + 1,
                     QFontMetrics(font()).height());
        setAccessibleName(m_value);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::white);
        painter.setFont(font());
        drawMonospacedDigits(painter, rect(), Qt::AlignRight | Qt::AlignVCenter, m_value);
    }

private:
    QString m_value;
};

// A title with its symbol before it, 14 px semibold.
class CardTitle final : public QWidget {
public:
    CardTitle(QString title, QString symbol) : m_title(std::move(title)), m_symbol(std::move(symbol)) {
        setFont(systemFont(14, QFont::DemiBold));
        setFixedHeight(QFontMetrics(font()).height());
        // The symbol takes 14 px and the text starts at 20 in paintEvent(), so 22 plus the text's
        // width leaves 2 px to spare. Change these numbers together.
        setMinimumWidth(22 + QFontMetrics(font()).horizontalAdvance(m_title));
        setAccessibleName(m_title);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        Symbols::draw(painter, QRectF(0, 0, 14, height()), m_symbol, 14, Qt::white);
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect().adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    }

private:
    QString m_title;
    QString m_symbol;
};

// The stretch between the two takes up the spare width, so the right widget stays at the edge as
// its width changes.
QHBoxLayout* row(QWidget* left, QWidget* right) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addStretch(1);
    layout->addWidget(right);
    return layout;
}

QVBoxLayout* column(int spacing) {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// One card on a faint rounded rectangle; its children are rebuilt whenever what it shows changes.
class UsageCard final : public QWidget {
public:
    UsageCard(QString name) {
        setObjectName(name);
        setAttribute(Qt::WA_StyledBackground, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 14, 14, 14);
        layout->setSpacing(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Empties the card and returns its layout for refilling, with margins and spacing kept. The
    // cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    QVBoxLayout* clear() {
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        empty(layout);
        return layout;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(card, faint());
    }

private:
    // Takes every item out of `layout`; widgets go at the next turn of the event loop, since one of
    // them may be the button whose click brought us here.
    static void empty(QLayout* layout) {
        // takeAt() hands the item over to the caller, hence the delete at the end of the loop.
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                // Hidden at once, because until it is deleted the widget is still a child of the
                // card and would be drawn among the new ones.
                widget->hide();
                widget->deleteLater();
            }
            // Emptied before it is deleted: the widgets of a nested layout are children of the
            // card, so deleting the layout alone would leave them on screen.
            if (QLayout* inner = item->layout())
                empty(inner); // the nested layout is the item itself
            delete item;
        }
    }
};

AIUsagePane::AIUsagePane(AIUsageModel& usage, NotchSettings& settings, QDateTime now, QWidget* parent)
    : QWidget(parent), m_usage(usage), m_settings(settings), m_now(std::move(now)) {
    setObjectName(QStringLiteral("pane.aiUsage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    m_codex = new UsageCard(QStringLiteral("aiUsage.codex"));
    m_claude = new UsageCard(QStringLiteral("aiUsage.claude"));
    // Equal stretch factors give both cards the same width, and adding them to this layout makes
    // the pane their parent.
    layout->addWidget(m_codex, 1);
    layout->addWidget(m_claude, 1);
    for (auto signal :
         {&AIUsageModel::codexChanged, &AIUsageModel::claudeChanged, &AIUsageModel::codexMissingChanged,
          &AIUsageModel::claudeMissingChanged, &AIUsageModel::loadingChanged})
        connect(&usage, signal, this, &AIUsagePane::refresh);
    for (auto signal : {&NotchSettings::readCodexUsageChanged, &NotchSettings::readClaudeUsageChanged,
                        &NotchSettings::claudeBlockBudgetChanged})
        connect(&settings, signal, this, &AIUsagePane::refresh);
    // shape() holds at least seven flags, so it differs from an empty m_shape and this call builds
    // the cards.
    refresh();
}

// The pane runs no clock of its own. The reset lines, the age of the Codex record and the last day
// of the bars follow the time given here.
void AIUsagePane::setNow(const QDateTime& now) {
    if (now == m_now)
        return;
    m_now = now;
    refresh();
}

void AIUsagePane::refresh() {
    QList<bool> next = shape();
    // Rebuilding just for a new shape keeps the widgets in place while their figures change, for
    // example at a clock tick.
    if (next != m_shape) {
        m_shape = std::move(next);
        rebuild();
        return;
    }
    for (const auto& update : std::as_const(m_updates))
        update();
}

// Lists the conditions that decide which widgets exist, not their values. A flag that says whether
// a part is there comes before the flags of that part, so two different states cannot give the
// same list. A new condition in rebuild() or in a fill method needs its flag here; without it the
// closures would run on widgets built for another state, or read an optional that has become
// empty.
QList<bool> AIUsagePane::shape() const {
    QList<bool> parts;
    const auto flag = [&](bool on) { parts.append(on); };
    flag(m_usage.loading());
    flag(m_settings.readCodexUsage());
    flag(m_settings.readClaudeUsage());
    flag(m_usage.codexMissing());
    flag(m_usage.claudeMissing());
    const auto& codex = m_usage.codex();
    flag(codex.has_value());
    if (codex) {
        // A primary window with a reset line and no secondary window adds true, true, false.
        for (const auto& window : {codex->primary, codex->secondary}) {
            flag(window.has_value());
            if (window)
                flag(AIUsageText::resetLine(window->resetsAt, m_now).has_value());
        }
    }
    const auto& claude = m_usage.claude();
    flag(claude.has_value());
    // Decides whether the block gets its reset label.
    if (claude)
        flag(claude->blockStart.has_value());
    return parts;
}

void AIUsagePane::rebuild() {
    // The closures hold plain pointers to widgets that are about to go, so they are dropped before
    // the cards are emptied.
    m_updates.clear();
    struct Card {
        UsageCard* card;
        QString title;
        const char* symbol;
        bool connected;
        // The English source text, marked for translation in the table below and passed through
        // notchText() when the label is made.
        const char* explanation;
        std::function<void()> connect;
        // The method that fills the card once its reading is switched on, called on this pane
        // through the member pointer.
        void (AIUsagePane::*fill)(QVBoxLayout*);
    };
    const Card cards[] = {
        {m_codex, QStringLiteral("Codex"), "terminal", m_settings.readCodexUsage(),
         QT_TRANSLATE_NOOP("notchStrings",
                           "Reads the plan limits that Codex CLI saves in ~/.codex on this computer."),
         [this] {
             // The switch's change signal leads to refresh(), which can rebuild the cards while
             // this click is still being handled.
             m_settings.setReadCodexUsage(true);
             m_usage.refresh(true);
         },
         &AIUsagePane::fillCodex},
        {m_claude, QStringLiteral("Claude Code"), "sparkle", m_settings.readClaudeUsage(),
         QT_TRANSLATE_NOOP("notchStrings", "Adds up the tokens that Claude Code logs in ~/.claude on this "
                                           "computer. Anthropic does not store "
                                           "your "
                                           "remaining limit locally."),
         [this] {
             m_settings.setReadClaudeUsage(true);
             m_usage.refresh(true);
         },
         &AIUsagePane::fillClaude},
    };
    for (const Card& c : cards) {
        QVBoxLayout* layout = c.card->clear();
        auto* header = new QHBoxLayout;
        header->setContentsMargins(0, 0, 0, 0);
        header->addWidget(new CardTitle(c.title, QString::fromLatin1(c.symbol)));
        header->addStretch(1);
        // A card that is switched off shows no spinner, even while the model is loading for the
        // other one.
        if (c.connected && m_usage.loading())
            header->addWidget(new Spinner(12));
        layout->addLayout(header);
        if (c.connected) {
            (this->*c.fill)(layout);
        } else {
            layout->addWidget(text(notchText(c.explanation), 11, dim(), QFont::Normal, true));
            auto* button = new QPushButton(notchText("Connect"));
            button->setObjectName(c.card->objectName() + QStringLiteral(".connect"));
            button->setFont(systemFont(11, QFont::Medium));
            button->setCursor(Qt::PointingHandCursor);
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            button->setStyleSheet(
                QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                               "border-radius: 5px; padding: 3px 10px; }"
                               "QPushButton:pressed { background: %2; }")
                    .arg(SystemColor::accent().name(), SystemColor::accent().darker(130).name()));
            // The connection keeps its own copy of the function, so it may outlast the local table
            // of cards.
            connect(button, &QPushButton::clicked, this, c.connect);
            layout->addWidget(button);
            layout->addWidget(text(notchText("Nothing leaves your computer."), 10, whiteAt(0.4)));
        }
        // Takes the height left over and so holds the content at the top.
        layout->addStretch(1);
    }
    // The fill methods make their changing labels and figures empty; this first run of the
    // closures gives them their values.
    for (const auto& update : std::as_const(m_updates))
        update();
}

// Fills the card for one of three cases: a record is there, none was found, or the reading has not
// finished. Without a record no closure is registered, so nothing later reads the empty optional.
void AIUsagePane::fillCodex(QVBoxLayout* content) {
    const auto& codex = m_usage.codex();
    if (!codex) {
        content->addWidget(
            text(m_usage.codexMissing()
                     ? notchText("No Codex activity found yet. Use Codex once and it appears here.")
                     : notchText("Reading…"),
                 11, dim(), QFont::Normal, true));
        return;
    }
    auto* stack = column(10);
    // Adds the group for one window. It captures by reference, which is fine as it is called in
    // this method only, while the closures it registers outlive the method and capture by value.
    const auto limit = [&](AIUsageText::Slot slot) {
        // Read afresh at each update; the shape guarantees the window is there.
        const auto window = [this, slot] {
            const AIUsageModel::Codex& now = *m_usage.codex();
            return slot == AIUsageText::Slot::primary ? *now.primary : *now.secondary;
        };
        auto* group = column(4);
        auto* title = text(QString(), 12, Qt::white, QFont::Medium);
        auto* figure = new Figure;
        group->addLayout(row(title, figure));
        auto* bar = new UsageBar;
        group->addWidget(bar);
        // Made under the same condition that shape() records, so label and line appear and go
        // together.
        QLabel* reset =
            AIUsageText::resetLine(window().resetsAt, m_now) ? text(QString(), 10, dim()) : nullptr;
        if (reset)
            group->addWidget(reset);
        stack->addLayout(group);
        m_updates.append([this, window, slot, title, figure, bar, reset] {
            const AIUsageModel::Window shown = window();
            // The title is set here and not at construction, because the window's length in
            // minutes can change without a new shape.
            title->setText(AIUsageText::windowTitle(shown.minutes, slot));
            figure->setValue(AIUsageText::percentLeft(shown.usedPercent));
            // The bar takes the used share as a fraction: 30 percent used becomes 0.3. The figure
            // above it is made from the same percent by percentLeft().
            bar->setValue(shown.usedPercent / 100);
            if (reset)
                reset->setText(AIUsageText::resetLine(shown.resetsAt, m_now).value_or(QString()));
        });
    };
    if (codex->primary)
        limit(AIUsageText::Slot::primary);
    if (codex->secondary)
        limit(AIUsageText::Slot::secondary);
    auto* updated = text(QString(), 10, whiteAt(0.4));
    stack->addWidget(updated);
    // Runs at a clock tick too, so the text keeps up with m_now while the record stays the same.
    m_updates.append(
        [this, updated] { updated->setText(AIUsageText::updatedText(m_usage.codex()->updated, m_now)); });
    content->addLayout(stack);
}

// Works like fillCodex(), but one closure updates the whole card.
void AIUsagePane::fillClaude(QVBoxLayout* content) {
    const auto& claude = m_usage.claude();
    if (!claude) {
        content->addWidget(text(m_usage.claudeMissing() ? notchText("No Claude Code activity found.")
                                                        : notchText("Reading…"),
                                11, dim(), QFont::Normal, true));
        return;
    }
    auto* stack = column(10);

    auto* block = column(4);
    auto* blockTokens = new Figure;
    block->addLayout(row(text(notchText("This 5-hour block"), 12, Qt::white, QFont::Medium), blockTokens));
    auto* bar = new UsageBar;
    block->addWidget(bar);
    auto* share = text(QString(), 10, dim());
    block->addWidget(share);
    // Null when the summary has no block start. The closure tests the pointer, and shape() brings
    // a rebuild when a start appears or goes.
    QLabel* reset = claude->blockStart ? text(QString(), 10, dim()) : nullptr;
    if (reset)
        block->addWidget(reset);
    stack->addLayout(block);

    auto* week = column(4);
    auto* weekTokens = new Figure;
    week->addLayout(row(text(notchText("Last 7 days"), 12, Qt::white, QFont::Medium), weekTokens));
    auto* days = new DailyBars(claude->dailyTokens, m_now.toLocalTime().date());
    week->addWidget(days);
    stack->addLayout(week);
    content->addLayout(stack);

    m_updates.append([this, blockTokens, bar, share, reset, weekTokens, days] {
        const AIUsageModel::Claude& now = *m_usage.claude();
        // Read at each run and not captured, so a changed budget shows at the next refresh without
        // a rebuild.
        const qint64 budget = m_settings.claudeBlockBudget();
        // The bar and the text under it use this one fraction, so they cannot disagree.
        const double fraction = AIUsageText::blockShare(now.blockTokens, now.peakBlockTokens, budget);
        blockTokens->setValue(AIUsageText::tokens(now.blockTokens));
        bar->setValue(fraction);
        share->setText(AIUsageText::blockShareText(fraction, budget));
        // A block lasts 18,000 seconds, which is five hours: one that started at 10:00 resets at
        // 15:00.
        if (reset && now.blockStart)
            reset->setText(
                notchFormat("Resets: %@", AIUsageText::resetText(now.blockStart->addSecs(18000), m_now)));
        weekTokens->setValue(AIUsageText::tokens(now.weekTokens));
        // The local date goes along with the tokens, so the bars move on to the new day when
        // midnight passes while the pane is open.
        days->setValues(now.dailyTokens, m_now.toLocalTime().date());
    });
}
