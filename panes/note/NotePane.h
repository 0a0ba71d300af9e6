#pragma once

#include <QWidget>

class EditorCard;
class NotchSettings;

// The Note tool's pane: one scratch note kept in the settings store, saved as it is typed.
class NotePane final : public QWidget {
    Q_OBJECT
public:
    explicit NotePane(NotchSettings& settings, QWidget* parent = nullptr);

    EditorCard* card() const { return m_card; }

private:
    NotchSettings& m_settings;
    EditorCard* m_card;
};
