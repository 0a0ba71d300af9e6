#include "platform/linux/modules/location/GeoClueLocationProvider.h"

#include <QTest>
#include <gtest/gtest.h>

// Where GeoClue cannot be reached (no system bus, or no GeoClue on it, as on build machines) a request
// fails, from the event loop rather than inside the call, and a dropped request reports nothing.
TEST(GeoClueLocationProvider, WithoutTheServiceARequestFailsSoonAndOnlyOnce) {
    if (GeoClueLocationProvider::serviceReachable())
        GTEST_SKIP() << "GeoClue runs here; its answer would depend on this desktop's agent";
    GeoClueLocationProvider provider;
    int failures = 0;
    int fixes = 0;
    auto request = provider.request([&](const QList<LocationFix>&) { ++fixes; }, [&] { ++failures; });
    EXPECT_EQ(failures, 0) << "never from inside request()";
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(fixes, 0);

    int late = 0;
    auto dropped = provider.request([&](const QList<LocationFix>&) { ++late; }, [&] { ++late; });
    dropped.reset();
    QTest::qWait(100);
    EXPECT_EQ(late, 0);
}
