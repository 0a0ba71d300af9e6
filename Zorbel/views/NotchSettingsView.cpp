/*
 * Builds a scrolling form of settings and keeps it in step with a NotchSettings store. The
 * constructor runs one builder per section, then the sync methods fill in stored values, and only
 * then does the scroll area take the form. From there control runs in a circle: a user's action
 * writes to the store, the store's change signal calls a sync method, and that shows the stored
 * value again. syncOpening and syncHomeRows also redo the Tab order, because they show, hide or
 * move controls.
 */
#include "Zorbel/views/NotchSettingsView.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/WholeNumber.h"
#include "Zorbel/views/Symbols.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

namespace {

// Name of the dynamic property that guardWheel sets and eventFilter reads to tell the guarded
// controls from other watched objects.
constexpr const char* guardedProperty = "plinvarWheelGuarded";

QLabel* sectionHeader(const char* text, QWidget* parent) {
    auto* label = new QLabel(notchText(text), parent);
    // Plain text keeps Qt from guessing that a translated string is rich text and interpreting
    // characters in it as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A grouped section: its header above a framed stack of rows.
QVBoxLayout* addSection(QVBoxLayout* form, const char* header, QWidget* parent) {
    form->addWidget(sectionHeader(header, parent));
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    // The layout belongs to the frame, so a builder that receives it can reach the frame through
    // parentWidget(), as buildHomeScreen does.
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->setSpacing(6);
    form->addWidget(frame);
    return rows;
}

QLabel* footnote(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    // The note scales with the font in use: 10 points become 8.5.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QToolButton* symbolButton(const QString& symbol, const char* label, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true); // flat: no bezel until hovered
    button->setIcon(QIcon(Symbols::pixmap(symbol, 16, parent->palette().color(QPalette::ButtonText),
                                          parent->devicePixelRatioF())));
    button->setAccessibleName(notchText(label));
    // The button has no visible text, so the same translated label serves both the pointer and
    // assistive technology.
    button->setToolTip(notchText(label));
    // A tool button takes focus only by Tab by default. With this a click focuses it too, so the
    // keyboard can carry on from the button just clicked.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

int NotchSettingsView::sliderPosition(double seconds) {
    // NaN is caught first because std::clamp would let it through and std::lround has no defined
    // result for it.
    if (std::isnan(seconds))
        return 0;
    const double clamped = std::clamp(seconds, 0.0, sliderSteps * sliderStep);
    // Rounds to the nearest step: 0.12 / 0.05 = 2.4 gives position 2, which stands for 0.10, while
    // the readout still tells 120 ms. Anything above 0.8 gives 16.
    return int(std::lround(clamped / sliderStep));
}

QString NotchSettingsView::hoverReadout(double seconds) {
    // The same limits as in sliderPosition, but without rounding to a step, so a stored delay
    // between two steps is shown as it is.
    const double clamped = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, sliderSteps * sliderStep);
    const qint64 milliseconds = WholeNumber::truncated(clamped * 1000).value_or(0);
    return fillFormat(notchText("%lld ms"), {QString::number(milliseconds)});
}

// The flag, not the value, tells failure, so a typed 0 is a valid result. Group separators of the
// locale are accepted: in English "1,500" gives 1500.
std::optional<qint64> NotchSettingsView::parseBudget(const QString& text, const QLocale& locale) {
    bool ok = false;
    const qlonglong value = locale.toLongLong(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return qint64(value);
}

// With only one tool in the list that tool gives false and the others true, so the user cannot
// switch off the last one. An empty list gives true for every tool.
bool NotchSettingsView::toolToggleEnabled(NotchTool tool, const QList<NotchTool>& enabled) {
    return !(enabled.size() == 1 && enabled.first() == tool);
}

// The settings are held by reference and captured by pointer in the connections, so they have to
// outlive the view.
NotchSettingsView::NotchSettingsView(NotchSettings& settings, std::function<void()> onChange, QWidget* parent)
    : QScrollArea(parent), m_settings(settings), m_onChange(std::move(onChange)) {
    setObjectName(QStringLiteral("notchSettings"));
    // The form takes the viewport's width, which makes the long notes wrap; the horizontal scroll
    // bar can therefore stay off.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form = new QWidget(this);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(20, 16, 20, 16);
    form->setSpacing(6);

    // The macro only marks the literal for the translation tools and passes it on unchanged;
    // sectionHeader looks up the translation.
    buildOpening(addSection(form, QT_TRANSLATE_NOOP("notchStrings", "Opening"), m_form));
    buildDisplays(addSection(form, QT_TRANSLATE_NOOP("notchStrings", "Displays"), m_form));
    buildPrivacy(addSection(form, QT_TRANSLATE_NOOP("notchStrings", "Privacy"), m_form));
    buildHomeScreen(addSection(form, QT_TRANSLATE_NOOP("notchStrings", "Home screen"), m_form));
    buildUsage(addSection(form, QT_TRANSLATE_NOOP("notchStrings", "AI Usage"), m_form));
    buildTools(addSection(form, QT_TRANSLATE_NOOP("notchStrings", "Tools"), m_form));
    form->addStretch(1);

    // The three settings that make the engine rebuild its panels or register the shortcut again. The
    // store tells only of real changes; nothing is told when the form first shows.
    for (auto signal : {&NotchSettings::allDisplaysChanged, &NotchSettings::showWithoutNotchChanged,
                        &NotchSettings::shortcutEnabledChanged})
        connect(&m_settings, signal, this, [this] {
            // A change made while the form is hidden is not reported, and an empty callback is
            // allowed: calling an empty std::function would throw.
            if (isVisible() && m_onChange)
                m_onChange();
        });
    // The first fill waits for all the builders, since syncOpening and syncHomeRows end in
    // chainTabs, which walks the controls of every section. The switches made by addToggle are
    // absent here because each reads its property when it is made.
    syncOpening();
    syncHomeRows();
    syncHomeColumns();
    syncTools();
    syncBudget();
    // Given to the scroll area once complete, so it takes the size of every row.
    setWidget(m_form);
}

void NotchSettingsView::buildOpening(QVBoxLayout* section) {
    {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(notchText("Open the notch"), m_form);
        m_openMode = new QComboBox(m_form);
        m_openMode->setObjectName(QStringLiteral("openMode"));
        // Items stand in the order of allCases, and the handler below maps an index back through
        // the same list. syncOpening selects index 1 for click and 0 otherwise, so click has to be
        // the second case.
        for (NotchOpenMode mode : allCases<NotchOpenMode>())
            m_openMode->addItem(title(mode), rawValue(mode));
        label->setBuddy(m_openMode);
        m_openMode->setAccessibleName(label->text());
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(m_openMode);
        section->addLayout(row);
        guardWheel(m_openMode);
        // activated comes only from a choice by the user, so selecting an item in syncOpening does
        // not write. The clamp turns an index of -1 into 0 and keeps the lookup within the first
        // two cases.
        connect(m_openMode, &QComboBox::activated, this, [this](int index) {
            m_settings.setOpenMode(allCases<NotchOpenMode>()[std::size_t(std::clamp(index, 0, 1))]);
        });
    }
    {
        // A widget rather than a bare layout, so that syncOpening can hide the label, slider and
        // readout in one call.
        m_hoverRow = new QWidget(m_form);
        m_hoverRow->setObjectName(QStringLiteral("hoverDelayRow"));
        auto* row = new QHBoxLayout(m_hoverRow);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(notchText("Hover delay"), m_hoverRow);
        m_hoverSlider = new QSlider(Qt::Horizontal, m_hoverRow);
        m_hoverSlider->setObjectName(QStringLiteral("hoverDelay"));
        m_hoverSlider->setRange(0, sliderSteps);
        m_hoverSlider->setSingleStep(1);
        // A page step moves the delay by 2 × 0.05 = 0.1 seconds, a single step by 0.05.
        m_hoverSlider->setPageStep(2);
        m_hoverSlider->setFocusPolicy(Qt::StrongFocus);
        m_hoverSlider->setAccessibleName(label->text());
        label->setBuddy(m_hoverSlider);
        m_hoverReadout = new QLabel(m_hoverRow);
        m_hoverReadout->setObjectName(QStringLiteral("hoverDelayReadout"));
        // The fixed width keeps the slider from changing its length when the text grows, as from
        // "50 ms" to "100 ms".
        m_hoverReadout->setFixedWidth(readoutWidth);
        m_hoverReadout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont digits = m_hoverReadout->font();
        digits.setFamilies({QStringLiteral("monospace")});
        digits.setStyleHint(QFont::Monospace);
        m_hoverReadout->setFont(digits);
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(m_hoverSlider, 2);
        row->addWidget(m_hoverReadout);
        section->addWidget(m_hoverRow);
        guardWheel(m_hoverSlider);
        // Only a move by the user writes; showing the stored value never does (0.12 stays 0.12).
        connect(m_hoverSlider, &QSlider::actionTriggered, this, [this] {
            // actionTriggered is emitted before the slider's value takes the new position. The
            // queued call reads value() after that has happened; a direct read would store the
            // previous step.
            QMetaObject::invokeMethod(
                this, [this] { m_settings.setHoverDelay(m_hoverSlider->value() * sliderStep); },
                Qt::QueuedConnection);
        });
        // During a drag the signal carries the new position itself, so it can be written at once:
        // position 4 is stored as 0.2 seconds.
        connect(m_hoverSlider, &QSlider::sliderMoved, this,
                [this](int position) { m_settings.setHoverDelay(position * sliderStep); });
    }
    // Both signals lead to one method because the mode decides whether the delay row shows at all.
    connect(&m_settings, &NotchSettings::openModeChanged, this, &NotchSettingsView::syncOpening);
    connect(&m_settings, &NotchSettings::hoverDelayChanged, this, &NotchSettingsView::syncOpening);
    // The second argument has to be the exact name of a boolean property of NotchSettings, since
    // addToggle finds the property by that string.
    addToggle(section, "shortcutEnabled", notchText("Open and close with Ctrl+Alt+Super+N"));
    addToggle(section, "liveActivities", notchText("Show the song or timer beside the closed notch"));
    addToggle(section, "announceScreenshots", notchText("Show new screenshots beside the notch"));
}

void NotchSettingsView::buildDisplays(QVBoxLayout* section) {
    addToggle(section, "allDisplays", notchText("Show on every display"));
    addToggle(section, "showWithoutNotch", notchText("Draw a notch on displays without one"));
}

void NotchSettingsView::buildPrivacy(QVBoxLayout* section) {
    addToggle(section, "clipboardHistory", notchText("Keep a clipboard history"));
    addToggle(section, "readCodexUsage", notchText("Read Codex usage (~/.codex)"));
    addToggle(section, "readClaudeUsage", notchText("Read Claude Code usage (~/.claude)"));
    addToggle(section, "useFahrenheit", notchText("Temperatures in °F"));
    section->addWidget(
        footnote(notchText("Everything stays on this computer. Weather asks Open-Meteo for your "
                           "city's forecast and Stocks asks Yahoo Finance for quotes; nothing "
                           "else goes online."),
                 m_form));
}

void NotchSettingsView::buildHomeScreen(QVBoxLayout* section) {
    // A layout of its own for the rows lets syncHomeRows empty and refill it without touching the
    // restore button below.
    m_homeList = new QVBoxLayout;
    m_homeList->setSpacing(4);
    section->addLayout(m_homeList);
    // Every case gets a row, placed or not. The rows enter no layout here; syncHomeRows puts them
    // in order and hides those that are not placed.
    for (HomeWidget widget : allCases<HomeWidget>()) {
        HomeRow entry{};
        // Made in the section's frame, so adding a row to its stack never reparents (and hides) it.
        entry.row = new QWidget(section->parentWidget());
        entry.row->setObjectName(QStringLiteral("homeRow.") + rawValue(widget));
        auto* row = new QHBoxLayout(entry.row);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(title(widget), entry.row));
        row->addStretch(1);
        entry.picker = new QComboBox(entry.row);
        entry.picker->setFixedWidth(pickerWidth);
        for (HomeColumn column : allCases<HomeColumn>())
            entry.picker->addItem(title(column), rawValue(column));
        // No visible label: the row's title says what it places.
        entry.picker->setAccessibleName(title(widget));
        guardWheel(entry.picker);
        connect(entry.picker, &QComboBox::activated, this, [this, widget](int index) {
            const auto& columns = allCases<HomeColumn>();
            // An index outside the list, such as -1 for no selection, is ignored.
            if (index >= 0 && std::size_t(index) < columns.size())
                m_settings.setColumn(columns[std::size_t(index)], widget);
        });
        entry.up = symbolButton(QStringLiteral("chevron.up"), QT_TRANSLATE_NOOP("notchStrings", "Move up"),
                                entry.row);
        entry.down = symbolButton(QStringLiteral("chevron.down"),
                                  QT_TRANSLATE_NOOP("notchStrings", "Move down"), entry.row);
        // The buttons change only the stored order. The rows move when homeOrderChanged brings
        // syncHomeRows, which also disables the buttons at the two ends.
        connect(entry.up, &QToolButton::clicked, this, [this, widget] { m_settings.move(widget, -1); });
        connect(entry.down, &QToolButton::clicked, this, [this, widget] { m_settings.move(widget, 1); });
        row->addWidget(entry.picker);
        row->addWidget(entry.up);
        row->addWidget(entry.down);
        m_homeRows.insert(widget, entry);
    }
    m_restore = new QPushButton(notchText("Restore default layout"), m_form);
    m_restore->setObjectName(QStringLiteral("restoreHome"));
    connect(m_restore, &QPushButton::clicked, this, [this] { m_settings.resetHome(); });
    section->addWidget(m_restore, 0, Qt::AlignLeft);
    // Order and columns have separate signals, so choosing a column does not lay the rows out
    // again.
    connect(&m_settings, &NotchSettings::homeOrderChanged, this, &NotchSettingsView::syncHomeRows);
    connect(&m_settings, &NotchSettings::homeColumnsChanged, this, &NotchSettingsView::syncHomeColumns);
}

void NotchSettingsView::buildUsage(QVBoxLayout* section) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(notchText("Claude 5-hour budget (tokens)"), m_form);
    m_budget = new QLineEdit(m_form);
    m_budget->setObjectName(QStringLiteral("claudeBlockBudget"));
    m_budget->setFixedWidth(budgetWidth);
    m_budget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_budget->setAccessibleName(label->text());
    label->setBuddy(m_budget);
    guardWheel(m_budget);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(m_budget);
    section->addLayout(row);
    // editingFinished comes on Return or when the field loses focus, so a half-typed number is not
    // stored.
    connect(m_budget, &QLineEdit::editingFinished, this, &NotchSettingsView::commitBudget);
    connect(&m_settings, &NotchSettings::claudeBlockBudgetChanged, this, &NotchSettingsView::syncBudget);
    section->addWidget(footnote(notchText("Leave it at 0 to compare with your busiest block of the week. "
                                          "Anthropic does not publish limits in tokens, so set your own if "
                                          "you know it."),
                                m_form));
}

void NotchSettingsView::buildTools(QVBoxLayout* section) {
    // Every case needs its box in m_toolToggles, because tabStops looks one up for each of them.
    for (NotchTool tool : allCases<NotchTool>()) {
        auto* box = new QCheckBox(title(tool), m_form);
        box->setObjectName(QStringLiteral("tool.") + rawValue(tool));
        box->setIcon(QIcon(
            Symbols::pixmap(symbol(tool), 16, palette().color(QPalette::WindowText), devicePixelRatioF())));
        connect(box, &QCheckBox::clicked, this, [this, tool](bool on) { m_settings.setEnabled(tool, on); });
        section->addWidget(box);
        m_toolToggles.insert(tool, box);
    }
    connect(&m_settings, &NotchSettings::toolsChanged, this, &NotchSettingsView::syncTools);
}

// A switch for one boolean property of the settings, found by its name: it shows the property, writes
// it on the user's click, and follows its notify signal. Nothing is named twice, and no member
// pointer is held (GCC 12 miscompiled a closure holding one beside `this` under the sanitizers).
QCheckBox* NotchSettingsView::addToggle(QVBoxLayout* section, const char* property, const QString& label) {
    // An unknown name gives index -1 and an invalid property, which the assertion reports in
    // builds that keep assertions.
    const QMetaObject& meta = NotchSettings::staticMetaObject;
    const QMetaProperty setting = meta.property(meta.indexOfProperty(property));
    Q_ASSERT_X(setting.isValid() && setting.metaType() == QMetaType::fromType<bool>() &&
                   setting.isWritable() && setting.hasNotifySignal(),
               "NotchSettingsView::addToggle", property);
    auto* box = new QCheckBox(label, m_form);
    box->setObjectName(QLatin1String(property));
    box->setChecked(setting.read(&m_settings).toBool());
    NotchSettings* settings = &m_settings;
    // `clicked` comes from the user only (a click, Space, the label); never from setChecked.
    connect(box, &QCheckBox::clicked, this, [settings, setting](bool on) { setting.write(settings, on); });
    // The notify signal is known only at run time as a QMetaMethod, so the receiver has to be one
    // too. That is why syncToggles is declared as a slot: indexOfSlot finds it by this exact
    // signature, and renaming the slot means changing the string.
    static const QMetaMethod follow = staticMetaObject.method(staticMetaObject.indexOfSlot("syncToggles()"));
    // Properties that share a notify signal would otherwise connect it several times, and one call
    // already refreshes every switch.
    connect(settings, setting.notifySignal(), this, follow, Qt::UniqueConnection);
    section->addWidget(box);
    // The map serves lookup by name and iterates in alphabetical order. The list beside it keeps
    // the order of creation, which tabStops needs.
    m_toggles.insert(QLatin1String(property), box);
    m_toggleOrder.append(box);
    return box;
}

// The slot is not told which property changed, so it reads all of them back, using the map's keys
// as property names.
void NotchSettingsView::syncToggles() {
    for (auto it = m_toggles.begin(); it != m_toggles.end(); ++it) {
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(m_settings.property(it.key().toLatin1().constData()).toBool());
    }
}

// A combo box takes focus from the wheel by default; it could then have focus by the time
// eventFilter asks, and the guard would not hold. The property and the filter belong together:
// eventFilter passes over a control that lacks the mark.
void NotchSettingsView::guardWheel(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus); // the wheel gives no focus
    control->setProperty(guardedProperty, true);
    control->installEventFilter(this);
}

