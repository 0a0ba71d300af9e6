#include "panes/home/HomeBlock.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "Zorbel/tools/system/SystemModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/tools/weather/WeatherModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/SectionLabel.h"
#include "Zorbel/views/Symbols.h"
#include "Zorbel/views/WrappedLines.h"
#include "panes/calendar/CalendarPane.h"
#include "panes/calendar/EventRow.h"
#include "panes/calendar/ReminderRow.h"
#include "panes/captures/CaptureThumb.h"
#include "panes/home/MiniBar.h"
#include "panes/nowplaying/NowPlayingPane.h"
#include "panes/stocks/StocksFormat.h"
#include "panes/weather/WeatherFormat.h"
#include "platform/PrivacySettings.h"
#include "platform/UserInfo.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QChildEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {

// One label of a block: an optional symbol before a text of at most `maxLines` lines, the last one
// cut with an ellipsis. Updated in place.
class TextLine final : public QWidget {
public:
    TextLine(QFont font, QColor color, int maxLines, QWidget* parent = nullptr)
        : QWidget(parent), m_font(std::move(font)), m_color(std::move(color)), m_maxLines(maxLines) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setText(const QString& text) {
        if (text == m_text)
            return;
        m_text = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }
    void setSymbol(const QString& symbol, QColor tint = {}) {
        m_symbol = symbol;
        m_symbolTint = tint;
        updateGeometry();
        update();
    }
    void setColor(const QColor& color) {
        if (color == m_color)
            return;
        m_color = color;
        update();
    }
    void setMonospacedDigits(bool on) { m_monospaced = on; }
    const QString& text() const { return m_text; }

    QSize sizeHint() const override {
        const QFontMetrics metrics(m_font);
        // The bounding width, with room for the rounding of a bold face, keeps a text that fits on one line.
        const int width = symbolWidth() +
                          std::max(metrics.horizontalAdvance(m_text), metrics.boundingRect(m_text).width()) +
                          6;
        return {width, heightForWidth(std::min(width, 240))};
    }
    QSize minimumSizeHint() const override { return {symbolWidth() + 20, heightForWidth(240)}; }
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override {
        const QFontMetrics metrics(m_font);
        if (m_maxLines <= 1)
            return metrics.height();
        return int(lines(std::max(1, width - symbolWidth())).size()) * metrics.height();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // A text that wraps in the width it got asks for the height of its lines.
        if (m_maxLines > 1) {
            const int needed = heightForWidth(width());
            if (needed != minimumHeight())
                setMinimumHeight(needed);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(m_font);
        painter.setPen(m_color);
        const QFontMetrics metrics(m_font);
        int x = 0;
        if (!m_symbol.isEmpty()) {
            const int side = m_font.pixelSize();
            Symbols::draw(painter, QRectF(0, 0, side, metrics.height()), m_symbol, side,
                          m_symbolTint.isValid() ? m_symbolTint : m_color);
            x = symbolWidth();
        }
        const int available = std::max(1, width() - x);
        if (m_monospaced) {
            drawMonospacedDigits(painter, QRectF(x, 0, available, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, m_text);
            return;
        }
        int y = 0;
        for (const QString& line : lines(available)) {
            painter.drawText(QRect(x, y, available, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             line);
            y += metrics.height();
        }
    }

private:
    int symbolWidth() const { return m_symbol.isEmpty() ? 0 : m_font.pixelSize() + 5; }

    // The text broken at word boundaries into at most m_maxLines lines; the last one holds the rest,
    // cut at its end.
    QStringList lines(int width) const { return wrappedLines(m_text, m_font, width, m_maxLines); }

    QFont m_font;
    QColor m_color;
    int m_maxLines;
    QString m_text;
    QString m_symbol;
    QColor m_symbolTint;
    bool m_monospaced = false;
};

// A button in the plain style: no bezel, its content is its label. The rows inside ignore the mouse,
// so a press anywhere on the content presses the button.
class PlainButton final : public QAbstractButton {
public:
    explicit PlainButton(QWidget* parent = nullptr) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        m_stack = new QVBoxLayout(this);
        m_stack->setContentsMargins(0, 0, 0, 0);
        m_stack->setSizeConstraint(QLayout::SetDefaultConstraint);
    }
    QVBoxLayout* stack() const { return m_stack; }
    QSize sizeHint() const override { return m_stack->sizeHint(); }
    QSize minimumSizeHint() const override { return m_stack->minimumSize(); }
    bool hasHeightForWidth() const override { return m_stack->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return m_stack->heightForWidth(width); }

protected:
    // No bezel: the rows inside draw the label.
    void paintEvent(QPaintEvent*) override {}
    void childEvent(QChildEvent* event) override {
        QAbstractButton::childEvent(event);
        if (event->added() && event->child()->isWidgetType())
            static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

private:
    QVBoxLayout* m_stack;
};

// Keeps a widget whose text wraps as high as its lines at the width it got.
class FitHeightToWidth final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* widget = static_cast<QWidget*>(watched);
            const int needed = widget->heightForWidth(widget->width());
            if (needed > 0 && needed != widget->minimumHeight())
                widget->setMinimumHeight(needed);
        }
        return false;
    }
};

