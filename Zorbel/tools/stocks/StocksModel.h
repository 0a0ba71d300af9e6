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

// The latest quote of every ticker in the settings' list, asked of the chart service for all tickers at
// once and at most once a minute unless forced, and the tickers that yielded none. Nothing is kept on
// disk.
class StocksModel final : public QObject {
    Q_OBJECT
public:
    using Quote = StockQuote;

    struct Endpoints {
        QUrl chart;          // asked first
        QUrl chartSecondary; // asked only when the first yields no quote
    };

    static constexpr qint64 throttleMs = 60'000;
    static constexpr const char* userAgent = "Mozilla/5.0 (Macintosh) Plinvar";

    static HttpLimits defaultLimits() { return HttpLimits{60'000, 8 * 1024 * 1024, false}; }

    StocksModel(NotchSettings& settings, HttpTransport& http, const Clock& clock, Endpoints endpoints,
                HttpLimits limits = defaultLimits(), QObject* parent = nullptr);
    ~StocksModel() override;

    const QList<Quote>& quotes() const { return m_quotes; }
    const QStringList& failed() const { return m_failed; }
    bool loading() const { return m_loading; }
    NotchSettings& settings() const { return m_settings; }

    // Starts a run for the whole ticker list unless one started within the last 60 s; `force` starts one
    // at once. With no tickers it does nothing.
    void refresh(bool force);

    // One quote of one symbol: the primary host, then the secondary one when the first yields none.
    // `done` runs once, on the main thread, unless the model is gone.
    void fetch(const QString& symbol, std::function<void(std::optional<Quote>)> done);
    // One chart request to one host and the reading of its answer.
    void fetch(const QString& symbol, const QUrl& host, std::function<void(std::optional<Quote>)> done);

signals:
    void quotesChanged();
    void failedChanged();
    void loadingChanged();

private:
    struct Run;
    void finish(const Run& run);

    NotchSettings& m_settings;
    HttpTransport& m_http;
    const Clock& m_clock;
    Endpoints m_endpoints;
    HttpLimits m_limits;

    QList<Quote> m_quotes;
    QStringList m_failed;
    bool m_loading = false;
    // Nothing until the first run: the first refresh always asks.
    std::optional<QDateTime> m_lastFetch;
    RequestGeneration m_runs;
};
