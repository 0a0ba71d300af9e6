/*
 * Turns the ticker list into quotes, with a limited number of symbols under way at once. A refresh
 * creates a Run, pump hands its tickers to fetch, and each callback files a quote or a failure in
 * that Run. The callback that completes the count lets finish publish the results together.
 * Callbacks hold the Run by shared pointer, while m_run marks the one that may still send.
 */
#include "Zorbel/tools/stocks/StocksModel.h"

#include "Zorbel/Logging.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"
#include "Zorbel/net/RequestThrottle.h"
#include "platform/Clock.h"

// What one run has gathered while its requests finish, in the order they finish.
struct StocksModel::Run {
    RequestGeneration::Ticket ticket = 0;
    QStringList tickers;
    qsizetype next = 0; // the next ticker to send
    QList<Quote> received;
    QStringList failed;
    bool answered = false; // some host answered some request
    bool sent = false;     // some request went out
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
    // The hub asks every second; a run that outlasts the minute must not have a second one beside it.
    if (!force && m_loading)
        return;
    const QDateTime now = m_clock.now();
    if (!force && !requestDue(m_lastFetch, now, throttleMs))
        return;
    // Stamped before anything is sent, so a run that fails is throttled just like one that
    // succeeds.
    m_lastFetch = now;
    observe::assign(this, m_loading, true, &StocksModel::loadingChanged);

    auto run = std::make_shared<Run>();
    run->ticket = m_runs.next();
    run->tickers = tickers.first(std::min(tickers.size(), maxSymbols));
    // Replacing m_run is what stops an older run from sending, since pump reads it anew on each
    // pass. Callbacks of the older run still write to their own Run.
    m_run = run;
    pump();
}

void StocksModel::pump() {
    // m_run is tested on each pass because fetch can call back before it returns, as it does for
    // an invalid URL, and that callback may finish the run and reset m_run.
    while (m_run && m_inFlight < maxInFlight && m_run->next < m_run->tickers.size()) {
        std::shared_ptr<Run> run = m_run;
        const QString ticker = run->tickers[run->next++];
        ++m_inFlight;
        fetch(ticker, [this, run, ticker](Fetched fetched) {
            // The slot is freed whichever run the ticker belonged to, so the pump below can use it
            // for the current run.
            --m_inFlight;
            run->sent = run->sent || fetched.asked;
            run->answered = run->answered || fetched.answered;
            if (fetched.quote)
                run->received.append(std::move(*fetched.quote));
            else
                run->failed.append(ticker);
            // A ticker lands in exactly one of the two lists, so 17 quotes and 3 failures complete
            // a run of 20. A replaced run with unsent tickers never gets there.
            if (run->received.size() + run->failed.size() == run->tickers.size())
                finish(*run);
            pump();
        });
    }
}

void StocksModel::finish(const Run& run) {
    // Only the latest run applies, so older results never replace newer ones.
    if (!m_runs.isLatest(run.ticket))
        return;
    // The callback's own pointer keeps run alive past this reset, so it can still be read below.
    m_run.reset();
    observe::assign(this, m_quotes, assembleQuotes(run.tickers, run.received), &StocksModel::quotesChanged);
    observe::assign(this, m_failed, run.failed, &StocksModel::failedChanged);
    // A run whose tickers all gave invalid URLs sent nothing, so it does not count as unreachable.
    observe::assign(this, m_unreachable, run.sent && !run.answered, &StocksModel::unreachableChanged);
    // Loading falls last, so whoever reacts to it finds the new quotes and failures in place.
    observe::assign(this, m_loading, false, &StocksModel::loadingChanged);
}

void StocksModel::fetch(const QString& symbol, std::function<void(Fetched)> done) {
    fetch(symbol, m_endpoints.chart, [this, symbol, done = std::move(done)](Fetched first) mutable {
        if (first.quote) {
            done(std::move(first));
            return;
        }
        fetch(symbol, m_endpoints.chartSecondary, [first, done = std::move(done)](Fetched second) {
            // The flags cover both hosts: if the first answered without a usable quote and the
            // second got no answer, the symbol still counts as answered.
            second.asked = second.asked || first.asked;
            second.answered = second.answered || first.answered;
            done(std::move(second));
        });
    });
}

void StocksModel::fetch(const QString& symbol, const QUrl& host, std::function<void(Fetched)> done) {
    const QUrl url = chartUrl(host, symbol);
    if (!url.isValid()) {
        done(Fetched{});
        return;
    }
    m_http.get(url, m_limits, this,
               [symbol, done = std::move(done)](const HttpResponse& response) {
                   // The status is not looked at: whatever body arrives is read.
                   if (!response.error.isEmpty()) {
                       qCDebug(lcStocks) << "chart request for" << symbol << "failed:" << response.error;
                       done(Fetched{std::nullopt, true, response.answered()});
                       return;
                   }
                   done(Fetched{parseChart(response.body, symbol), true, true});
               },
               {{QByteArrayLiteral("User-Agent"), QByteArray(userAgent)}});
}