QVBoxLayout* stackOf(QWidget* owner, int spacing) {
    auto* stack = new QVBoxLayout(owner);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

// Old rows go later: the click that changed the model (a copy, a completed reminder) may still be
// running inside one of them.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item->layout();
        delete item;
    }
}

TextLine* dimLine(const QString& text, int size, QWidget* parent, const QString& symbol = {}) {
    auto* line = new TextLine(systemFont(size), dim(), 1, parent);
    line->setText(text);
    if (!symbol.isEmpty())
        line->setSymbol(symbol);
    return line;
}

// What the AI-usage block reads of the model.
HomeBlock::AIInputs aiInputs(const AIUsageModel& usage) {
    HomeBlock::AIInputs inputs;
    if (const auto& codex = usage.codex()) {
        inputs.codexSnapshot = true;
        if (codex->primary)
            inputs.codexUsedPercent = codex->primary->usedPercent;
    }
    if (const auto& claude = usage.claude())
        inputs.claudeBlockAndPeak = std::pair<qint64, qint64>{claude->blockTokens, claude->peakBlockTokens};
    return inputs;
}
template <class Sync> void connectAIUsage(AIUsageModel& usage, QObject* context, Sync sync) {
    QObject::connect(&usage, &AIUsageModel::codexChanged, context, sync);
    QObject::connect(&usage, &AIUsageModel::claudeChanged, context, sync);
}

constexpr const char* codexTitle = "Codex · 5 h";
constexpr const char* claudeTitle = "Claude · 5 h";

} // namespace

HomeBlock::ClickKind HomeBlock::clickKind(HomeWidget widget, bool timerActive) {
    switch (widget) {
    case HomeWidget::weather:
    case HomeWidget::aiUsage:
    case HomeWidget::stocks:
    case HomeWidget::system:
    case HomeWidget::note:
        return ClickKind::wholeBlock;
    case HomeWidget::timer:
        return timerActive ? ClickKind::wholeBlock : ClickKind::noSwitch;
    case HomeWidget::events:
    case HomeWidget::reminders:
    case HomeWidget::clipboard:
    case HomeWidget::captures:
        return ClickKind::headerOnly;
    case HomeWidget::greeting:
    case HomeWidget::nowPlaying:
        return ClickKind::noSwitch;
    }
    return ClickKind::noSwitch;
}

NotchTool HomeBlock::tool(HomeWidget widget) {
    switch (widget) {
    case HomeWidget::greeting:
        return NotchTool::home;
    case HomeWidget::weather:
        return NotchTool::weather;
    case HomeWidget::nowPlaying:
        return NotchTool::nowPlaying;
    case HomeWidget::events:
    case HomeWidget::reminders:
        return NotchTool::calendar;
    case HomeWidget::aiUsage:
        return NotchTool::aiUsage;
    case HomeWidget::timer:
        return NotchTool::timer;
    case HomeWidget::stocks:
        return NotchTool::stocks;
    case HomeWidget::system:
        return NotchTool::system;
    case HomeWidget::clipboard:
        return NotchTool::clipboard;
    case HomeWidget::captures:
        return NotchTool::captures;
    case HomeWidget::note:
        return NotchTool::note;
    }
    return NotchTool::home;
}

