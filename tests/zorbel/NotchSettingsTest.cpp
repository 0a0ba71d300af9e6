/*
 * Runs NotchSettings over a fake store seeded with JSON, then compares the typed getters with the
 * stored values, the log of written keys and the change signals. Seeds include absent, wrongly
 * typed and unknown values, so the tests fix the defaults as well as how damaged data is read.
 * Tests that check a setter's writes clear the log first, because notch.knownTools is written
 * without any setter being called. The last test walks the class's Qt properties with a helper
 * that makes a differing value for each type.
 */
#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeDefaultsStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QJsonArray strings(std::initializer_list<const char*> values) {
    QJsonArray array;
    for (const char* value : values)
        array.append(QString::fromLatin1(value));
    return array;
}

QJsonArray allToolNames() {
    QJsonArray array;
    for (NotchTool tool : allCases<NotchTool>())
        array.append(rawValue(tool));
    return array;
}

QList<NotchTool> allTools() {
    return {allCases<NotchTool>().begin(), allCases<NotchTool>().end()};
}

struct Fixture {
    explicit Fixture(QJsonObject initial = {})
        : store(std::move(initial)), settings(store, [] { return false; }) {}
    // The store must stay declared before settings: members are built in declaration order and
    // destroyed in reverse, so it outlives the settings that use it.
    FakeDefaultsStore store;
    NotchSettings settings;
};

} // namespace

TEST(NotchSettings, FreshStoreHasDefaultsAndWritesOnlyKnownTools) {
    Fixture f;
    const NotchSettings& s = f.settings;
    EXPECT_EQ(s.openMode(), NotchOpenMode::hover);
    EXPECT_DOUBLE_EQ(s.hoverDelay(), 0.12);
    EXPECT_EQ(s.tools(), allTools());
    EXPECT_FALSE(s.allDisplays());
    EXPECT_TRUE(s.showWithoutNotch());
    EXPECT_TRUE(s.shortcutEnabled());
    EXPECT_TRUE(s.liveActivities());
    EXPECT_TRUE(s.clipboardHistory());
    EXPECT_TRUE(s.announceScreenshots());
    EXPECT_FALSE(s.readCodexUsage());
    EXPECT_FALSE(s.readClaudeUsage());
    EXPECT_EQ(s.claudeBlockBudget(), 0);
    EXPECT_EQ(s.weatherLatitude(), std::nullopt);
    EXPECT_FALSE(s.useFahrenheit());
    EXPECT_EQ(s.tickers(), (QStringList{"AAPL", "NVDA", "MSFT", "^GSPC"}));
    EXPECT_DOUBLE_EQ(s.prompterSpeed(), 28);
    EXPECT_DOUBLE_EQ(s.prompterFontSize(), 22);
    EXPECT_EQ(s.homeOrder().size(), 12);
    EXPECT_EQ(f.store.writes, QStringList{"notch.knownTools"});
    EXPECT_EQ(f.store.values.value("notch.knownTools").toArray(), allToolNames());
}

