#pragma once

#include <QWidget>

class NotchScreenModel;
class QPushButton;
class ShelfModel;

// The Shelf tool: a strip of the shelf's files beside three buttons for the whole shelf, or a drop
// hint whose tray fills while a file is dragged over the notch.
class ShelfPane final : public QWidget {
    Q_OBJECT
public:
    ShelfPane(ShelfModel& shelf, NotchScreenModel& screen, QWidget* parent = nullptr);

    static QString traySymbol(bool targeted);
    static QString hintText();

    bool showingHint() const { return m_showingHint; }
    QWidget* content() const { return m_content; }

    static constexpr int buttonWidth = 96;

private:
    void rebuild();

    ShelfModel& m_shelf;
    NotchScreenModel& m_screen;
    QWidget* m_content = nullptr;
    bool m_showingHint = false;
};
