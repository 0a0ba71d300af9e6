#pragma once

#include "platform/MediaPlayerBus.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <deque>

// Scripted players on a pretend bus. Each answer is what the players hold when it is asked, as a
// player's reply is; it waits until the test releases it (in the order asked), unless `answerAtOnce`
// is set; every request is recorded as "ListNames",
// "GetAll <name>" or "<Method> <name>".
class FakeMediaPlayerBus final : public MediaPlayerBus {
public:
    // The players' answers by bus name; every key is listed as a name with an owner.
    QMap<QString, Properties> players;
    // Further names with an owner that are not players.
    QStringList otherNames;
    // A bus that could not be asked: listing gives none, every call fails.
    bool broken = false;
    bool answerAtOnce = false;
    QStringList requests;

    void listNames(QObject* context, std::function<void(std::optional<QStringList>)> done) override {
        requests << QStringLiteral("ListNames");
        std::optional<QStringList> names;
        if (!broken)
            names = QStringList(otherNames) << players.keys();
        answer(context, [names, done = std::move(done)] { done(names); });
    }

    void properties(const QString& name, QObject* context, std::function<void(Properties)> done) override {
        requests << QStringLiteral("GetAll ") + name;
        const Properties reply = broken ? Properties{} : players.value(name, Properties{});
        answer(context, [reply, done = std::move(done)] { done(reply); });
    }

    void call(const QString& name, const QString& method, QObject* context,
              std::function<void(bool)> done) override {
        requests << method + QLatin1Char(' ') + name;
        const bool ok = !broken && players.contains(name);
        answer(context, [ok, done = std::move(done)] { done(ok); });
    }

    int pending() const { return static_cast<int>(m_waiting.size()); }
    // Delivers the oldest waiting answer; false when none waits.
    bool release() {
        if (m_waiting.empty())
            return false;
        auto next = std::move(m_waiting.front());
        m_waiting.pop_front();
        next();
        return true;
    }
    // Delivers answers until none waits, also those asked for meanwhile.
    int releaseAll() {
        int count = 0;
        while (release())
            ++count;
        return count;
    }
    // Forgets the waiting answers, as a player that never replies would.
    void dropPending() { m_waiting.clear(); }

    static Properties player(QVariantMap values) { return {Properties::Status::ok, std::move(values)}; }

private:
    void answer(QObject* context, std::function<void()> reply) {
        QPointer<QObject> guard(context);
        auto guarded = [guard, reply = std::move(reply)] {
            if (guard)
                reply();
        };
        if (answerAtOnce)
            guarded();
        else
            m_waiting.push_back(std::move(guarded));
    }

    std::deque<std::function<void()>> m_waiting;
};