QString HomeBlock::greetingWord(int hour) {
    if (hour <= 5)
        return notchText("Good night");
    if (hour <= 12)
        return notchText("Good morning");
    if (hour <= 19)
        return notchText("Good afternoon");
    return notchText("Good evening");
}

QString HomeBlock::firstName(const QString& fullName) {
    const QStringList pieces = fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

QString HomeBlock::greeting(int hour, const QString& fullName) {
    const QString name = firstName(fullName);
    if (name.isEmpty())
        return greetingWord(hour) + QStringLiteral("!");
    return greetingWord(hour) + QStringLiteral(", ") + name + QStringLiteral("!");
}

QString HomeBlock::dateText(const QDateTime& now) {
    return LocaleFormat::skeletonDate(now, QStringLiteral("EEEEdMMMM"));
}

QString HomeBlock::temperatureText(std::optional<double> temperature) {
    const std::optional<qint64> rounded = temperature ? WeatherFormat::whole(*temperature) : std::nullopt;
    if (!rounded)
        return fillFormat(notchText("%d°"), {LocaleFormat::unknown});
    return notchFormat("%d°", *rounded);
}

HomeBlock::WeatherLook HomeBlock::weatherLook(const std::optional<double>& latitude,
                                              const std::optional<double>& longitude,
                                              const std::optional<double>& temperature,
                                              std::optional<int> code) {
    WeatherLook look;
    look.conditions = latitude && longitude && temperature;
    if (look.conditions) {
        look.symbol = WeatherModel::symbol(code);
        look.temperature = temperatureText(temperature);
    }
    return look;
}

HomeBlock::AIFractions HomeBlock::aiFractions(const AIInputs& inputs, qint64 budget, bool readCodex,
                                              bool readClaude) {
    // A record kept from before its switch went off is not shown: the bar would stand still for good.
    const bool codex = readCodex && inputs.codexSnapshot;
    const bool claude = readClaude && inputs.claudeBlockAndPeak.has_value();
    AIFractions fractions;
    if (codex && inputs.codexUsedPercent)
        fractions.codex = *inputs.codexUsedPercent / 100;
    if (claude) {
        const auto [block, peak] = *inputs.claudeBlockAndPeak;
        const double over = budget >= 1 ? double(budget) : double(std::max<qint64>(peak, 1));
        fractions.claude = double(block) / over;
    }
    fractions.hint = !codex && !claude;
    return fractions;
}

double HomeBlock::stockChange(double price, double previousClose) {
    StocksModel::Quote quote;
    quote.price = price;
    quote.previousClose = previousClose;
    return quote.change();
}

HomeBlock::StockLine HomeBlock::stockLine(const StocksModel::Quote& quote) {
    const double change = quote.change();
    return StockLine{quote.symbol, StocksFormat::badge(change), StocksFormat::up(change)};
}

double HomeBlock::memoryFraction(double used, double total) {
    return used / std::max(total, 1.0);
}

QString HomeBlock::oneLine(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    if (end < 0)
        return text;
    return text.left(end) + QStringLiteral("…");
}

HomeBlock::HomeBlock(HomeWidget widget, NotchServices& services, Select select, QWidget* parent)
    : QWidget(parent), m_widget(widget), m_services(services), m_select(std::move(select)) {
    setObjectName(QStringLiteral("homeBlock.") + rawValue(widget));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    build();
}

QWidget* HomeBlock::part(const char* name) const {
    return findChild<QWidget*>(QLatin1String(name));
}

void HomeBlock::open() {
    // The switch replaces the pane this block sits in: take what is needed first, touch nothing after.
    const Select select = m_select;
    const NotchTool target = tool(m_widget);
    if (select)
        select(target);
}

QVBoxLayout* HomeBlock::wholeBlock(int spacing) {
    auto* outer = stackOf(this, 0);
    auto* button = new PlainButton(this);
    button->setObjectName(QStringLiteral("open"));
    button->setAccessibleName(title(m_widget));
    button->stack()->setSpacing(spacing);
    outer->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, &HomeBlock::open);
    return button->stack();
}

QVBoxLayout* HomeBlock::headerBlock(const QString& symbol, const char* titleText, int spacing) {
    auto* stack = stackOf(this, spacing);
    auto* button = new PlainButton(this);
    button->setObjectName(QStringLiteral("open"));
    button->stack()->addWidget(new SectionLabel(symbol, notchText(titleText)));
    stack->addWidget(button, 0, Qt::AlignLeft);
    connect(button, &QAbstractButton::clicked, this, &HomeBlock::open);
    return stack;
}