bool NotchSettingsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        // The scroll area filters its own scroll bars too: only the guarded controls are turned away.
        auto* control = qobject_cast<QWidget*>(watched);
        // A control with focus keeps the wheel, so its value can still be changed that way after a
        // click or Tab.
        if (control && control->property(guardedProperty).toBool() && !control->hasFocus()) {
            // An unfocused control lets the form scroll instead of changing its value.
            QCoreApplication::sendEvent(verticalScrollBar(), event);
            return true;
        }
    }
    // The base class has to see the rest, since QScrollArea uses this filter to follow size
    // changes of its form.
    return QScrollArea::eventFilter(watched, event);
}

void NotchSettingsView::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // The budget is written in the locale's integer format, so its text is made again when the
    // locale changes.
    if (event->type() == QEvent::LocaleChange)
        syncBudget();
}

void NotchSettingsView::syncOpening() {
    const QSignalBlocker quietPicker(m_openMode);
    m_openMode->setCurrentIndex(m_settings.openMode() == NotchOpenMode::click ? 1 : 0);
    m_hoverRow->setVisible(m_settings.openMode() == NotchOpenMode::hover);
    const QSignalBlocker quietSlider(m_hoverSlider);
    // A drag writes to the store, whose signal leads back here while the slider is still held.
    // Setting the value then would interfere with the drag, so only the readout below is updated.
    if (!m_hoverSlider->isSliderDown())
        m_hoverSlider->setValue(sliderPosition(m_settings.hoverDelay()));
    m_hoverReadout->setText(hoverReadout(m_settings.hoverDelay()));
    // The slider joins or leaves the Tab order with its row.
    chainTabs();
}

