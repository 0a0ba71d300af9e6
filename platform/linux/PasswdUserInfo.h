#pragma once

#include "platform/UserInfo.h"

#include <sys/types.h>

// The full name from the password database: the GECOS field of the process's user up to its first
// comma (the rest holds room and telephone numbers).
class PasswdUserInfo final : public UserInfo {
public:
    PasswdUserInfo();
    explicit PasswdUserInfo(uid_t uid);

    QString fullName() const override { return m_name; }

    // The name part of a GECOS field.
    static QString nameFromGecos(const QByteArray& gecos);

private:
    QString m_name;
};