void HomeBlock::build() {
    switch (m_widget) {
    case HomeWidget::greeting:
        return buildGreeting();
    case HomeWidget::weather:
        return buildWeather();
    case HomeWidget::nowPlaying:
        return buildNowPlaying();
    case HomeWidget::events:
        return buildEvents();
    case HomeWidget::reminders:
        return buildReminders();
    case HomeWidget::aiUsage:
        return buildAIUsage();
    case HomeWidget::timer:
        return buildTimer();
    case HomeWidget::stocks:
        return buildStocks();
    case HomeWidget::system:
        return buildSystem();
    case HomeWidget::clipboard:
        return buildClipboard();
    case HomeWidget::captures:
        return buildCaptures();
    case HomeWidget::note:
        return buildNote();
    }
}

void HomeBlock::buildGreeting() {
    auto* stack = stackOf(this, 2);
    auto* hello = new TextLine(systemFont(19, QFont::Bold), Qt::white, 2, this);
    hello->setObjectName(QStringLiteral("greeting"));
    auto* date = new TextLine(systemFont(12), dim(), 1, this);
    date->setObjectName(QStringLiteral("date"));
    stack->addWidget(hello);
    stack->addWidget(date);
    // The name is read once: the password database does not change under a running session.
    const QString fullName = m_services.userInfo().fullName();
    auto sync = [this, hello, date, fullName] {
        const QDateTime now = m_services.now().isValid() ? m_services.now() : QDateTime::currentDateTime();
        hello->setText(greeting(now.toLocalTime().time().hour(), fullName));
        // ICU's pattern generator is not free: ask it once a day, not once a second.
        const QDate today = now.toLocalTime().date();
        if (today != m_dateShown) {
            m_dateShown = today;
            date->setText(dateText(now));
        }
    };
    connect(&m_services, &NotchServices::nowChanged, this, sync);
    sync();
}