void NotchSettingsView::syncHomeRows() {
    // The rows are moved, never made again: the focused button keeps its focus across a move.
    while (m_homeList->count() > 0)
        delete m_homeList->takeAt(0);
    // A widget has a single row, so a repeated entry counts at its first place: A, B, A becomes A,
    // B. The button states below depend on this shortened list.
    QList<HomeWidget> placed;
    for (HomeWidget widget : m_settings.homeOrder())
        if (!placed.contains(widget))
            placed.append(widget);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const HomeRow& entry = m_homeRows[placed.at(i)];
        m_homeList->addWidget(entry.row);
        // The first row cannot go up and the last cannot go down: of three rows, up is off at i =
        // 0 and down at i = 2. A single row has both off.
        entry.up->setEnabled(i > 0);
        entry.down->setEnabled(i < placed.size() - 1);
    }
    // Rows missing from the stored order are hidden, not deleted, so they can return with their
    // connections intact.
    for (HomeWidget widget : allCases<HomeWidget>())
        m_homeRows[widget].row->setVisible(placed.contains(widget));
    chainTabs();
}

void NotchSettingsView::syncHomeColumns() {
    for (auto it = m_homeRows.begin(); it != m_homeRows.end(); ++it) {
        const QSignalBlocker quiet(it->picker);
        // The column's numeric value is used as the item index, so the enumerators have to count
        // from 0 in the order of allCases, in which the items were added.
        it->picker->setCurrentIndex(int(m_settings.column(it.key())));
    }
}

