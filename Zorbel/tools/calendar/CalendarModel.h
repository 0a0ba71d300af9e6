#pragma once

#include <QObject>

// Placeholder until the tool is built: no access, no events, no reminders; refresh() does nothing.
class CalendarModel final : public QObject {
    Q_OBJECT
public:
    explicit CalendarModel(QObject* parent = nullptr) : QObject(parent) {}

    void refresh() {}
};