void HomeBlock::buildWeather() {
    QVBoxLayout* stack = wholeBlock(0);
    auto* conditions = new QWidget(this);
    conditions->setObjectName(QStringLiteral("conditions"));
    auto* row = new QHBoxLayout(conditions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* glyph = new TextLine(systemFont(20), Qt::white, 1, conditions);
    auto* degrees = new TextLine(systemFont(20, QFont::DemiBold), Qt::white, 1, conditions);
    degrees->setObjectName(QStringLiteral("temperature"));
    auto* city = new TextLine(systemFont(11), dim(), 1, conditions);
    city->setObjectName(QStringLiteral("city"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addWidget(degrees, 0, Qt::AlignVCenter);
    row->addWidget(city, 1, Qt::AlignVCenter);
    auto* fallback = dimLine(notchText("Set your city"), 12, this, QStringLiteral("cloud.sun"));
    fallback->setObjectName(QStringLiteral("setCity"));
    stack->addWidget(conditions);
    stack->addWidget(fallback);

    NotchSettings& settings = m_services.settings();
    WeatherModel& weather = m_services.weather();
    auto sync = [&settings, &weather, conditions, glyph, degrees, city, fallback] {
        const WeatherLook look = weatherLook(settings.weatherLatitude(), settings.weatherLongitude(),
                                             weather.temperature(), weather.code());
        conditions->setVisible(look.conditions);
        fallback->setVisible(!look.conditions);
        glyph->setSymbol(look.symbol, WeatherFormat::tint(look.symbol));
        degrees->setText(look.temperature);
        city->setText(isolated(settings.weatherCity()));
    };
    for (auto signal : {&NotchSettings::weatherLatitudeChanged, &NotchSettings::weatherLongitudeChanged,
                        &NotchSettings::weatherCityChanged})
        connect(&settings, signal, this, sync);
    connect(&weather, &WeatherModel::temperatureChanged, this, sync);
    connect(&weather, &WeatherModel::codeChanged, this, sync);
    sync();
}

void HomeBlock::buildNowPlaying() {
    auto* stack = stackOf(this, 0);
    NowPlayingModel& model = m_services.nowPlaying();
    auto* pane = new NowPlayingPane(model, true, m_services.privacy(), this);
    pane->setObjectName(QStringLiteral("nowPlaying"));
    pane->setFixedHeight(pane->sizeHint().height());
    auto* message = new PaneMessage(QStringLiteral("music.note.list"),
                                    notchText("Play something in Music or Spotify\nand it shows up here."),
                                    std::nullopt, this);
    message->setObjectName(QStringLiteral("nothingPlaying"));
    // As high as its text needs at the column's width: a narrow column wraps it to more lines.
    message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    message->installEventFilter(new FitHeightToWidth(message));
    stack->addWidget(pane);
    stack->addWidget(message);
    auto sync = [&model, pane, message] {
        const bool playing = model.track().has_value();
        pane->setVisible(playing);
        message->setVisible(!playing);
    };
    connect(&model, &NowPlayingModel::trackChanged, this, sync);
    sync();
}

namespace {

// The rows or the state of a calendar list below its header. Access states the block cannot act on
// say what the calendar pane says for them on this desktop; a button is offered only where it does
// something.
void fillCalendarList(QVBoxLayout* list, CalendarPane::Column state, bool events, CalendarModel& calendar,
                      PrivacySettings& privacy) {
    clearLayout(list);
    switch (state) {
    case CalendarPane::Column::allowButton:
    case CalendarPane::Column::settingsButton: {
        const bool allow = state == CalendarPane::Column::allowButton;
        auto* button = new ControlButton(allow ? notchText(events ? "Allow Calendar" : "Allow Reminders")
                                               : notchText("Open Settings"));
        button->setObjectName(QStringLiteral("access"));
        QPointer<CalendarModel> model(&calendar);
        PrivacySettings* pages = &privacy;
        QObject::connect(button, &QAbstractButton::clicked, button, [model, pages, events, allow] {
            if (!model)
                return;
            if (allow) {
                if (events)
                    model->requestAccess();
                else
                    model->requestReminderAccess();
            } else {
                pages->open(QLatin1String(events ? "Privacy_Calendars" : "Privacy_Reminders"));
            }
        });
        list->addWidget(button, 0, Qt::AlignLeft);
        return;
    }
    case CalendarPane::Column::noService:
        list->addWidget(dimLine(notchText("No calendar service found."), 11, nullptr));
        return;
    case CalendarPane::Column::refused:
        list->addWidget(dimLine(notchText("Access to the calendars was refused."), 11, nullptr));
        return;
    case CalendarPane::Column::empty:
        list->addWidget(dimLine(notchText(events ? "No more events today" : "All done"), 11, nullptr));
        return;
    case CalendarPane::Column::rows:
        if (events) {
            for (const CalendarModel::Item& item : calendar.items().mid(0, 2))
                list->addWidget(new EventRow(item));
        } else {
            for (const CalendarModel::Reminder& reminder : calendar.reminders().mid(0, 3))
                list->addWidget(new ReminderRow(reminder, calendar));
        }
        return;
    }
}

} // namespace

void HomeBlock::buildEvents() {
    QVBoxLayout* stack = headerBlock(QStringLiteral("calendar"), "Today", 6);
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    stack->addLayout(list);
    CalendarModel& calendar = m_services.calendar();
    PrivacySettings& privacy = m_services.privacy();
    auto sync = [list, &calendar, &privacy] {
        fillCalendarList(
            list,
            CalendarPane::columnState(calendar.status(), calendar.items().isEmpty(), privacy.available()),
            true, calendar, privacy);
    };
    connect(&calendar, &CalendarModel::statusChanged, this, sync);
    connect(&calendar, &CalendarModel::itemsChanged, this, sync);
    sync();
}

void HomeBlock::buildReminders() {
    QVBoxLayout* stack = headerBlock(QStringLiteral("checklist"), "Reminders", 6);
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    stack->addLayout(list);
    CalendarModel& calendar = m_services.calendar();
    PrivacySettings& privacy = m_services.privacy();
    auto sync = [list, &calendar, &privacy] {
        fillCalendarList(list,
                         CalendarPane::columnState(calendar.reminderStatus(), calendar.reminders().isEmpty(),
                                                   privacy.available()),
                         false, calendar, privacy);
    };
    connect(&calendar, &CalendarModel::reminderStatusChanged, this, sync);
    connect(&calendar, &CalendarModel::remindersChanged, this, sync);
    sync();
}

void HomeBlock::buildAIUsage() {
    QVBoxLayout* stack = wholeBlock(8);
    auto* codex = new MiniBar(QString::fromUtf8(codexTitle), 0, this);
    codex->setObjectName(QStringLiteral("codex"));
    auto* claude = new MiniBar(QString::fromUtf8(claudeTitle), 0, this);
    claude->setObjectName(QStringLiteral("claude"));
    auto* hint = dimLine(notchText("Connect Codex or Claude Code"), 12, this, QStringLiteral("sparkles"));
    hint->setObjectName(QStringLiteral("hint"));
    stack->addWidget(codex);
    stack->addWidget(claude);
    stack->addWidget(hint);
    NotchSettings& settings = m_services.settings();
    auto sync = [this, &settings, codex, claude, hint] {
        const AIFractions shown = aiFractions(aiInputs(m_services.aiUsage()), settings.claudeBlockBudget(),
                                              settings.readCodexUsage(), settings.readClaudeUsage());
        codex->setVisible(shown.codex.has_value());
        codex->setValue(shown.codex.value_or(0));
        claude->setVisible(shown.claude.has_value());
        claude->setValue(shown.claude.value_or(0));
        hint->setVisible(shown.hint);
    };
    for (auto signal : {&NotchSettings::claudeBlockBudgetChanged, &NotchSettings::readCodexUsageChanged,
                        &NotchSettings::readClaudeUsageChanged})
        connect(&settings, signal, this, sync);
    connectAIUsage(m_services.aiUsage(), this, sync);
    sync();
}

void HomeBlock::buildTimer() {
    auto* stack = stackOf(this, 0);
    auto* running = new PlainButton(this);
    running->setObjectName(QStringLiteral("open"));
    auto* time = new TextLine(systemFont(15, QFont::DemiBold), SystemColor::orange(), 1, running);
    time->setObjectName(QStringLiteral("time"));
    time->setSymbol(QStringLiteral("timer"));
    time->setMonospacedDigits(true);
    running->stack()->addWidget(time);
    connect(running, &QAbstractButton::clicked, this, &HomeBlock::open);
    auto* focus = new ControlButton(notchText("Focus 25 min"), QStringLiteral("timer"), this);
    focus->setObjectName(QStringLiteral("focus"));
    stack->addWidget(running, 0, Qt::AlignLeft);
    stack->addWidget(focus, 0, Qt::AlignLeft);
    TimerModel& timer = m_services.timer();
    connect(focus, &QAbstractButton::clicked, this, [&timer] { timer.start(1500); });
    auto sync = [&timer, running, focus, time] {
        const bool active = timer.endDate() || timer.pausedRemaining();
        running->setVisible(active);
        focus->setVisible(!active);
        // The time left at this moment: right after a start the hub's last tick lies up to a second
        // behind and would show a second too many.
        if (active)
            time->setText(TimerModel::format(timer.remainingNow()));
    };
    connect(&timer, &TimerModel::endDateChanged, this, sync);
    connect(&timer, &TimerModel::pausedRemainingChanged, this, sync);
    connect(&m_services, &NotchServices::nowChanged, this, sync);
    sync();
}

void HomeBlock::buildStocks() {
    QVBoxLayout* stack = wholeBlock(4);
    setMaximumWidth(stocksMaxWidth);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    stack->addLayout(rows);
    auto* button = findChild<QAbstractButton*>(QStringLiteral("open"));
    StocksModel& stocks = m_services.stocks();
    auto sync = [&stocks, rows, button] {
        clearLayout(rows);
        const QList<StocksModel::Quote>& quotes = stocks.quotes();
        if (quotes.isEmpty()) {
            auto* empty = dimLine(notchText("Stocks"), 12, button, QStringLiteral("chart.xyaxis.line"));
            empty->setObjectName(QStringLiteral("noQuotes"));
            rows->addWidget(empty);
            return;
        }
        for (const StocksModel::Quote& quote : quotes.mid(0, 3)) {
            const StockLine line = stockLine(quote);
            auto* row = new QWidget(button);
            row->setObjectName(QStringLiteral("quote"));
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* symbol = new TextLine(systemFont(11, QFont::Bold), Qt::white, 1, row);
            symbol->setText(isolated(line.symbol));
            auto* change = new TextLine(systemFont(11, QFont::DemiBold),
                                        line.up ? SystemColor::green() : SystemColor::red(), 1, row);
            change->setMonospacedDigits(true);
            change->setText(line.change);
            change->setObjectName(QStringLiteral("change"));
            layout->addWidget(symbol);
            layout->addStretch(1);
            layout->addWidget(change);
            rows->addWidget(row);
        }
    };
    connect(&stocks, &StocksModel::quotesChanged, this, sync);
    sync();
}

void HomeBlock::buildSystem() {
    QVBoxLayout* stack = wholeBlock(8);
    SystemModel& system = m_services.system();
    auto* cpu = new MiniBar(notchText("CPU"), system.cpu(), this);
    cpu->setObjectName(QStringLiteral("cpu"));
    auto* memory =
        new MiniBar(notchText("Memory"), memoryFraction(system.memoryUsed(), system.memoryTotal()), this);
    memory->setObjectName(QStringLiteral("memory"));
    stack->addWidget(cpu);
    stack->addWidget(memory);
    connect(&system, &SystemModel::cpuChanged, this, [&system, cpu] { cpu->setValue(system.cpu()); });
    // The total is read together with what is in use, so its change comes with that one.
    connect(&system, &SystemModel::memoryUsedChanged, this, [&system, memory] {
        memory->setValue(memoryFraction(system.memoryUsed(), system.memoryTotal()));
    });
}

void HomeBlock::buildClipboard() {
    QVBoxLayout* stack = headerBlock(QStringLiteral("doc.on.clipboard"), "Latest copies", 4);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    stack->addLayout(rows);
    ClipboardModel& clipboard = m_services.clipboard();
    auto sync = [&clipboard, rows] {
        clearLayout(rows);
        const QList<ClipboardModel::Item>& items = clipboard.items();
        if (items.isEmpty()) {
            rows->addWidget(dimLine(notchText("Nothing copied yet"), 11, nullptr));
            return;
        }
        // By position: two entries may carry one id (a history file edited by hand).
        for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), 2); ++i) {
            const ClipboardModel::Item item = items.at(i);
            auto* button = new PlainButton;
            button->setObjectName(QStringLiteral("copy"));
            auto* text = new TextLine(systemFont(11), whiteAt(0.8), 1, button);
            text->setText(isolated(oneLine(item.text)));
            button->stack()->addWidget(text);
            button->setAccessibleName(oneLine(item.text));
            QPointer<ClipboardModel> model(&clipboard);
            QObject::connect(button, &QAbstractButton::clicked, button, [model, item] {
                if (model)
                    model->copy(item);
            });
            rows->addWidget(button);
        }
    };
    connect(&clipboard, &ClipboardModel::itemsChanged, this, sync);
    sync();
}

