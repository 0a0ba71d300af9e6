/*
 * Checks the backends that live in separately built modules, first with the modules present and
 * then with none. The first suite looks up each entry by name. The fixture then points the module
 * folder at an empty directory, and each backend must degrade in its own way without crashing.
 */
#include "platform/linux/ModuleBackends.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct EntryCase {
    const char* module;
    const char* entry;
};

class ModuleEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ModuleEntries, AreFoundInTheBuiltModules) {
    // On failure the searched folder is printed, since a wrong folder and a missing entry both end
    // in null.
    EXPECT_NE(ModuleLibrary::entry(GetParam().module, GetParam().entry), nullptr)
        << GetParam().module << " in " << ModuleLibrary::folder().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Linux, ModuleEntries,
                         ::testing::Values(EntryCase{cameraModule, cameraDeviceEntry},
                                           EntryCase{soundModule, soundPlayerEntry},
                                           EntryCase{locationModule, locationProviderEntry}),
                         [](const auto& tested) { return std::string(tested.param.entry); });

// A folder without the modules, as on a system where they were left out.
class MissingModules : public ::testing::Test {
protected:
    // Has to run before a backend is used, because the variable decides where modules are looked
    // for.
    void SetUp() override {
        ASSERT_TRUE(empty.isValid());
        qputenv("PLINVAR_MODULE_DIR", QFile::encodeName(empty.path()));
    }
    void TearDown() override { qunsetenv("PLINVAR_MODULE_DIR"); }

    QTemporaryDir empty;
};

TEST_F(MissingModules, TheCameraIsRestrictedTheSoundSilentAndTheLocationFailsLater) {
    ModuleCameraBackend camera;
    EXPECT_EQ(camera.authorizationStatus(), CameraBackend::authorized) << "unknown until first needed";
    // The first real need for the module; its failure is what turns the status to restricted.
    EXPECT_FALSE(camera.configureDefault());
    EXPECT_EQ(camera.authorizationStatus(), CameraBackend::restricted);
    // Starting and stopping must be harmless although no camera was configured.
    camera.startRunning();
    camera.stopRunning();

    ModuleSoundPlayer sound;
    sound.play(QStringLiteral("Glass"));

    ModuleLocationProvider location;
    // Counted instead of flagged, so that a second failure report would show.
    int failed = 0;
    bool updated = false;
    auto request = location.request([&](QList<LocationFix>) { updated = true; }, [&] { ++failed; });
    EXPECT_EQ(failed, 0) << "never from inside the call";
    ASSERT_TRUE(waitUntil([&] { return failed > 0; }, 2000, "the failure"));
    QCoreApplication::processEvents();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(updated);

    // A dropped request stays silent.
    int lateFailures = 0;
    // The returned request is dropped at once, before the event loop can deliver the failure.
    location.request({}, [&] { ++lateFailures; }).reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(lateFailures, 0);
}

} // namespace
