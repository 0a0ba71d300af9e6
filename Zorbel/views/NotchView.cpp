#include "Zorbel/views/NotchView.h"

#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ClosedActivity.h"
#include "Zorbel/views/ExpandedContent.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PanelStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace {

// The accent-coloured outline that says "drop here" on the open panel.
class DropStroke final : public QWidget {
public:
    explicit DropStroke(const NotchView& view) : QWidget(const_cast<NotchView*>(&view)), m_view(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(SystemColor::accent(), 2);
        pen.setCapStyle(Qt::FlatCap);
        // A bevel past the limit: where the outline folds back along the top edge a plain miter
        // would spike out past both flares.
        pen.setJoinStyle(Qt::SvgMiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(NotchShape::dropStroke().path(m_view.shapeRect()));
    }

private:
    const NotchView& m_view;
};

// The shadow is blurred at a quarter of the size: it is soft, and this keeps a frame cheap.
constexpr double shadowScale = 0.25;
// A shadow radius is about two standard deviations of the blur; three box passes of this radius
// (in shadow pixels) approximate it.
constexpr int shadowBoxRadius = int(NotchView::shadowRadius / 2 * shadowScale * 0.85 + 0.5);
// How far the drawn shadow reaches beyond the outline, in view pixels: three box passes, a shadow
// pixel each for rasterising the outline and smoothing the scale-up, and the offset.
constexpr int shadowReach = int((3 * shadowBoxRadius + 2) / shadowScale) + int(NotchView::shadowOffsetY);

// One box blur of `count` samples `step` apart, in place; samples beyond the ends repeat the ends.
void boxBlur(uchar* first, int count, qsizetype step, int radius, std::vector<int>& line) {
    for (int i = 0; i < count; ++i)
        line[size_t(i)] = first[i * step];
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += line[size_t(std::clamp(i, 0, count - 1))];
    const int span = 2 * radius + 1;
    for (int i = 0; i < count; ++i) {
        first[i * step] = uchar(sum / span);
        sum += line[size_t(std::min(i + radius + 1, count - 1))] - line[size_t(std::max(i - radius, 0))];
    }
}

// Three box blurs approximate a Gaussian blur of the alpha channel.
void blurAlpha(QImage& image, int radius) {
    if (radius <= 0 || image.isNull())
        return;
    const int w = image.width(), h = image.height();
    const qsizetype stride = image.bytesPerLine();
    uchar* bits = image.bits(); // detaches once, not per pixel
    std::vector<int> line(size_t(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxBlur(bits + y * stride, w, 1, radius, line);
        for (int x = 0; x < w; ++x)
            boxBlur(bits + x, h, stride, radius, line);
    }
}

} // namespace

NotchView::Appearance NotchView::appearance(const NotchGeometry& geometry, bool expanded, bool activity,
                                            bool dropTargeted) {
    Appearance result;
    result.size = geometry.shapeSize(expanded, activity);
    result.shape = expanded ? NotchShape::open() : NotchShape::closed(geometry.hasHardwareNotch);
    result.shadowOpacity = expanded ? openShadowOpacity : 0;
    result.content = expanded ? Content::expanded : activity ? Content::activity : Content::none;
    result.dropStroke = expanded && dropTargeted;
    return result;
}

QPixmap NotchView::snapshot(QWidget* widget) {
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap pixmap(widget->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    // Children only: no window background, which would bake the palette's ground into the fade.
    widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

bool NotchView::carriesFiles(const QList<QUrl>& urls) {
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

void NotchView::loadURLs(const QList<QUrl>& urls, QObject* context,
                         std::function<void(const QList<QUrl>&)> deliver) {
    for (const QUrl& url : urls) {
        if (!url.isValid())
            continue;
        QTimer::singleShot(0, context, [deliver, url] { deliver({url}); });
    }
}

NotchView::NotchView(NotchScreenModel& model, NotchServices& services, QWidget* parent)
    : QWidget(parent), m_model(model), m_services(services), m_animator(channels_) {
    setObjectName(QStringLiteral("notchView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);
    setPalette(notchPalette());
    applyPanelStyle(*this);
    resize(int(NotchGeometry::panelSize.width), int(NotchGeometry::panelSize.height));
    m_strokeOverlay = new DropStroke(*this);
    m_strokeOverlay->hide();

    connect(&m_animator, &SpringAnimator::frame, this, &NotchView::onFrame);
    connect(&model, &NotchScreenModel::expandedChanged, this,
            [this] { refresh(m_model.expanded() ? springOpen() : springClose()); });
    connect(&model, &NotchScreenModel::geometryChanged, this, [this] { refresh(std::nullopt); });
    // Only the stroke follows a drag: a shape that is opening or closing keeps its spring.
    connect(&model, &NotchScreenModel::dropTargetedChanged, this, &NotchView::syncDropStroke);

    connect(&services, &NotchServices::activityChanged, this, &NotchView::activityInputsChanged);

    m_lastActivity = services.hasActivity();
    refresh(std::nullopt);
}

NotchView::~NotchView() = default;

ExpandedContent* NotchView::expandedContent() const {
    return m_expanded;
}

ClosedActivity* NotchView::closedActivity() const {
    return m_activity;
}

void NotchView::activityInputsChanged() {
    const bool activity = m_services.hasActivity();
    if (activity == m_lastActivity)
        return;
    m_lastActivity = activity;
    refresh(springOpen());
}

QRect NotchView::hitArea() const {
    const NotchGeometry& geometry = m_model.geometry();
    const NotchRect hit = geometry.hitRect(m_model.expanded(), m_lastActivity);
    const NotchRect frame = geometry.panelFrame();
    // The engine's space is y-up; the view's top is the frame's top edge.
    const QRectF area(hit.x - frame.x, frame.y + frame.height - (hit.y + hit.height), hit.width, hit.height);
    return area.toAlignedRect().intersected(rect());
}

void NotchView::refresh(std::optional<Spring> spring) {
    m_lastActivity = m_services.hasActivity();
    syncHitArea();
    const Appearance target =
        appearance(m_model.geometry(), m_model.expanded(), m_lastActivity, m_model.dropTargeted());
    syncContent(target);
    const std::vector<std::pair<int, double>> targets{
        {width_, target.size.width},
        {height_, target.size.height},
        {topRadius_, target.shape.topRadius},
        {bottomRadius_, target.shape.bottomRadius},
        {shadow_, target.shadowOpacity},
        {expandedShown_, target.content == Content::expanded ? 1.0 : 0.0},
        {activityShown_, target.content == Content::activity ? 1.0 : 0.0},
    };
    if (spring) {
        m_lastSpring = spring;
        m_animator.animateTo(targets, *spring);
    } else {
        for (const auto& [channel, value] : targets)
            m_animator.jumpTo(channel, value);
    }
    syncDropStroke();
    onFrame();
}

void NotchView::syncDropStroke() {
    const bool shown = m_model.expanded() && m_model.dropTargeted();
    m_strokeOverlay->setVisible(shown);
    if (shown) {
        m_strokeOverlay->raise();
        m_strokeOverlay->update();
    }
}

void NotchView::Fade::enter(QWidget* content) {
    picture = snapshot(content);
    leaving = false;
    content->hide();
}

void NotchView::Fade::leave(QWidget* content) {
    // Content still hidden was never shown: its arrival picture is what was on screen.
    if (!content->isHidden() || picture.isNull())
        picture = snapshot(content);
    leaving = true;
}

void NotchView::Fade::settle(QWidget* content, double shown) {
    if (content && content->isHidden() && shown >= 0.999) {
        content->show();
        picture = QPixmap();
    }
    if (leaving && shown <= 0.001) {
        picture = QPixmap();
        leaving = false;
    }
}

namespace {
// Content leaves later, never at once: a click inside it (the header's settings button, a home block)
// may be what closed the panel, and that click's handler is still running.
template <class Content> void retire(QPointer<Content>& content) {
    content->hide();
    content->deleteLater();
    content = nullptr;
}
} // namespace

void NotchView::syncContent(const Appearance& target) {
    // The open panel's content: built afresh at each opening, dropped at each closing.
    if (target.content == Content::expanded && !m_expanded) {
        m_expanded = new ExpandedContent(m_model, m_services, this);
        m_expanded->setGeometry(expandedFrame());
        m_expandedFade.enter(m_expanded);
    } else if (target.content != Content::expanded && m_expanded) {
        m_expandedFade.leave(m_expanded);
        retire(m_expanded);
    }
    if (target.content == Content::activity && !m_activity) {
        m_activity = new ClosedActivity(m_services, m_model.geometry().notchSize.width, this);
        m_activity->setGeometry(activityFrame());
        m_activityFade.enter(m_activity);
    } else if (target.content != Content::activity && m_activity) {
        m_activityFade.leave(m_activity);
        retire(m_activity);
    }
    if (m_activity)
        m_activity->setNotchWidth(m_model.geometry().notchSize.width);
    placeChildren();
}

void NotchView::finishAnimations() {
    for (int channel = 0; channel < channels_; ++channel)
        m_animator.jumpTo(channel, m_animator.target(channel));
    onFrame();
}

bool NotchView::isAnimating() const {
    return m_animator.isRunning();
}

void NotchView::onFrame() {
    m_expandedFade.settle(m_expanded, m_animator.value(expandedShown_));
    m_activityFade.settle(m_activity, m_animator.value(activityShown_));
    // Only what was drawn before and what is drawn now: the rest of the panel stays transparent.
    const QRect bounds = paintBounds();
    update(bounds | m_lastPaintBounds);
    m_lastPaintBounds = bounds;
    if (m_strokeOverlay->isVisible())
        m_strokeOverlay->update();
    const QPainterPath path = outline();
    if (path != m_lastOutline) {
        m_lastOutline = path;
        emit shapeChanged(path);
    }
}

QRectF NotchView::shapeRect() const {
    const double w = std::max(0.0, m_animator.value(width_));
    const double h = std::max(0.0, m_animator.value(height_));
    return QRectF((width() - w) / 2, 0, w, h);
}

NotchShape NotchView::currentShape() const {
    return {std::max(0.0, m_animator.value(topRadius_)), std::max(0.0, m_animator.value(bottomRadius_))};
}

double NotchView::shadowOpacity() const {
    return std::clamp(m_animator.value(shadow_), 0.0, 1.0);
}

QPainterPath NotchView::outline() const {
    return currentShape().path(shapeRect());
}

QRect NotchView::expandedFrame() const {
    const NotchSize size = NotchGeometry::expandedSize;
    return QRect(int(std::round((width() - size.width) / 2)), 0, int(size.width), int(size.height));
}

QRect NotchView::activityFrame() const {
    const NotchSize size = m_model.geometry().shapeSize(false, true);
    return QRect(int(std::round((width() - size.width) / 2)), 0, int(std::round(size.width)),
                 int(std::round(size.height)));
}

void NotchView::placeChildren() {
    if (m_expanded)
        m_expanded->setGeometry(expandedFrame());
    if (m_activity)
        m_activity->setGeometry(activityFrame());
    m_strokeOverlay->setGeometry(rect());
}

void NotchView::syncHitArea() {
    if (const QRect area = hitArea(); area != m_lastHitArea) {
        m_lastHitArea = area;
        emit hitAreaChanged(area);
    }
}

void NotchView::resizeEvent(QResizeEvent*) {
    syncHitArea();
    placeChildren();
    onFrame();
}

void NotchView::setShadowDrawn(bool drawn) {
    if (drawn == m_shadowDrawn)
        return;
    m_shadowDrawn = drawn;
    m_shadowCache = QImage();
    m_shadowCacheOutline = QPainterPath();
    m_lastPaintBounds = paintBounds();
    update();
}

QRect NotchView::paintBounds() const {
    QRectF bounds = shapeRect();
    if (!m_expandedFade.picture.isNull())
        bounds |= QRectF(expandedFrame());
    if (!m_activityFade.picture.isNull())
        bounds |= QRectF(activityFrame());
    // Antialiased edges spill a pixel; the shadow reaches further.
    const int margin = 2 + (m_shadowDrawn && shadowOpacity() > 0.005 ? shadowReach : 0);
    return bounds.toAlignedRect().adjusted(-margin, -margin, margin, margin) & rect();
}

QImage NotchView::shadowImage(const QPainterPath& path) const {
    QImage image(QSize(int(std::ceil(width() * shadowScale)), int(std::ceil(height() * shadowScale))),
                 QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(shadowScale, shadowScale);
    painter.translate(0, shadowOffsetY);
    painter.fillPath(path, Qt::black);
    painter.end();
    blurAlpha(image, shadowBoxRadius);
    return image;
}

const QImage& NotchView::cachedShadow(const QPainterPath& path) {
    if (m_shadowCache.isNull() || path != m_shadowCacheOutline) {
        m_shadowCache = shadowImage(path);
        m_shadowCacheOutline = path;
    }
    return m_shadowCache;
}

void NotchView::paintEvent(QPaintEvent*) {
    if (!m_painted) {
        m_painted = true;
        // The icon font is loaded once the closed notch has been drawn (which needs no glyph), so it
        // neither holds up the first frame nor waits for the middle of the first opening.
        QTimer::singleShot(0, this, [] { Symbols::fontFamily(); });
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = outline();
    const double shadow = shadowOpacity();
    if (m_shadowDrawn && shadow > 0.005) {
        const QImage& blurred = cachedShadow(path);
        painter.save();
        painter.setOpacity(shadow);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(0, 0, blurred.width() / shadowScale, blurred.height() / shadowScale),
                          blurred);
        painter.restore();
    }
    painter.fillPath(path, Qt::black);

    // Content fading in or out is drawn from its snapshot: opacity, and for the open panel a scale
    // from 0.96 about its top centre.
    if (!m_expandedFade.picture.isNull()) {
        const double shown = std::clamp(m_animator.value(expandedShown_), 0.0, 1.0);
        const QRect frame = expandedFrame();
        const double scale = contentScaleFrom + (1 - contentScaleFrom) * shown;
        painter.save();
        painter.setOpacity(shown);
        painter.translate(frame.center().x(), frame.top());
        painter.scale(scale, scale);
        painter.translate(-frame.width() / 2.0, 0);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(QRectF(0, 0, frame.width(), frame.height()), m_expandedFade.picture,
                           QRectF(m_expandedFade.picture.rect()));
        painter.restore();
    }
    if (!m_activityFade.picture.isNull()) {
        const double shown = std::clamp(m_animator.value(activityShown_), 0.0, 1.0);
        painter.save();
        painter.setOpacity(shown);
        painter.drawPixmap(QRectF(activityFrame()), m_activityFade.picture,
                           QRectF(m_activityFade.picture.rect()));
        painter.restore();
    }
}

void NotchView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls() || !carriesFiles(event->mimeData()->urls())) {
        event->ignore();
        return;
    }
    const bool inside = shapeRect().contains(event->position());
    m_model.setDropTargeted(inside);
    // Accept the enter either way, so moves keep coming while the drag crosses into the notch.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void NotchView::dragMoveEvent(QDragMoveEvent* event) {
    const bool inside = shapeRect().contains(event->position());
    m_model.setDropTargeted(inside);
    if (inside) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void NotchView::dragLeaveEvent(QDragLeaveEvent* event) {
    m_model.setDropTargeted(false);
    event->accept();
}

void NotchView::dropEvent(QDropEvent* event) {
    m_model.setDropTargeted(false);
    if (!event->mimeData()->hasUrls() || !carriesFiles(event->mimeData()->urls()) ||
        !shapeRect().contains(event->position())) {
        event->ignore();
        return;
    }
    ShelfModel& shelf = m_services.shelf();
    // Each file reaches the shelf in a call of its own, after the drop has returned; the shelf itself
    // keeps only files it does not hold yet.
    loadURLs(event->mimeData()->urls(), &shelf, [&shelf](const QList<QUrl>& urls) { shelf.add(urls); });
    m_model.setSelected(NotchTool::shelf);
    // Like every other tool switch, tell the hub what the open panel shows now.
    if (m_model.expanded())
        m_services.show(ExpandedContent::currentTool(m_services.settings().tools(), NotchTool::shelf));
    // Dropped files are copied onto the shelf, never moved away from where they came from.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