void HomeBlock::buildCaptures() {
    QVBoxLayout* stack = headerBlock(QStringLiteral("camera.viewfinder"), "Latest screenshots", 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    stack->addLayout(row);
    CapturesModel& captures = m_services.captures();
    auto sync = [&captures, row] {
        clearLayout(row);
        if (captures.items().isEmpty()) {
            row->addWidget(dimLine(notchText("No screenshots yet"), 11, nullptr));
            return;
        }
        for (const CapturesModel::Item& item : captures.items().mid(0, 3))
            row->addWidget(new CaptureThumb(item, captures, QSize(thumbWidth, thumbHeight), nullptr));
        row->addStretch(1);
    };
    connect(&captures, &CapturesModel::itemsChanged, this, sync);
    sync();
}

void HomeBlock::buildNote() {
    QVBoxLayout* stack = wholeBlock(4);
    stack->addWidget(new SectionLabel(QStringLiteral("note.text"), notchText("Note")), 0, Qt::AlignLeft);
    auto* text = new TextLine(systemFont(11), dim(), 3, this);
    text->setObjectName(QStringLiteral("note"));
    stack->addWidget(text);
    NotchSettings& settings = m_services.settings();
    auto sync = [&settings, text] {
        text->setText(settings.note().isEmpty() ? notchText("Quick note… it saves as you type.")
                                                : settings.note());
    };
    connect(&settings, &NotchSettings::noteChanged, this, sync);
    sync();
}
