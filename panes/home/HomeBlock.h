#pragma once

#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/calendar/CalendarModel.h"
#include "Zorbel/tools/stocks/StocksModel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class NotchServices;
class QVBoxLayout;

// One block of the home dashboard: a compact view of one tool (or the greeting), drawn from the
// models the hub keeps fresh. What it shows comes from the pure functions below; the block only
// connects to the signals of what it reads and updates its parts in place.
class HomeBlock final : public QWidget {
    Q_OBJECT
public:
    using Select = std::function<void(NotchTool)>;

    HomeBlock(HomeWidget widget, NotchServices& services, Select select, QWidget* parent = nullptr);

    HomeWidget widget() const { return m_widget; }

    // How a block answers a click.
    enum class ClickKind {
        wholeBlock, // the whole block is one plain button that opens the tool
        headerOnly, // the section header opens the tool; the rows have controls of their own
        noSwitch,   // nothing in the block opens a tool
    };
    // The timer's block opens the timer only while it runs or is paused; idle, it starts one instead.
    static ClickKind clickKind(HomeWidget widget, bool timerActive);

    // "Good night" up to 5, "Good morning" 6 to 12, "Good afternoon" 13 to 19, "Good evening" after.
    static QString greetingWord(int hour);
    // The first word of the full name, split at U+0020 only; empty when there is none.
    static QString firstName(const QString& fullName);
    // "Good morning, Jane!" or, without a first name, "Good morning!".
    static QString greeting(int hour, const QString& fullName);
    // The weekday, the day and the month in the user's locale.
    static QString dateText(const QDateTime& now);

    // The temperature rounded half away from zero with a degree sign; "–°" for none or one that is no
    // whole 64-bit number.
    static QString temperatureText(std::optional<double> temperature);
    struct WeatherLook {
        bool conditions = false; // place set and temperature known
        QString symbol;
        QString temperature;
        bool operator==(const WeatherLook&) const = default;
    };
    static WeatherLook weatherLook(const std::optional<double>& latitude,
                                   const std::optional<double>& longitude,
                                   const std::optional<double>& temperature, std::optional<int> code);

    // The AI-usage bars: a bar shows only while its read switch is on and its record is there.
    struct AIFractions {
        std::optional<double> codex;
        std::optional<double> claude;
        bool hint = false; // neither record shown
        bool operator==(const AIFractions&) const = default;
    };
    // The inputs as the model gives them: the Codex 5-hour window's used percent, when the snapshot
    // has that window; the Claude block and peak tokens, when there is a summary.
    struct AIInputs {
        bool codexSnapshot = false;
        std::optional<double> codexUsedPercent;
        std::optional<std::pair<qint64, qint64>> claudeBlockAndPeak;
    };
    static AIFractions aiFractions(const AIInputs& inputs, qint64 budget, bool readCodex, bool readClaude);

    struct StockLine {
        QString symbol;
        QString change; // "+1.23%", "−2.00%" in the locale's percent format
        bool up = true; // green; red otherwise
        bool operator==(const StockLine&) const = default;
    };
    static double stockChange(double price, double previousClose);
    static StockLine stockLine(const StocksModel::Quote& quote);

    // Memory in use over the larger of the total and 1.
    static double memoryFraction(double used, double total);

    // A copied text on one line: up to its first line break, with an ellipsis when more follows.
    static QString oneLine(const QString& text);

    // A named part of the block ("focus", "open", "greeting"…), for tests.
    QWidget* part(const char* name) const;

    static constexpr int stocksMaxWidth = 240;
    static constexpr int thumbWidth = 62;
    static constexpr int thumbHeight = 40;

private:
    void build();
    void buildGreeting();
    void buildWeather();
    void buildNowPlaying();
    void buildEvents();
    void buildReminders();
    void buildAIUsage();
    void buildTimer();
    void buildStocks();
    void buildSystem();
    void buildClipboard();
    void buildCaptures();
    void buildNote();

    // A whole-block button holding a stack; its rows ignore the mouse.
    QVBoxLayout* wholeBlock(int spacing);
    // A leading stack whose first row is the header button.
    QVBoxLayout* headerBlock(const QString& symbol, const char* title, int spacing);
    // Calls `select` for the block's tool; the block may be gone when it returns.
    void open();

    HomeWidget m_widget;
    NotchServices& m_services;
    Select m_select;
    QDate m_dateShown;
};
