#pragma once

#include <QIcon>
#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <optional>

class ShelfModel;
class QToolButton;

// One shelf file: its icon and name on a card, a remove button at the corner, and drag-out.
class ShelfTile final : public QWidget {
    Q_OBJECT
public:
    ShelfTile(QUrl url, ShelfModel& shelf, QWidget* parent = nullptr);

    const QUrl& url() const { return m_url; }
    QToolButton* removeButton() const { return m_remove; }

    // The desktop theme's icon for the file's type, then the type's generic icon; null when the theme
    // has neither (the tile then draws `fallbackSymbol`). Where the desktop names no icon theme, the
    // freedesktop default one stands in.
    static QIcon themeIcon(const QString& path);
    // A symbol by the file's kind: folder, image, PDF, text, or any other document.
    static QString fallbackSymbol(const QString& path);
    static constexpr const char* fallbackIconTheme = "Adwaita";

    static constexpr int iconSize = 58;
    static constexpr int nameWidth = 82;
    static constexpr int padding = 6;
    static constexpr double cornerRadius = 12;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF cardRect() const;

    QUrl m_url;
    QString m_name;
    QIcon m_icon;
    QToolButton* m_remove;
    std::optional<QPoint> m_pressedAt;
};
