#pragma once

#include <QtGlobal>

// "The latest request wins": each request takes a ticket when it starts, and its answer is applied only
// while no later request has taken one since. Answers that arrive out of order are dropped, so a late
// answer for an old place or an old ticker list never overwrites a newer one.
class RequestGeneration {
public:
    using Ticket = quint64;

    Ticket next() { return ++m_latest; }
    bool isLatest(Ticket ticket) const { return ticket == m_latest; }
    // Makes every ticket handed out so far stale, without starting a request.
    void invalidate() { ++m_latest; }

private:
    Ticket m_latest = 0;
};
