/*
 * Runs a real controller with real views and clicks the settings button inside the panel that the
 * click closes. The model must be closed before openSettings is called, and the old content must
 * stay alive, though hidden, until its deferred delete is delivered. The fixture's factory keeps
 * each view in m_views and gives the controller a fake window, so the test reaches the view
 * directly.
 */
#include "Zorbel/NotchController.h"
#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/views/ExpandedContent.h"
#include "Zorbel/views/HeaderButton.h"
#include "Zorbel/views/NotchView.h"
#include "tests/zorbel/EngineFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

namespace {

// The real controller and real views: the header's settings button closes the panel whose content
// holds the button, from inside the button's own click.
class SettingsFromTheHeader : public testing::Test, public engine_test::EngineFixture {
protected:
    NotchController& withViews() {
        controller = std::make_unique<NotchController>(
            settings, NotchBranding::none(),
            platformWith([this](NotchScreenModel& model, NotchServices& hub) -> std::unique_ptr<PanelWindow> {
                m_views.push_back(std::make_unique<NotchView>(model, hub));
                m_views.back()->resize(880, 390);
                return std::make_unique<FakePanelWindow>();
            }));
        return *controller;
    }

    ~SettingsFromTheHeader() override {
        m_views.clear(); // before the models they show
        controller.reset();
    }

    std::vector<std::unique_ptr<NotchView>> m_views;
};

TEST_F(SettingsFromTheHeader, ClosesThePanelThenOpensTheWindowAndRetiresTheContentLater) {
    NotchController& engine = withViews();
    int opened = 0;
    bool closedWhenOpened = false;
    // Records the model's state at the moment of the call; a check made after the click could not
    // tell which came first.
    engine.services().openSettings = [&] {
        ++opened;
        closedWhenOpened = !model().expanded();
    };
    engine.start();
    engine.open();
    ASSERT_EQ(m_views.size(), 1u);
    NotchView& view = *m_views.front();
    view.finishAnimations();
    // A QPointer turns null when its object is destroyed, so the checks below can tell hidden
    // content from deleted content without reading freed memory.
    QPointer<ExpandedContent> content = view.expandedContent();
    ASSERT_FALSE(content.isNull());
    ASSERT_NE(content->settingsButton(), nullptr);

    content->settingsButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(closedWhenOpened) << "the settings window never opens under an open notch";
    EXPECT_FALSE(model().expanded());
    EXPECT_EQ(view.expandedContent(), nullptr);
    EXPECT_FALSE(content.isNull())
        << "the button's handler was still running: its content stays until it returns";
    EXPECT_TRUE(content->isHidden());

    // No event loop runs in this test, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(content.isNull()) << "and goes once the click is over";
    engine.open();
    view.finishAnimations();
    ASSERT_NE(view.expandedContent(), nullptr) << "the next opening builds fresh content";
    EXPECT_NE(view.expandedContent()->settingsButton(), nullptr);
}

} // namespace
