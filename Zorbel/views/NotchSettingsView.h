#pragma once

#include "Zorbel/NotchTool.h"

#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

class NotchSettings;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

// The settings form of the notch: six sections through which every preference of the engine is
// changed. It keeps nothing of its own: every control shows the store and writes it on the user's
// action only. `onChange` runs after a change of the displays or the shortcut while the form shows,
// for the host to rebuild the panels.
class NotchSettingsView final : public QScrollArea {
    Q_OBJECT
public:
    NotchSettingsView(NotchSettings& settings, std::function<void()> onChange, QWidget* parent = nullptr);

    // The slider covers 0 to 0.8 seconds in steps of 0.05.
    static constexpr int sliderSteps = 16;
    static constexpr double sliderStep = 0.05;
    // The slider position of a stored delay: clamped into the slider's range, 0 for no number.
    static int sliderPosition(double seconds);
    // Whole milliseconds of a delay shown clamped to the slider's range: "120 ms" for 0.12.
    static QString hoverReadout(double seconds);
    // The budget as the user typed it, in the locale's integer format; none for text that is no
    // integer or does not fit 64 bits.
    static std::optional<qint64> parseBudget(const QString& text, const QLocale& locale);
    // The toggle of a tool is disabled while it is the only one enabled.
    static bool toolToggleEnabled(NotchTool tool, const QList<NotchTool>& enabled);

    static constexpr int pickerWidth = 120;
    static constexpr int budgetWidth = 140;
    static constexpr int readoutWidth = 56;

    // The controls, for tests and the window.
    QComboBox* openModePicker() const { return m_openMode; }
    QWidget* hoverDelayRow() const { return m_hoverRow; }
    QSlider* hoverDelaySlider() const { return m_hoverSlider; }
    QLabel* hoverDelayReadout() const { return m_hoverReadout; }
    QCheckBox* toggle(const QString& key) const { return m_toggles.value(key); }
    QCheckBox* toolToggle(NotchTool tool) const { return m_toolToggles.value(tool); }
    QComboBox* columnPicker(HomeWidget widget) const;
    QToolButton* moveUpButton(HomeWidget widget) const;
    QToolButton* moveDownButton(HomeWidget widget) const;
    QPushButton* restoreButton() const { return m_restore; }
    QLineEdit* budgetField() const { return m_budget; }
    // The home rows as they stand, top to bottom.
    QList<HomeWidget> homeRows() const;
    // The controls in the order Tab visits them.
    QList<QWidget*> tabStops() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    // Every switch shows its property again; the notify signals of the switched properties call it.
    void syncToggles();

private:
    struct HomeRow {
        QWidget* row;
        QComboBox* picker;
        QToolButton* up;
        QToolButton* down;
    };

    // One builder per section, in the form's order.
    void buildOpening(QVBoxLayout* section);
    void buildDisplays(QVBoxLayout* section);
    void buildPrivacy(QVBoxLayout* section);
    void buildHomeScreen(QVBoxLayout* section);
    void buildUsage(QVBoxLayout* section);
    void buildTools(QVBoxLayout* section);

    QCheckBox* addToggle(QVBoxLayout* section, const char* property, const QString& label);
    void guardWheel(QWidget* control);
    void syncOpening();
    void syncHomeRows();
    void syncHomeColumns();
    void syncTools();
    void syncBudget();
    void commitBudget();
    void chainTabs();

    NotchSettings& m_settings;
    std::function<void()> m_onChange;
    QWidget* m_form;
    QComboBox* m_openMode = nullptr;
    QWidget* m_hoverRow = nullptr;
    QSlider* m_hoverSlider = nullptr;
    QLabel* m_hoverReadout = nullptr;
    QMap<QString, QCheckBox*> m_toggles;
    QList<QCheckBox*> m_toggleOrder;
    QVBoxLayout* m_homeList = nullptr;
    QMap<HomeWidget, HomeRow> m_homeRows;
    QPushButton* m_restore = nullptr;
    QLineEdit* m_budget = nullptr;
    QMap<NotchTool, QCheckBox*> m_toolToggles;
};
