#pragma once

#include "platform/Pasteboard.h"

#include <QPointer>

// Test double: holds one content; every write, and every `put` by the test, counts as a change.
// Reads answer at once (inside read()), or, after holdAnswers(), only when the test calls answer():
// so a test can let other things happen while a read is in flight, or play an owner that is silent.
class FakePasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return m_changes; }
    void read(QObject* context, std::function<void(std::optional<PasteboardContent>)> done) override {
        ++m_reads;
        if (!m_holding) {
            done(m_content);
            return;
        }
        m_pending.append({QPointer<QObject>(context), std::move(done), m_content});
    }
    void write(const PasteboardContent& content) override {
        m_written.append(content);
        put(content);
    }

    // Another application copies something.
    void put(const PasteboardContent& content) {
        m_content = content;
        ++m_changes;
    }

    void holdAnswers() { m_holding = true; }
    qsizetype pendingReads() const { return m_pending.size(); }
    // Answers the oldest read held: with the content it asked for, or as an owner that never
    // answered (`silent`).
    void answer(bool silent = false) {
        if (m_pending.isEmpty())
            return;
        Pending pending = m_pending.takeFirst();
        if (pending.context)
            pending.done(silent ? std::nullopt : std::optional<PasteboardContent>(pending.content));
    }

    const QList<PasteboardContent>& written() const { return m_written; }
    int reads() const { return m_reads; }

private:
    struct Pending {
        QPointer<QObject> context;
        std::function<void(std::optional<PasteboardContent>)> done;
        PasteboardContent content;
    };
    PasteboardContent m_content;
    QList<PasteboardContent> m_written;
    QList<Pending> m_pending;
    qint64 m_changes = 0;
    int m_reads = 0;
    bool m_holding = false;
};
