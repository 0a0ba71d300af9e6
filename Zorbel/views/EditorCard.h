#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

// A plain-text editor on a faint rounded card, with a placeholder over it while it is empty. The
// placeholder lets clicks through to the editor.
class EditorCard final : public QWidget {
    Q_OBJECT
public:
    explicit EditorCard(const QString& placeholder, QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text only when it differs, so a change that comes back from the store leaves the
    // cursor where the user is typing.
    void setText(const QString& text);

    QPlainTextEdit* editor() const { return m_editor; }
    QLabel* placeholder() const { return m_placeholder; }

    static constexpr int textSize = 13;
    static constexpr int editorPadding = 8;
    static constexpr int placeholderPadding = 14;
    static constexpr double radius = 12;

signals:
    // The user changed the text.
    void edited(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void updatePlaceholder();

    QPlainTextEdit* m_editor;
    QLabel* m_placeholder;
    bool m_applying = false;
};
