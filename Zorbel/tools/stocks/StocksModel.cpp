#include "Zorbel/tools/stocks/StocksModel.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"
#include "Zorbel/net/RequestThrottle.h"
#include "platform/Clock.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(stocksLog, "plinvar.tool.stocks")

} // namespace

// What one run has gathered while its requests finish, in the order they finish.
struct StocksModel::Run {
    RequestGeneration::Ticket ticket = 0;
    QStringList tickers;
    qsizetype pending = 0;
    QList<Quote> received;
    QStringList failed;
};

StocksModel::StocksModel(NotchSettings& settings, HttpTransport& http, const Clock& clock,
                         Endpoints endpoints, HttpLimits limits, QObject* parent)
    : QObject(parent), m_settings(settings), m_http(http), m_clock(clock), m_endpoints(std::move(endpoints)),
      m_limits(limits) {}

StocksModel::~StocksModel() = default;

void StocksModel::refresh(bool force) {
    const QStringList tickers = m_settings.tickers();
    if (tickers.isEmpty())
        return;
    const QDateTime now = m_clock.now();
    if (!force && !requestDue(m_lastFetch, now, throttleMs))
        return;
    m_lastFetch = now;
    observe::assign(this, m_loading, true, &StocksModel::loadingChanged);

    auto run = std::make_shared<Run>();
    run->ticket = m_runs.next();
    run->tickers = tickers;
    run->pending = tickers.size();
    for (const QString& ticker : tickers) {
        fetch(ticker, [this, run, ticker](std::optional<Quote> quote) {
            if (quote)
                run->received.append(std::move(*quote));
            else
                run->failed.append(ticker);
            if (--run->pending == 0)
                finish(*run);
        });
    }
}

void StocksModel::finish(const Run& run) {
    // Runs may overlap (a forced one beside a slow one); only the latest applies, so older results never
    // replace newer ones.
    if (!m_runs.isLatest(run.ticket))
        return;
    observe::assign(this, m_quotes, assembleQuotes(run.tickers, run.received), &StocksModel::quotesChanged);
    observe::assign(this, m_failed, run.failed, &StocksModel::failedChanged);
    observe::assign(this, m_loading, false, &StocksModel::loadingChanged);
}

void StocksModel::fetch(const QString& symbol, std::function<void(std::optional<Quote>)> done) {
    fetch(symbol, m_endpoints.chart,
          [this, symbol, done = std::move(done)](std::optional<Quote> quote) mutable {
              if (quote) {
                  done(std::move(quote));
                  return;
              }
              fetch(symbol, m_endpoints.chartSecondary, std::move(done));
          });
}

void StocksModel::fetch(const QString& symbol, const QUrl& host,
                        std::function<void(std::optional<Quote>)> done) {
    const QUrl url = chartUrl(host, symbol);
    if (!url.isValid()) {
        done(std::nullopt);
        return;
    }
    m_http.get(url, m_limits, this,
               [symbol, done = std::move(done)](const HttpResponse& response) {
                   // The status is not looked at: whatever body arrives is read.
                   if (!response.error.isEmpty()) {
                       qCDebug(stocksLog) << "chart request for" << symbol << "failed:" << response.error;
                       done(std::nullopt);
                       return;
                   }
                   done(parseChart(response.body, symbol));
               },
               {{QByteArrayLiteral("User-Agent"), QByteArray(userAgent)}});
}