void NotchSettingsView::syncTools() {
    const QList<NotchTool>& enabled = m_settings.tools();
    for (auto it = m_toolToggles.begin(); it != m_toolToggles.end(); ++it) {
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(enabled.contains(it.key()));
        // Depends on the whole list, so each change of one tool may lock or free the box of
        // another: going from two tools to one locks the one that remains.
        it.value()->setEnabled(toolToggleEnabled(it.key(), enabled));
    }
}

void NotchSettingsView::syncBudget() {
    const QSignalBlocker quiet(m_budget);
    m_budget->setText(LocaleFormat::integer(m_settings.claudeBlockBudget(), locale()));
}

// The final syncBudget is needed after a successful write too: typing the stored number in another
// form, such as 1500 for 1,500, changes nothing in the store and so brings no signal to reformat
// the field.
void NotchSettingsView::commitBudget() {
    if (const std::optional<qint64> value = parseBudget(m_budget->text(), locale()))
        m_settings.setClaudeBlockBudget(*value);
    // Text that is no number goes back to what is stored; a number is shown in the locale's form.
    syncBudget();
}

// For a widget without an entry, value() returns a zeroed HomeRow, so this and the two getters
// below give a null pointer.
QComboBox* NotchSettingsView::columnPicker(HomeWidget widget) const {
    return m_homeRows.value(widget).picker;
}
QToolButton* NotchSettingsView::moveUpButton(HomeWidget widget) const {
    return m_homeRows.value(widget).up;
}
QToolButton* NotchSettingsView::moveDownButton(HomeWidget widget) const {
    return m_homeRows.value(widget).down;
}

