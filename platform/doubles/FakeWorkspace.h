/*
 * Records each opened URL and each reveal request in call order, opening nothing itself.
 */
#pragma once

#include "platform/Workspace.h"

class FakeWorkspace final : public Workspace {
public:
    void open(const QUrl& url) override { m_opened.append(url); }
    void reveal(const QList<QUrl>& urls) override { m_revealed.append(urls); }

    QList<QUrl> m_opened;
    QList<QList<QUrl>> m_revealed;
};
