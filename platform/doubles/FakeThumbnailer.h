#pragma once

#include "platform/Thumbnailer.h"

#include <QList>
#include <QPointer>

// Holds each request until the test answers it.
class FakeThumbnailer final : public Thumbnailer {
public:
    struct Pending {
        QString path;
        QSize bounds;
        QPointer<QObject> context;
        std::function<void(Thumbnail)> done;
    };

    void request(const QString& path, QSize bounds, QObject* context,
                 std::function<void(Thumbnail)> done) override {
        m_requested.append(path);
        m_pending.append({path, bounds, context, std::move(done)});
    }

    // Answers the oldest request for `path`; false when none waits.
    bool answer(const QString& path, Thumbnail result) {
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            if (m_pending[i].path != path)
                continue;
            Pending next = m_pending.takeAt(i);
            if (next.context)
                next.done(std::move(result));
            return true;
        }
        return false;
    }

    QStringList m_requested; // every request, in order
    QList<Pending> m_pending;
};
