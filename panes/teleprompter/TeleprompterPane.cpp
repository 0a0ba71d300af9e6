/*
 * Couples a script view, an editor and a control row to the prompter model and the stored
 * settings. Clicks and edits write to those two; their change signals lead back to refresh(),
 * which sets the controls from look(). The scroll offset takes a shorter way, straight to the
 * reading view. Besides model and settings, the pane keeps m_typing, which follows the editor's
 * focus and holds the editor open while the user writes.
 */
#include "panes/teleprompter/TeleprompterPane.h"

#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/teleprompter/TeleprompterModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/EditorCard.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"
#include "panes/teleprompter/ReadingView.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

constexpr int iconSize = 12;
constexpr int playWidth = 20;

// A symbol in `dim`, as a label beside the slider.
QLabel* symbolLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, iconSize, dim(), parent->devicePixelRatioF()));
    label->setFixedSize(iconSize + 2, ControlButton::height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A speed in use of 30.25 becomes 3025. The valueChanged handler divides by the same scale to get
// back.
int sliderValue(double speed) {
    // speedInUse keeps the value finite and within 8...90, so the product fits.
    return int(std::lround(TeleprompterModel::speedInUse(speed) * TeleprompterPane::sliderScale));
}

} // namespace

// Works from its arguments alone and touches no widget, so refresh() still has to apply the
// result.
TeleprompterPane::Look TeleprompterPane::look(bool playing, bool editing, const QString& script,
                                              double storedFontSize) {
    Look look;
    // An empty script gives the editor even when nobody asked to edit, as there is nothing to
    // read.
    look.reading = !editing && !script.isEmpty();
    // Play stays enabled during an edit; its click handler closes the editor first.
    look.playEnabled = !script.isEmpty();
    look.playSymbol = playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
    look.playLabel = playing ? notchText("Pause") : notchText("Play");
    look.editTitle = editing ? notchText("Done") : notchText("Edit");
    look.sizeLabel = notchFormat("Text %d", qint64(TeleprompterModel::fontSizeInUse(storedFontSize)));
    return look;
}

// Steps from the size in use, not the raw stored one, so a stored value out of range does not
// swallow clicks before the text changes.
double TeleprompterPane::steppedFontSize(double stored, int steps) {
    return std::clamp(TeleprompterModel::fontSizeInUse(stored) + steps * TeleprompterModel::fontSizeStep,
                      TeleprompterModel::minimumFontSize, TeleprompterModel::maximumFontSize);
}

