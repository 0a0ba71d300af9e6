#pragma once

#include "Zorbel/NotchGeometry.h"
#include "Zorbel/views/NotchShape.h"
#include "Zorbel/views/Spring.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class ClosedActivity;
class ExpandedContent;
class NotchScreenModel;
class NotchServices;

// The root view of a notch panel: the black outline hanging from the top centre in its closed, closed
// with wings, or open size, the open panel's content or the live activity inside it, and the drop
// target for files. It keeps no state of its own: everything follows the screen model and the hub.
class NotchView final : public QWidget {
    Q_OBJECT
public:
    NotchView(NotchScreenModel& model, NotchServices& services, QWidget* parent = nullptr);
    ~NotchView() override;

    enum class Content { none, expanded, activity };
    struct Appearance {
        NotchSize size;
        NotchShape shape;
        double shadowOpacity = 0;
        Content content = Content::none;
        bool dropStroke = false;
        bool operator==(const Appearance&) const = default;
    };
    // What the notch looks like once every animation has settled.
    static Appearance appearance(const NotchGeometry& geometry, bool expanded, bool activity,
                                 bool dropTargeted);

    // Hands every URL to `deliver` in a list of its own, each in a later pass of the main loop (never
    // inside the drop), as long as `context` lives.
    static void loadURLs(const QList<QUrl>& urls, QObject* context,
                         std::function<void(const QList<QUrl>&)> deliver);
    // Whether a drag may drop here: it carries at least one local file.
    static bool carriesFiles(const QList<QUrl>& urls);

    // Where the pointer poll counts the pointer as on the notch (the outline of the settled state
    // with its padding), in widget coordinates, clipped to the view.
    QRect hitArea() const;

    // The outline as drawn now (mid-animation too), in widget coordinates.
    QPainterPath outline() const;
    QRectF shapeRect() const;
    NotchShape currentShape() const;
    double shadowOpacity() const;
    bool isAnimating() const;
    // The spring of the last animated change: opening, closing or a change of the live activity.
    std::optional<Spring> lastSpring() const { return m_lastSpring; }
    ExpandedContent* expandedContent() const;
    ClosedActivity* closedActivity() const;
    // Jumps every animation to its end (tests, and a panel that is not on screen).
    void finishAnimations();
    // Whether the shadow is drawn at all. A window clipped to the outline (no compositor) never shows
    // it, so the panel turns it off there rather than blur it on every frame for nothing.
    void setShadowDrawn(bool drawn);
    bool shadowDrawn() const { return m_shadowDrawn; }
    // The content's own pixels on a transparent ground, so that only the black shape shows through
    // where it draws nothing, whatever the palette's background.
    static QPixmap snapshot(QWidget* widget);

    static constexpr double shadowRadius = 20;
    static constexpr double shadowOffsetY = 8;
    static constexpr double openShadowOpacity = 0.4;
    static constexpr double contentScaleFrom = 0.96;

signals:
    // The drawn outline moved; the panel clips its window to it where no compositor runs.
    void shapeChanged(const QPainterPath& shape);
    // The poll's hit area changed; the panel takes presses there where no compositor runs.
    void hitAreaChanged(const QRect& area);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum Channel {
        width_,
        height_,
        topRadius_,
        bottomRadius_,
        shadow_,
        expandedShown_,
        activityShown_,
        channels_
    };

    void refresh(std::optional<Spring> spring);
    void activityInputsChanged();
    void syncDropStroke();
    void syncHitArea();
    void syncContent(const Appearance& target);
    void onFrame();
    void placeChildren();
    QRect expandedFrame() const;
    QRect activityFrame() const;
    QImage shadowImage(const QPainterPath& path) const;
    const QImage& cachedShadow(const QPainterPath& path);
    QRect paintBounds() const;

    NotchScreenModel& m_model;
    NotchServices& m_services;
    SpringAnimator m_animator;
    bool m_lastActivity = false;
    std::optional<Spring> m_lastSpring;
    QPainterPath m_lastOutline;
    QRect m_lastPaintBounds;
    QRect m_lastHitArea;
    bool m_shadowDrawn = true;
    bool m_painted = false;
    // The blurred shadow of the last outline drawn: static repaints (the content's own updates) reuse it.
    QImage m_shadowCache;
    QPainterPath m_shadowCacheOutline;

    // A content slot's picture while it fades: arriving content shows for real only once fully in,
    // and the picture of leaving content stays until it has faded out.
    struct Fade {
        QPixmap picture;
        bool leaving = false;
        void enter(QWidget* content);
        void leave(QWidget* content);
        void settle(QWidget* content, double shown);
    };

    QPointer<ExpandedContent> m_expanded;
    Fade m_expandedFade;
    QPointer<ClosedActivity> m_activity;
    Fade m_activityFade;
    QWidget* m_strokeOverlay = nullptr;
};
