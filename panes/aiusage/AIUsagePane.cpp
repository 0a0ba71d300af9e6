#include "panes/aiusage/AIUsagePane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"
#include "Zorbel/views/UsageBar.h"
#include "panes/aiusage/AIUsageText.h"
#include "panes/aiusage/DailyBars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* text(const QString& value, int pixelSize, QColor color, QFont::Weight weight = QFont::Normal,
             bool wrap = false) {
    auto* label = new QLabel(value);
    label->setFont(systemFont(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(wrap);
    if (wrap)
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

// A figure whose digits keep their width as it changes.
class Figure final : public QWidget {
public:
    explicit Figure(QString value) : m_value(std::move(value)) {
        setFont(systemFont(12, QFont::DemiBold));
        const QList<double> offsets = monospacedDigitOffsets(font(), m_value);
        setFixedSize(int(std::ceil(offsets.isEmpty() ? 0 : offsets.last())) + 1,
                     QFontMetrics(font()).height());
        setAccessibleName(m_value);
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

// The small spinner of a header while the model reads. Its angle follows the clock, so a card
// rebuilt while it turns does not make it jump.
class Spinner final : public QWidget {
public:
    Spinner() {
        setFixedSize(12, 12);
        m_timer.setInterval(80);
        QObject::connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(whiteAt(0.7), 1.6, Qt::SolidLine, Qt::RoundCap));
        const int angle = int((QTime::currentTime().msecsSinceStartOfDay() / 80) % 12) * 30;
        painter.drawArc(QRectF(1.5, 1.5, 9, 9), -angle * 16, 270 * 16);
    }

private:
    QTimer m_timer;
};

// A title with its symbol before it, 14 px semibold.
class CardTitle final : public QWidget {
public:
    CardTitle(QString title, QString symbol) : m_title(std::move(title)), m_symbol(std::move(symbol)) {
        setFont(systemFont(14, QFont::DemiBold));
        setFixedHeight(QFontMetrics(font()).height());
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
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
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
    layout->addWidget(m_codex, 1);
    layout->addWidget(m_claude, 1);
    for (auto signal :
         {&AIUsageModel::codexChanged, &AIUsageModel::claudeChanged, &AIUsageModel::codexMissingChanged,
          &AIUsageModel::claudeMissingChanged, &AIUsageModel::loadingChanged})
        connect(&usage, signal, this, &AIUsagePane::rebuild);
    for (auto signal : {&NotchSettings::readCodexUsageChanged, &NotchSettings::readClaudeUsageChanged,
                        &NotchSettings::claudeBlockBudgetChanged})
        connect(&settings, signal, this, &AIUsagePane::rebuild);
    rebuild();
}

void AIUsagePane::setNow(const QDateTime& now) {
    if (now == m_now)
        return;
    m_now = now;
    rebuild();
}

void AIUsagePane::rebuild() {
    struct Card {
        UsageCard* card;
        QString title;
        const char* symbol;
        bool connected;
        const char* explanation;
        std::function<void()> connect;
        void (AIUsagePane::*fill)(QVBoxLayout*);
    };
    const Card cards[] = {
        {m_codex, QStringLiteral("Codex"), "terminal", m_settings.readCodexUsage(),
         "Reads the plan limits that Codex CLI saves in ~/.codex on this computer.",
         [this] {
             m_settings.setReadCodexUsage(true);
             m_usage.refresh(true);
         },
         &AIUsagePane::fillCodex},
        {m_claude, QStringLiteral("Claude Code"), "sparkle", m_settings.readClaudeUsage(),
         "Adds up the tokens that Claude Code logs in ~/.claude on this computer. Anthropic does not store "
         "your "
         "remaining limit locally.",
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
        if (c.connected && m_usage.loading())
            header->addWidget(new Spinner);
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
            connect(button, &QPushButton::clicked, this, c.connect);
            layout->addWidget(button);
            layout->addWidget(text(notchText("Nothing leaves your computer."), 10, whiteAt(0.4)));
        }
        layout->addStretch(1);
    }
}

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
    const auto limit = [&](AIUsageText::Slot slot, const AIUsageModel::Window& window) {
        auto* group = column(4);
        group->addLayout(
            row(text(AIUsageText::windowTitle(window.minutes, slot), 12, Qt::white, QFont::Medium),
                new Figure(AIUsageText::percentLeft(window.usedPercent))));
        auto* bar = new UsageBar(window.usedPercent / 100);
        group->addWidget(bar);
        if (const auto reset = AIUsageText::resetLine(window.resetsAt, m_now))
            group->addWidget(text(*reset, 10, dim()));
        stack->addLayout(group);
    };
    if (codex->primary)
        limit(AIUsageText::Slot::primary, *codex->primary);
    if (codex->secondary)
        limit(AIUsageText::Slot::secondary, *codex->secondary);
    stack->addWidget(text(AIUsageText::updatedText(codex->updated, m_now), 10, whiteAt(0.4)));
    content->addLayout(stack);
}

void AIUsagePane::fillClaude(QVBoxLayout* content) {
    const auto& claude = m_usage.claude();
    if (!claude) {
        content->addWidget(text(m_usage.claudeMissing() ? notchText("No Claude Code activity found.")
                                                        : notchText("Reading…"),
                                11, dim(), QFont::Normal, true));
        return;
    }
    const qint64 budget = m_settings.claudeBlockBudget();
    const double share = AIUsageText::blockShare(claude->blockTokens, claude->peakBlockTokens, budget);
    auto* stack = column(10);

    auto* block = column(4);
    block->addLayout(row(text(notchText("This 5-hour block"), 12, Qt::white, QFont::Medium),
                         new Figure(AIUsageText::tokens(claude->blockTokens))));
    block->addWidget(new UsageBar(share));
    block->addWidget(text(AIUsageText::blockShareText(share, budget), 10, dim()));
    if (claude->blockStart)
        block->addWidget(
            text(notchFormat("Resets: %@", AIUsageText::resetText(claude->blockStart->addSecs(18000), m_now)),
                 10, dim()));
    stack->addLayout(block);

    auto* week = column(4);
    week->addLayout(row(text(notchText("Last 7 days"), 12, Qt::white, QFont::Medium),
                        new Figure(AIUsageText::tokens(claude->weekTokens))));
    week->addWidget(new DailyBars(claude->dailyTokens, m_now.toLocalTime().date()));
    stack->addLayout(week);
    content->addLayout(stack);
}
