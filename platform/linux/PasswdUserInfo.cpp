/*
 * Looks a uid up in the password database once, at construction, and keeps the decoded name.
 */
#include "platform/linux/PasswdUserInfo.h"

#include <QByteArray>
#include <pwd.h>
#include <unistd.h>
#include <vector>

PasswdUserInfo::PasswdUserInfo() : PasswdUserInfo(getuid()) {}

PasswdUserInfo::PasswdUserInfo(uid_t uid) {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    // A long entry asks for a larger buffer; give up past 1 MiB.
    while (true) {
        const int error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        break;
    }
    // An unknown uid or a failed lookup leaves found null and the name empty. The field points
    // into buffer, so it is copied here.
    if (found && found->pw_gecos)
        m_name = nameFromGecos(QByteArray(found->pw_gecos));
}

QString PasswdUserInfo::nameFromGecos(const QByteArray& gecos) {
    // "Full Name,12,34" gives "Full Name".
    const qsizetype comma = gecos.indexOf(',');
    return QString::fromUtf8(comma < 0 ? gecos : gecos.left(comma));
}
