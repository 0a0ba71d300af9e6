#pragma once

#include "platform/ClipboardHistoryStore.h"

// The history in memory, with a count of saves and whether unreadable bytes were set aside.
class FakeClipboardHistoryStore final : public ClipboardHistoryStore {
public:
    std::optional<QByteArray> load() override { return bytes; }
    void save(const QByteArray& value) override {
        if (unreadableKept && !setAside)
            setAside = bytes;
        bytes = value;
        ++saves;
    }
    void keepUnreadable() override { unreadableKept = true; }

    std::optional<QByteArray> bytes;
    std::optional<QByteArray> setAside; // what the first save after keepUnreadable() moved away
    int saves = 0;
    bool unreadableKept = false;
};
