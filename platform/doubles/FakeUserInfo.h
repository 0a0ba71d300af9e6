#pragma once

#include "platform/UserInfo.h"

// Test double: the full name the test sets.
class FakeUserInfo final : public UserInfo {
public:
    explicit FakeUserInfo(QString name = {}) : m_name(std::move(name)) {}

    QString fullName() const override { return m_name; }

    QString m_name;
};