// notch.tools holds the tools that are on, notch.knownTools those that existed when it was last
// written. A tool missing from both is new and gets switched on; one missing only from the first
// was switched off and stays off.
TEST(NotchSettings, KnownToolsMigration) {
    struct Case {
        const char* name;
        QJsonObject stored;
        QList<NotchTool> tools;
        std::optional<QJsonArray> toolsKeyAfter; // none: the key stays as stored (or absent)
    };
    QList<NotchTool> withoutCaptures = allTools();
    withoutCaptures.removeAll(NotchTool::captures);
    QJsonArray storedWithoutCaptures;
    for (NotchTool tool : withoutCaptures)
        storedWithoutCaptures.append(rawValue(tool));
    QJsonArray storedWithoutWeather;
    for (NotchTool tool : allTools())
        if (tool != NotchTool::weather)
            storedWithoutWeather.append(rawValue(tool));
    QList<NotchTool> withoutWeather = allTools();
    withoutWeather.removeAll(NotchTool::weather);

    // The stored note, home, bogus, note reads as home, note, because the result follows the order
    // of allCases. The list lacking captures has no known list beside it, so captures counts as
    // new and the completed list is stored. With a known list, the missing weather counts as a
    // choice. One number, the 3 after home, voids the whole list, so all tools are on while the
    // stored value stays as it was.
    const Case cases[] = {
        {"repeats and foreign names are dropped, the stored key is left",
         {{"notch.tools", strings({"note", "home", "bogus", "note"})}, {"notch.knownTools", allToolNames()}},
         {NotchTool::home, NotchTool::note},
         std::nullopt},
        {"a list from before Screenshots existed gains it once",
         {{"notch.tools", storedWithoutCaptures}},
         allTools(),
         allToolNames()},
        {"a tool switched off stays off",
         {{"notch.tools", storedWithoutWeather}, {"notch.knownTools", allToolNames()}},
         withoutWeather,
         std::nullopt},
        {"an empty list stays empty",
         {{"notch.tools", QJsonArray{}}, {"notch.knownTools", allToolNames()}},
         {},
         std::nullopt},
        {"an unreadable list counts as absent",
         {{"notch.tools", QJsonArray{QStringLiteral("home"), 3}}},
         allTools(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        Fixture f(c.stored);
        EXPECT_EQ(f.settings.tools(), c.tools) << c.name;
        // With no rewrite expected, the seed is the expectation: a list cleaned up for reading
        // must still be stored with its repeats and unknown names.
        const QJsonValue expectedKey =
            c.toolsKeyAfter ? QJsonValue(*c.toolsKeyAfter) : c.stored.value("notch.tools");
        EXPECT_EQ(f.store.values.value("notch.tools"), expectedKey) << c.name;
        EXPECT_EQ(f.store.values.value("notch.knownTools").toArray(), allToolNames()) << c.name;

        // The next start finds nothing new and changes nothing.
        FakeDefaultsStore again(f.store.values);
        NotchSettings second(again, [] { return false; });
        EXPECT_EQ(second.tools(), c.tools) << c.name;
        // The known list is written even when unchanged; a needless rewrite of notch.tools would
        // show up as a second entry.
        EXPECT_EQ(again.writes, QStringList{"notch.knownTools"}) << c.name;
    }
}

TEST(NotchSettings, WrongKindsReadAsDefaults) {
    // Nothing is converted between kinds: "0.5" is not parsed, 1 is not true, 1.5 is not cut to an
    // integer, and "Click" fails because names are case-sensitive. One entry of the wrong kind
    // rejects its whole container: the 7 discards AAPL too, and the 3 for weather brings back the
    // full default layout.
    Fixture f({{"notch.openMode", "Click"},
               {"notch.hoverDelay", "0.5"},
               {"notch.allDisplays", 1},
               {"notch.tickers", QJsonArray{QStringLiteral("AAPL"), 7}},
               {"notch.note", 12},
               {"notch.claudeBlockBudget", 1.5},
               {"notch.weatherLatitude", "51.5"},
               {"notch.homeColumns", QJsonObject{{"weather", 3}}},
               {"notch.shelfPaths", QJsonObject{}}});
    const NotchSettings& s = f.settings;
    EXPECT_EQ(s.openMode(), NotchOpenMode::hover);
    EXPECT_DOUBLE_EQ(s.hoverDelay(), 0.12);
    EXPECT_FALSE(s.allDisplays());
    EXPECT_EQ(s.tickers(), NotchSettings::defaultTickers());
    EXPECT_EQ(s.note(), QString());
    EXPECT_EQ(s.claudeBlockBudget(), 0);
    EXPECT_EQ(s.weatherLatitude(), std::nullopt);
    EXPECT_EQ(s.homeColumns(), NotchSettings::defaultHomeColumnsRaw());
    EXPECT_TRUE(s.shelfPaths().isEmpty());

    // Empty containers of the right kind are values, not gaps: they give no tickers and hide every
    // widget instead of bringing back the defaults.
    Fixture numberMode(
        {{"notch.openMode", 1}, {"notch.tickers", QJsonArray{}}, {"notch.homeColumns", QJsonObject{}}});
    EXPECT_EQ(numberMode.settings.openMode(), NotchOpenMode::hover);
    EXPECT_TRUE(numberMode.settings.tickers().isEmpty());
    for (HomeWidget widget : allCases<HomeWidget>())
        EXPECT_EQ(numberMode.settings.column(widget), HomeColumn::hidden);

    Fixture readable({{"notch.openMode", "click"},
                      {"notch.claudeBlockBudget", 5000000},
                      {"notch.useFahrenheit", true},
                      {"notch.hoverDelay", 1}});
    EXPECT_EQ(readable.settings.openMode(), NotchOpenMode::click);
    EXPECT_EQ(readable.settings.claudeBlockBudget(), 5000000);
    EXPECT_TRUE(readable.settings.useFahrenheit());
    EXPECT_DOUBLE_EQ(readable.settings.hoverDelay(), 1.0);
}

TEST(NotchSettings, FahrenheitDefaultAsksTheLocale) {
    FakeDefaultsStore store;
    // The callback supplies only the default. Its answer is not stored, so the key stays absent.
    NotchSettings us(store, [] { return true; });
    EXPECT_TRUE(us.useFahrenheit());
    EXPECT_FALSE(store.values.contains("notch.useFahrenheit"));
}

TEST(NotchSettings, AssignmentAlwaysWritesButNotifiesOnlyOnChange) {
    Fixture f;
    QSignalSpy spy(&f.settings, &NotchSettings::allDisplaysChanged);
    f.store.writes.clear();
    // The value is already false, which separates the two effects: the key is still written, but
    // no signal fires.
    f.settings.setAllDisplays(false);
    EXPECT_EQ(f.store.writes, QStringList{"notch.allDisplays"});
    EXPECT_EQ(spy.count(), 0);
    f.settings.setAllDisplays(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(f.store.values.value("notch.allDisplays"), QJsonValue(true));

    // Clearing an optional setting removes its key instead of storing a null.
    f.settings.setWeatherLatitude(48.1);
    EXPECT_EQ(f.store.values.value("notch.weatherLatitude").toDouble(), 48.1);
    f.settings.setWeatherLatitude(std::nullopt);
    EXPECT_FALSE(f.store.values.contains("notch.weatherLatitude"));

    f.settings.setOpenMode(NotchOpenMode::click);
    EXPECT_EQ(f.store.values.value("notch.openMode"), QJsonValue("click"));
    f.settings.setClaudeBlockBudget(7);
    EXPECT_TRUE(f.store.integerValue("notch.claudeBlockBudget") == 7);
}

TEST(NotchSettings, EnablingAndDisablingTools) {
    Fixture f({{"notch.tools", strings({"home", "note"})}, {"notch.knownTools", allToolNames()}});
    QSignalSpy spy(&f.settings, &NotchSettings::toolsChanged);
    // The new tool takes its place between home and note, in tool order, and is not appended.
    f.settings.setEnabled(NotchTool::weather, true);
    EXPECT_EQ(f.settings.tools(), (QList<NotchTool>{NotchTool::home, NotchTool::weather, NotchTool::note}));
    EXPECT_EQ(f.store.values.value("notch.tools").toArray(), strings({"home", "weather", "note"}));
    EXPECT_EQ(spy.count(), 1);

    f.store.writes.clear();
    f.settings.setEnabled(NotchTool::weather, true);
    EXPECT_TRUE(f.store.writes.isEmpty());
    EXPECT_EQ(spy.count(), 1);

    f.settings.setEnabled(NotchTool::stocks, false); // not on: rewritten unchanged, still notifies
    EXPECT_EQ(f.store.writes, QStringList{"notch.tools"});
    EXPECT_EQ(spy.count(), 2);

    // Switching off the last tool leaves an empty list; it must not fall back to the defaults.
    f.settings.setEnabled(NotchTool::home, false);
    f.settings.setEnabled(NotchTool::weather, false);
    f.settings.setEnabled(NotchTool::note, false);
    EXPECT_TRUE(f.settings.tools().isEmpty());
    EXPECT_EQ(f.store.values.value("notch.tools").toArray(), QJsonArray{});
    EXPECT_FALSE(f.settings.isEnabled(NotchTool::note));
}

TEST(NotchSettings, ColumnsAndDefaultLayout) {
    Fixture f;
    const NotchSettings& s = f.settings;
    EXPECT_EQ(s.widgets(HomeColumn::left),
              (QList<HomeWidget>{HomeWidget::greeting, HomeWidget::weather, HomeWidget::aiUsage}));
    EXPECT_EQ(s.widgets(HomeColumn::center), QList<HomeWidget>{HomeWidget::nowPlaying});
    EXPECT_EQ(s.widgets(HomeColumn::right), (QList<HomeWidget>{HomeWidget::events, HomeWidget::reminders}));
    EXPECT_EQ(s.widgets(HomeColumn::hidden),
              (QList<HomeWidget>{HomeWidget::timer, HomeWidget::stocks, HomeWidget::system,
                                 HomeWidget::clipboard, HomeWidget::captures, HomeWidget::note}));

    QSignalSpy spy(&f.settings, &NotchSettings::homeColumnsChanged);
    f.settings.setColumn(HomeColumn::hidden, HomeWidget::weather);
    EXPECT_EQ(f.store.values.value("notch.homeColumns").toObject().value("weather"), QJsonValue("hidden"));
    f.settings.setColumn(HomeColumn::hidden, HomeWidget::weather);
    EXPECT_EQ(spy.count(), 2); // in-place edits always notify

    // greeting has no entry and events has the unrecognised "Left", so both are hidden and do not
    // return to their default columns. An unknown string costs only its own widget, whereas a
    // non-string value voids the whole map.
    Fixture foreign(
        {{"notch.homeColumns", QJsonObject{{"weather", "right"}, {"bogus", "left"}, {"events", "Left"}}}});
    EXPECT_EQ(foreign.settings.column(HomeWidget::weather), HomeColumn::right);
    EXPECT_EQ(foreign.settings.column(HomeWidget::greeting), HomeColumn::hidden);
    EXPECT_EQ(foreign.settings.column(HomeWidget::events), HomeColumn::hidden);
    // An edit has to keep entries it does not recognise; rebuilding the map from known widgets
    // alone would lose bogus.
    foreign.settings.setColumn(HomeColumn::left, HomeWidget::note);
    EXPECT_EQ(foreign.store.values.value("notch.homeColumns").toObject().value("bogus"), QJsonValue("left"));
}

TEST(NotchSettings, HomeOrderCompletionAndMoves) {
    // Recognised names keep their stored order at the front, and the ten widgets not named follow
    // in default order: 2 + 10 = 12.
    Fixture partial({{"notch.homeOrder", strings({"note", "bogus", "weather"})}});
    EXPECT_EQ(partial.settings.homeOrder(),
              (QList<HomeWidget>{HomeWidget::note, HomeWidget::weather, HomeWidget::greeting,
                                 HomeWidget::nowPlaying, HomeWidget::events, HomeWidget::reminders,
                                 HomeWidget::aiUsage, HomeWidget::timer, HomeWidget::stocks,
                                 HomeWidget::system, HomeWidget::clipboard, HomeWidget::captures}));
    EXPECT_FALSE(partial.store.writes.contains("notch.homeOrder"));

    // A widget named twice keeps its first place, so it stands once on Home and in the settings.
    Fixture repeated({{"notch.homeOrder", strings({"note", "note", "weather", "bogus"})}});
    EXPECT_EQ(repeated.settings.homeOrder(), partial.settings.homeOrder());
    EXPECT_EQ(repeated.settings.homeOrder().count(HomeWidget::note), 1);
    EXPECT_FALSE(repeated.store.writes.contains("notch.homeOrder")) << "nothing is written back";
    // Offsets count in the cleaned list, where note is at 0 and weather at 1, so -1 puts weather
    // first. Counted in the stored list, weather would go from 2 to 1 and stay behind note.
    repeated.settings.move(HomeWidget::weather, -1);
    EXPECT_EQ(repeated.settings.homeOrder().mid(0, 2),
              (QList<HomeWidget>{HomeWidget::weather, HomeWidget::note}));

    struct Case {
        HomeWidget widget;
        qint64 offset;
        std::optional<QList<HomeWidget>> firstFour; // none: nothing moves and nothing is written
    };
    // A move swaps two widgets and leaves those between in place. The default order starts
    // greeting, weather, nowPlaying, events and ends with note at index 11. So greeting +2 trades
    // places with nowPlaying, while weather stays at 1. Targets past an end are clamped: the
    // smallest offset takes weather to 0, the largest takes greeting to 11 and brings note to the
    // front. If the clamped target is the widget's own place, nothing happens.
    const Case cases[] = {
        {HomeWidget::greeting, -1, std::nullopt},
        {HomeWidget::greeting, 2,
         QList<HomeWidget>{HomeWidget::nowPlaying, HomeWidget::weather, HomeWidget::greeting,
                           HomeWidget::events}},
        {HomeWidget::note, 1, std::nullopt},
        {HomeWidget::note, std::numeric_limits<qint64>::max(), std::nullopt},
        {HomeWidget::weather, std::numeric_limits<qint64>::min(),
         QList<HomeWidget>{HomeWidget::weather, HomeWidget::greeting, HomeWidget::nowPlaying,
                           HomeWidget::events}},
        {HomeWidget::greeting, std::numeric_limits<qint64>::max(),
         QList<HomeWidget>{HomeWidget::note, HomeWidget::weather, HomeWidget::nowPlaying,
                           HomeWidget::events}},
    };
    for (const Case& c : cases) {
        Fixture f;
        QSignalSpy spy(&f.settings, &NotchSettings::homeOrderChanged);
        f.store.writes.clear();
        // For note, 11 plus the largest qint64 does not fit in a qint64, so the offset has to be
        // bounded without relying on that sum.
        f.settings.move(c.widget, c.offset);
        if (!c.firstFour) {
            EXPECT_TRUE(f.store.writes.isEmpty()) << rawValue(c.widget).toStdString() << c.offset;
            EXPECT_EQ(spy.count(), 0);
            continue;
        }
        EXPECT_EQ(f.settings.homeOrder().mid(0, 4), *c.firstFour)
            << rawValue(c.widget).toStdString() << c.offset;
        EXPECT_EQ(f.settings.homeOrder().size(), 12);
        EXPECT_EQ(f.store.writes, QStringList{"notch.homeOrder"});
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST(NotchSettings, ResetHomeWritesBothKeysAndNotifiesOnlyChanges) {
    Fixture f;
    QSignalSpy order(&f.settings, &NotchSettings::homeOrderChanged);
    QSignalSpy columns(&f.settings, &NotchSettings::homeColumnsChanged);
    f.store.writes.clear();
    f.settings.resetHome();
    EXPECT_EQ(f.store.writes, (QStringList{"notch.homeOrder", "notch.homeColumns"}));
    EXPECT_EQ(order.count(), 0);
    EXPECT_EQ(columns.count(), 0);

    // This swap with weather fires once and the reset that undoes it fires again, giving 2; the
    // columns never changed, so their count stays 0.
    f.settings.move(HomeWidget::greeting, 1);
    f.settings.resetHome();
    EXPECT_EQ(order.count(), 2);
    EXPECT_EQ(columns.count(), 0);
    EXPECT_EQ(f.settings.homeOrder().first(), HomeWidget::greeting);
}

namespace {

// A value of the property's type that differs from `current`, for every type a setting can have.
QVariant changedValue(const QVariant& current) {
    // Types are compared exactly because QVariant converts freely, for example from bool to a
    // number, so a test for convertibility could pick the wrong branch.
    const QMetaType type = current.metaType();
    if (type == QMetaType::fromType<bool>())
        return !current.toBool();
    if (type == QMetaType::fromType<double>())
        return current.toDouble() + 1.5;
    if (type == QMetaType::fromType<qint64>())
        return QVariant::fromValue(current.value<qint64>() + 7);
    if (type == QMetaType::fromType<QString>())
        return current.toString() + QStringLiteral("changed");
    if (type == QMetaType::fromType<QStringList>())
        return current.toStringList() << QStringLiteral("changed");
    if (type == QMetaType::fromType<NotchOpenMode>())
        return QVariant::fromValue(current.value<NotchOpenMode>() == NotchOpenMode::hover
                                       ? NotchOpenMode::click
                                       : NotchOpenMode::hover);
    // An unset value counts as 0, so nullopt becomes 12.5, which still differs from unset.
    if (type == QMetaType::fromType<std::optional<double>>())
        return QVariant::fromValue(
            std::optional<double>(current.value<std::optional<double>>().value_or(0) + 12.5));
    // Needs a non-empty list. Removing a tool, unlike reordering, leaves the rest in tool order,
    // which is the order a reload gives.
    if (type == QMetaType::fromType<QList<NotchTool>>()) {
        QList<NotchTool> tools = current.value<QList<NotchTool>>();
        tools.removeFirst();
        return QVariant::fromValue(tools);
    }
    // Reversing keeps each widget once, so a reload has nothing to drop or complete.
    if (type == QMetaType::fromType<QList<HomeWidget>>()) {
        QList<HomeWidget> order = current.value<QList<HomeWidget>>();
        std::reverse(order.begin(), order.end());
        return QVariant::fromValue(order);
    }
    // The key names no widget, yet survives a reload because unknown entries are kept.
    if (type == QMetaType::fromType<StringMap>()) {
        StringMap map = current.value<StringMap>();
        map.insert(QStringLiteral("changed"), rawValue(HomeColumn::left));
        return QVariant::fromValue(map);
    }
    // An invalid variant means the type has no branch; the property test stops on it, so a setting
    // of a new type needs a branch here.
    return {};
}

TEST(NotchSettings, EveryPropertyPersistsUnderItsNameAndNotifiesOnlyOnARealChange) {
    FakeDefaultsStore store;
    NotchSettings settings(store, [] { return false; });
    const QMetaObject& meta = NotchSettings::staticMetaObject;
    // propertyOffset skips the properties inherited from QObject, and the lower bound keeps the
    // loop from passing after visiting few or none.
    ASSERT_GT(meta.propertyCount() - meta.propertyOffset(), 20);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const std::string name = property.name();
        SCOPED_TRACE(name);
        ASSERT_TRUE(property.isWritable() && property.hasNotifySignal());
        const QVariant before = property.read(&settings);
        const QVariant after = changedValue(before);
        ASSERT_TRUE(after.isValid()) << "no changed value for type " << before.metaType().name();
        ASSERT_NE(after, before);

        QSignalSpy notified(&settings, property.notifySignal());
        // All rounds share one store, so entries from earlier rounds must go before this one's
        // keys are compared.
        store.writes.clear();
        ASSERT_TRUE(property.write(&settings, after));
        EXPECT_EQ(notified.count(), 1);
        // The key follows the property name: allDisplays is stored under notch.allDisplays.
        // Renaming only one of them fails here; renaming both leaves values saved under the old
        // key unread.
        const QString key = QStringLiteral("notch.") + QLatin1String(property.name());
        EXPECT_EQ(store.writes, QStringList{key});
        EXPECT_EQ(property.read(&settings), after);
        // The same value again is written again, and heard of by nobody.
        ASSERT_TRUE(property.write(&settings, after));
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(store.writes, (QStringList{key, key}));

        // A second instance proves the value reached the store and is not just held in memory. For
        // tools it also depends on the known list, without which the removed tool would count as
        // new and return.
        NotchSettings fresh(store, [] { return false; });
        EXPECT_EQ(property.read(&fresh), after);
    }
}

} // namespace
