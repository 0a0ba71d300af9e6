#pragma once

#include <QWidget>

class LinkButton;
class NotchSettings;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QuoteGrid;
class StocksModel;

// The stocks tool's pane: a two-column grid of quote cards with a footer naming the source and an "Edit
// symbols" link; while the user edits, or with no tickers at all, a one-line editor whose Save stores
// the new list and forces a refresh.
class StocksPane final : public QWidget {
    Q_OBJECT
public:
    StocksPane(StocksModel& stocks, NotchSettings& settings, QWidget* parent = nullptr);

    bool editorShown() const;
    bool editing() const { return m_editing; }
    QLineEdit& editor() const { return *m_editor; }
    QAbstractButton& saveButton() const;
    QAbstractButton& editButton() const;
    QuoteGrid& grid() const { return *m_grid; }

    // The editor's Save and the footer's "Edit symbols".
    void save();
    void edit();

    static constexpr int stackSpacing = 6;
    static constexpr int rowHeight = 24;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void sync();

    StocksModel& m_stocks;
    NotchSettings& m_settings;
    bool m_editing = false;
    QLineEdit* m_editor;
    QPushButton* m_save;
    QScrollArea* m_scroll;
    QuoteGrid* m_grid;
    LinkButton* m_edit;
};
