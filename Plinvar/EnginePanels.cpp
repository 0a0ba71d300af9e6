#include "Plinvar/EnginePanels.h"

#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/views/NotchView.h"
#include "platform/linux/LinuxDragProbe.h"
#include "platform/linux/X11Panel.h"

PanelFactory makeX11Panels(LinuxDragProbe& dragProbe) {
    return [&dragProbe](NotchScreenModel& model, NotchServices& services) -> std::unique_ptr<PanelWindow> {
        auto panel = std::make_unique<X11Panel>();
        auto* view = new NotchView(model, services);
        QObject::connect(view, &NotchView::shapeChanged, panel.get(), &X11Panel::setShape);
        // A clipped window never shows the shadow around the outline.
        QObject::connect(panel.get(), &X11Panel::clippedChanged, view,
                         [view](bool clipped) { view->setShadowDrawn(!clipped); });
        QObject::connect(view, &NotchView::hitAreaChanged, panel.get(), &X11Panel::setHitArea);
        panel->setContent(view);
        panel->setShape(view->outline());
        panel->setHitArea(view->hitArea());
        view->setShadowDrawn(!panel->isClipped());
        // Where the desktop has no tray, the application menu opens from a right-click on the notch.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(view, &QWidget::customContextMenuRequested, view,
                         [view, &services](const QPoint& at) {
                             if (services.showApplicationMenu)
                                 services.showApplicationMenu(view->mapToGlobal(at));
                         });
        // A text field that took the keyboard gives it back when the notch closes.
        QObject::connect(&model, &NotchScreenModel::expandedChanged, panel.get(),
                         [panel = panel.get(), &model] {
                             if (!model.expanded())
                                 panel->returnFocus();
                         });
        QObject::connect(&model, &NotchScreenModel::dropTargetedChanged, panel.get(),
                         [&dragProbe, &model] { dragProbe.setFileDragOver(model.dropTargeted()); });
        return panel;
    };
}
