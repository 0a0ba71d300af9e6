#pragma once

#include "platform/FolderProbe.h"

#include <QList>
#include <QPointer>

// Holds each probe until the test answers it, so overlapping probes can be seen.
class FakeFolderProbe final : public FolderProbe {
public:
    struct Pending {
        QString path;
        QPointer<QObject> context;
        std::function<void(FolderAccess)> done;
    };

    void probe(const QString& path, QObject* context, std::function<void(FolderAccess)> done) override {
        m_pending.append({path, context, std::move(done)});
    }

    // Answers the oldest probe; false when none waits.
    bool answer(FolderAccess access) {
        if (m_pending.isEmpty())
            return false;
        Pending next = m_pending.takeFirst();
        if (next.context)
            next.done(access);
        return true;
    }

    QList<Pending> m_pending;
};