TeleprompterPane::TeleprompterPane(TeleprompterModel& prompter, NotchSettings& settings,
                                   NotchScreenModel& screen, QWidget* parent)
    : QWidget(parent), m_prompter(prompter), m_settings(settings), m_screen(screen),
      m_reading(new ReadingView(this)),
      m_editor(new EditorCard(
          notchText("Paste your script here. It scrolls right under the camera so you keep eye contact."),
          this)),
      m_play(new ControlButton(QString(), QString(), this)),
      m_restart(new ControlButton(QString(), QStringLiteral("backward.end.fill"), this)),
      m_speed(new QSlider(Qt::Horizontal, this)),
      m_smaller(new ControlButton(QString(), QStringLiteral("minus"), this)),
      m_larger(new ControlButton(QString(), QStringLiteral("plus"), this)), m_size(new QLabel(this)),
      m_edit(new ControlButton(QString(), QString(), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // Reading view and editor have the same stretch and refresh() shows one at a time, so the
    // visible one fills the space above the controls.
    column->addWidget(m_reading, 1);
    column->addWidget(m_editor, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(controlSpacing);
    m_play->setFixedContentWidth(playWidth);
    m_restart->setAccessibleName(notchText("Restart"));
    m_restart->setFixedContentWidth(ControlButton::height);
    // The limits are cut to whole numbers before scaling, so the range is exact only while they
    // are whole: 8 to 90 gives 800 to 9000.
    m_speed->setRange(int(TeleprompterModel::minimumSpeed) * sliderScale,
                      int(TeleprompterModel::maximumSpeed) * sliderScale);
    m_speed->setFixedWidth(sliderWidth);
    // Dragging the slider leaves the keyboard focus where it is, so it does not end typing in the
    // editor.
    m_speed->setFocusPolicy(Qt::NoFocus);
    m_smaller->setFixedContentWidth(ControlButton::height);
    m_larger->setFixedContentWidth(ControlButton::height);
    m_size->setFont(systemFont(11));
    m_size->setPalette(notchPalette());
    row->addWidget(m_play);
    row->addWidget(m_restart);
    row->addWidget(symbolLabel(QStringLiteral("tortoise"), this));
    row->addWidget(m_speed);
    row->addWidget(symbolLabel(QStringLiteral("hare"), this));
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(4);
    stepper->addWidget(m_size);
    stepper->addWidget(m_smaller);
    stepper->addWidget(m_larger);
    row->addLayout(stepper);
    row->addStretch(1);
    row->addWidget(m_edit);
    column->addLayout(row);

    // The inner editor's focus events are what drive m_typing.
    m_editor->editor()->installEventFilter(this);
    connect(m_play, &QAbstractButton::clicked, this, [this] {
        // Typing and editing both have to end before playback starts, as either one would keep the
        // editor in front of the scrolling text.
        leaveEditor();
        m_prompter.setEditing(false);
        m_prompter.setPlaying(!m_prompter.playing());
        // Asks the model again instead of assuming the switch took effect, so the panel is pinned
        // only for a reading that runs. Pausing does not undo the pin.
        if (m_prompter.playing())
            m_screen.setPinned(true); // the pointer leaving the panel must not end a reading
    });
    connect(m_restart, &QAbstractButton::clicked, this, [this] { m_prompter.restart(); });
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        // Without this m_typing could stay set, and the click on Done would leave the editor
        // showing.
        leaveEditor();
        m_prompter.setPlaying(false);
        m_prompter.setEditing(!m_prompter.editing());
    });
    // The cast comes first so that the hundredths survive: 3025 gives 30.25, where an integer
    // division would give 30.
    connect(m_speed, &QSlider::valueChanged, this,
            [this](int value) { m_settings.setPrompterSpeed(double(value) / sliderScale); });
    connect(m_smaller, &QAbstractButton::clicked, this,
            [this] { m_settings.setPrompterFontSize(steppedFontSize(m_settings.prompterFontSize(), -1)); });
    connect(m_larger, &QAbstractButton::clicked, this,
            [this] { m_settings.setPrompterFontSize(steppedFontSize(m_settings.prompterFontSize(), 1)); });
    connect(m_editor, &EditorCard::edited, this,
            [this](const QString& text) { m_settings.setPrompterText(text); });

    const auto changed = [this] { refresh(); };
    connect(&m_prompter, &TeleprompterModel::playingChanged, this, changed);
    connect(&m_prompter, &TeleprompterModel::editingChanged, this, changed);
    // The offset changes with each scroll step, so it skips refresh() and its work on labels,
    // editor and slider.
    connect(&m_prompter, &TeleprompterModel::offsetChanged, this,
            [this] { m_reading->setOffset(m_prompter.offset()); });
    connect(&m_settings, &NotchSettings::prompterTextChanged, this, changed);
    connect(&m_settings, &NotchSettings::prompterFontSizeChanged, this, changed);
    connect(&m_settings, &NotchSettings::prompterSpeedChanged, this, changed);
    // refresh() does not pass on the offset, so the starting position is set here.
    m_reading->setOffset(m_prompter.offset());
    refresh();
}

// Only watches: the event goes on to the base class, so the editor still handles its focus itself.
// The comparison with m_typing saves a refresh when nothing changed.
bool TeleprompterPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor->editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool typing = event->type() == QEvent::FocusIn;
        if (typing != m_typing) {
            m_typing = typing;
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Clearing the focus sends a FocusOut through eventFilter(), which resets m_typing and refreshes.
// The assignment below covers an editor that has lost its focus already.
void TeleprompterPane::leaveEditor() {
    if (m_editor->editor()->hasFocus())
        m_editor->editor()->clearFocus();
    m_typing = false;
}

void TeleprompterPane::refresh() {
    const QString& script = m_settings.prompterText();
    const Look now = look(m_prompter.playing(), m_prompter.editing(), script, m_settings.prompterFontSize());
    m_reading->setScript(script);
    m_reading->setFontSize(TeleprompterModel::fontSizeInUse(m_settings.prompterFontSize()));
    m_editor->setText(script);
    // The first character typed into an empty script makes look() choose reading; without m_typing
    // the editor would vanish under the user's hands.
    const bool reading = now.reading && !m_typing;
    m_reading->setVisible(reading);
    m_editor->setVisible(!reading);
    m_play->setEnabled(now.playEnabled);
    m_play->setSymbol(now.playSymbol);
    m_play->setAccessibleName(now.playLabel);
    m_edit->setTitle(now.editTitle);
    m_size->setText(now.sizeLabel);
    // setValue() would otherwise emit valueChanged and write the rounded speed back: a stored
    // 30.256 becomes 3026 and would return as 30.26. The blocker lasts until the function ends.
    const QSignalBlocker quiet(m_speed);
    m_speed->setValue(sliderValue(m_settings.prompterSpeed()));
}