// Reads the layout rather than the store, so the result is what the form holds now. The outer loop
// runs over the layout's positions, which sets the order of the result.
QList<HomeWidget> NotchSettingsView::homeRows() const {
    QList<HomeWidget> rows;
    for (int i = 0; i < m_homeList->count(); ++i)
        for (auto it = m_homeRows.begin(); it != m_homeRows.end(); ++it)
            if (m_homeList->itemAt(i)->widget() == it->row)
                rows.append(it.key());
    return rows;
}

// Follows the form from top to bottom. The slider is left out while its row is hidden, and
// homeRows leaves out rows that are not placed. Disabled buttons stay in the list, since Qt passes
// over them when Tab is pressed.
QList<QWidget*> NotchSettingsView::tabStops() const {
    QList<QWidget*> stops{m_openMode};
    if (m_settings.openMode() == NotchOpenMode::hover)
        stops.append(m_hoverSlider);
    for (QCheckBox* box : m_toggleOrder)
        stops.append(box);
    for (HomeWidget widget : homeRows()) {
        // On a const map this operator returns a copy, and binding it to the reference keeps that
        // copy alive for the loop body.
        const HomeRow& entry = m_homeRows[widget];
        stops << entry.picker << entry.up << entry.down;
    }
    stops << m_restore << m_budget;
    for (NotchTool tool : allCases<NotchTool>())
        stops.append(m_toolToggles.value(tool));
    return stops;
}

void NotchSettingsView::chainTabs() {
    if (!m_budget)
        return; // still being built
    const QList<QWidget*> stops = tabStops();
    // Links neighbours in pairs, from the front: stops A, B, C give A to B, then B to C.
    for (qsizetype i = 1; i < stops.size(); ++i)
        setTabOrder(stops.at(i - 1), stops.at(i));
}
