#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

// The card at the top of the settings window that introduces the companion application Stravent:
// a headline, a line about it, a grid of its features and a link to the maker's site.
class MoreToolsCard final : public QWidget {
    Q_OBJECT
public:
    struct Feature {
        const char* symbol;  // a system symbol name; no two features share one
        const char* caption; // English, the key of the application's text table
    };
    // Opens an address in the user's browser; tests pass their own.
    using OpenLink = std::function<void(const QUrl&)>;

    MoreToolsCard(QList<Feature> features, std::optional<QUrl> link, OpenLink open = {},
                  QWidget* parent = nullptr);

    static const QList<Feature>& straventFeatures();
    const QList<Feature>& features() const { return m_features; }
    const std::optional<QUrl>& link() const { return m_link; }
    QAbstractButton* linkButton() const { return m_linkButton; }

    static constexpr int padding = 16;
    static constexpr int radius = 14;
    static constexpr int captionLines = 2;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<Feature> m_features;
    std::optional<QUrl> m_link;
    QAbstractButton* m_linkButton = nullptr;
};
