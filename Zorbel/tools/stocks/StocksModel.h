#pragma once

#include "Zorbel/net/RequestGeneration.h"
#include "Zorbel/tools/stocks/ChartAnswer.h"
#include "platform/HttpTransport.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class NotchSettings;

// The latest quote of the tickers in the settings' list, asked of the chart service a few at a time and
// at most once a minute unless forced, and the tickers that yielded none. A list from outside can be
// long: only its first `maxSymbols` are asked, the rest stay stored. Nothing is kept on disk.
class StocksModel final : public QObject {
    Q_OBJECT
public:
    using Quote = StockQuote;

    struct Endpoints {
        QUrl chart;          // asked first
        QUrl chartSecondary; // asked only when the first yields no quote
    };

    static constexpr qint64 throttleMs = 60'000;
    // The tickers one run asks (the first of the list), and how many of them are asked at a time.
    static constexpr qsizetype maxSymbols = 20;
    static constexpr int maxInFlight = 4;
    static constexpr const char* userAgent = "Mozilla/5.0 (Macintosh) Plinvar";

    static HttpLimits defaultLimits() { return HttpLimits{60'000, 8 * 1024 * 1024, false}; }

    StocksModel(NotchSettings& settings, HttpTransport& http, const Clock& clock, Endpoints endpoints,
                HttpLimits limits = defaultLimits(), QObject* parent = nullptr);
    ~StocksModel() override;

    const QList<Quote>& quotes() const { return m_quotes; }
    const QStringList& failed() const { return m_failed; }
    bool loading() const { return m_loading; }
    // The last run reached no service: every request it sent failed before any host answered (refused,
    // no network, timed out), so its failed symbols are not known to be unknown.
    bool unreachable() const { return m_unreachable; }
    NotchSettings& settings() const { return m_settings; }

    // Starts a run for the first `maxSymbols` tickers unless one runs or one started within the last
    // 60 s; `force` starts one at once, and the run it replaces sends nothing more. With no tickers it
    // does nothing.
    void refresh(bool force);

    // What asking for one symbol gave: its quote, if any, whether a request went out and whether a host
    // answered one at all.
    struct Fetched {
        std::optional<Quote> quote;
        bool asked = false;
        bool answered = false;
    };
    // One quote of one symbol: the primary host, then the secondary one when the first yields none.
    // `done` runs once, on the main thread, unless the model is gone.
    void fetch(const QString& symbol, std::function<void(Fetched)> done);
    // One chart request to one host and the reading of its answer.
    void fetch(const QString& symbol, const QUrl& host, std::function<void(Fetched)> done);

signals:
    void quotesChanged();
    void failedChanged();
    void loadingChanged();
    void unreachableChanged();

private:
    struct Run;
    // Sends the current run's next symbols while fewer than `maxInFlight` are under way.
    void pump();
    void finish(const Run& run);

    NotchSettings& m_settings;
    HttpTransport& m_http;
    const Clock& m_clock;
    Endpoints m_endpoints;
    HttpLimits m_limits;

    QList<Quote> m_quotes;
    QStringList m_failed;
    bool m_loading = false;
    bool m_unreachable = false;
    // Nothing until the first run: the first refresh always asks.
    std::optional<QDateTime> m_lastFetch;
    RequestGeneration m_runs;
    std::shared_ptr<Run> m_run;
    // Symbols under way, of any run: a replaced run's requests still count until they end.
    int m_inFlight = 0;
};
