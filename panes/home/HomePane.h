#pragma once

#include "Zorbel/NotchTool.h"

#include <QList>
#include <QWidget>
#include <functional>

class HomeBlock;
class NotchServices;
class NotchSettings;
class PaneMessage;
class QHBoxLayout;

// The home tool's pane: up to three columns of blocks as the settings place them, or a message
// pointing to the settings when none is placed. The columns are laid out again only when the layout
// settings change; the blocks update themselves in place.
class HomePane final : public QWidget {
    Q_OBJECT
public:
    using Select = std::function<void(NotchTool)>;

    HomePane(NotchServices& services, Select select, QWidget* parent = nullptr);

    // The placed widgets of the left, centre and right columns, in home order, empty columns dropped.
    static QList<QList<HomeWidget>> columns(const NotchSettings& settings);
    // Between the blocks of a column: 18 with one column shown, 14 with more.
    static int blockSpacing(qsizetype columnCount);

    static constexpr int columnSpacing = 22;
    static constexpr int sidePadding = 6;

    // What is shown now, for tests.
    const QList<QList<HomeWidget>>& shown() const { return m_shown; }
    QList<HomeBlock*> blocks() const;
    PaneMessage* message() const { return m_message; }

private:
    void rebuild();

    NotchServices& m_services;
    Select m_select;
    QHBoxLayout* m_row;
    PaneMessage* m_message = nullptr;
    QList<QWidget*> m_columns;
    QList<QList<HomeWidget>> m_shown;
    bool m_built = false;
};
