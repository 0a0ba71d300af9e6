#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class CapturesModel;
class ShelfModel;

// The Screenshots tool: the newest captures in a grid of four columns with their ages, or a message
// when there are none (asking for access when the folder could not be read).
class CapturesPane final : public QWidget {
    Q_OBJECT
public:
    CapturesPane(CapturesModel& captures, ShelfModel& shelf, QWidget* parent = nullptr);

    enum class Case { permission, grid, empty };
    static Case paneCase(bool hasItems, bool needsAccess);
    // The permission text with the application's name put in; the name is inserted as given, never
    // read as a format.
    static QString permissionText(const QString& host);
    static QString emptyText();
    static QString hint();
    // A capture's age as the cell shows it.
    static QString age(const QDateTime& date, const QDateTime& now);

    Case current() const { return m_case; }
    QWidget* content() const { return m_content; }

    static constexpr QSize thumbSize{150, 96};
    static constexpr int columns = 4;

private:
    void rebuild();

    CapturesModel& m_captures;
    ShelfModel& m_shelf;
    Case m_case = Case::empty;
    QWidget* m_content = nullptr;
};
