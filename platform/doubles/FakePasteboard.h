#pragma once

#include "platform/Pasteboard.h"

// Test double: holds one content; every write, and every `put` by the test, counts as a change.
class FakePasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return m_changes; }
    PasteboardContent read() const override {
        ++m_reads;
        return m_content;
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

    const QList<PasteboardContent>& written() const { return m_written; }
    int reads() const { return m_reads; }

private:
    PasteboardContent m_content;
    QList<PasteboardContent> m_written;
    qint64 m_changes = 0;
    mutable int m_reads = 0;
};
