#pragma once

#include "Zorbel/tools/clipboard/ClipboardModel.h"

#include <QColor>
#include <QList>
#include <QUuid>
#include <QWidget>
#include <optional>

class ClipRow;
class NotchServices;
class NotchSettings;
class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The Clipboard tool's pane: filter chips, a search field and a clear button over the history, or a
// message when there is nothing to list. It follows the history setting itself, so the entry marked
// "Copied" stays marked while the setting changes.
class ClipboardPane final : public QWidget {
    Q_OBJECT
public:
    ClipboardPane(ClipboardModel& clipboard, NotchSettings& settings, NotchServices& services,
                  QWidget* parent = nullptr);

    enum class Content { off, list, firstUse, noMatch };
    static Content contentFor(bool enabled, bool visibleEmpty, bool itemsEmpty);
    // The message of every case but the list.
    static QString messageText(Content content);
    static QColor chipFill(bool selected);

    Content content() const { return m_content; }
    std::optional<QUuid> copied() const { return m_copied; }
    QList<ClipRow*> rows() const { return m_rows; }
    QLineEdit* searchField() const { return m_search; }
    QAbstractButton* clearButton() const { return m_clear; }
    QList<QAbstractButton*> chips() const { return m_chips; }

    static constexpr int spacing = 8;
    static constexpr int headerSpacing = 6;
    static constexpr int rowSpacing = 4;
    static constexpr int searchWidth = 140;

private:
    void rebuild();
    void refreshStatuses();
    void copyBack(const ClipboardModel::Item& item);
    double secondsAgo(double date) const;

    ClipboardModel& m_clipboard;
    NotchSettings& m_settings;
    NotchServices& m_services;
    std::optional<QUuid> m_copied;
    Content m_content = Content::firstUse;
    QList<QAbstractButton*> m_chips;
    QLineEdit* m_search = nullptr;
    QAbstractButton* m_clear = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    QList<ClipRow*> m_rows;
};
