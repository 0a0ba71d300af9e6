/*
 * Checks how a full name is taken from a passwd entry, first on fixed strings and then on the
 * entry of the user running the tests.
 */
#include "platform/linux/PasswdUserInfo.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

TEST(PasswdUserInfo, TheNameIsTheGecosFieldUpToItsFirstComma) {
    // Nothing before the first comma gives an empty name; the room is not used instead.
    const std::pair<const char*, const char*> cases[] = {
        {"Jane Doe,,,", "Jane Doe"},
        {"Jane Doe,Room 4,555", "Jane Doe"},
        {"Jane Doe", "Jane Doe"},
        {"", ""},
        {",Room 4", ""},
        {"Zoë Ünal,", "Zoë Ünal"},
    };
    for (const auto& [gecos, name] : cases)
        EXPECT_EQ(PasswdUserInfo::nameFromGecos(QByteArray(gecos)), QString::fromUtf8(name)) << gecos;
}

TEST(PasswdUserInfo, ReadsThisProcessUsersEntry) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(PasswdUserInfo().fullName(), PasswdUserInfo::nameFromGecos(QByteArray(entry->pw_gecos)));
    // A user id that has no entry gives no name rather than a failure.
    EXPECT_EQ(PasswdUserInfo(uid_t(4'000'000'000u)).fullName(), QString());
}

} // namespace
