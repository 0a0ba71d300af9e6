#pragma once

#include <QByteArray>
#include <optional>

// Where the clipboard history lives between runs: one byte string (the history's JSON array), kept
// beside the settings rather than among them.
class ClipboardHistoryStore {
public:
    virtual ~ClipboardHistoryStore() = default;

    // The stored bytes; nothing when no history was ever written. A history that exists but cannot be
    // read comes back as bytes that do not decode (possibly none), so it is kept aside.
    virtual std::optional<QByteArray> load() = 0;
    // Replaces the stored bytes. Reaches memory at once; the store decides when the disk follows.
    virtual void save(const QByteArray& bytes) = 0;
    // The bytes load() gave could not be understood: keep them for the user somewhere the next save
    // does not overwrite.
    virtual void keepUnreadable() = 0;
};
