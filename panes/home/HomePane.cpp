#include "panes/home/HomePane.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/home/HomeBlock.h"

#include <QBoxLayout>

QList<QList<HomeWidget>> HomePane::columns(const NotchSettings& settings) {
    QList<QList<HomeWidget>> result;
    for (HomeColumn column : {HomeColumn::left, HomeColumn::center, HomeColumn::right}) {
        QList<HomeWidget> widgets = settings.widgets(column);
        if (!widgets.isEmpty())
            result.append(std::move(widgets));
    }
    return result;
}

int HomePane::blockSpacing(qsizetype columnCount) {
    return columnCount == 1 ? 18 : 14;
}

HomePane::HomePane(NotchServices& services, Select select, QWidget* parent)
    : QWidget(parent), m_services(services), m_select(std::move(select)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    m_row->setSpacing(columnSpacing);
    NotchSettings& settings = services.settings();
    connect(&settings, &NotchSettings::homeOrderChanged, this, &HomePane::rebuild);
    connect(&settings, &NotchSettings::homeColumnsChanged, this, &HomePane::rebuild);
    rebuild();
}

QList<HomeBlock*> HomePane::blocks() const {
    QList<HomeBlock*> result;
    for (QWidget* column : m_columns)
        for (HomeBlock* block : column->findChildren<HomeBlock*>(Qt::FindDirectChildrenOnly))
            result.append(block);
    return result;
}

void HomePane::rebuild() {
    const QList<QList<HomeWidget>> next = columns(m_services.settings());
    // The signals also come for assignments that leave the placement as it was.
    if (m_built && next == m_shown)
        return;
    m_built = true;
    m_shown = next;
    // Old columns go later: the change may come from a click still running inside one of them.
    for (QWidget* column : std::as_const(m_columns)) {
        m_row->removeWidget(column);
        column->hide();
        column->deleteLater();
    }
    m_columns.clear();
    if (m_message) {
        m_row->removeWidget(m_message);
        m_message->hide();
        m_message->deleteLater();
        m_message = nullptr;
    }

    if (m_shown.isEmpty()) {
        m_message = new PaneMessage(QStringLiteral("square.grid.2x2"),
                                    notchText("Choose what Home shows in Settings › Home screen."),
                                    std::nullopt, this);
        m_message->setObjectName(QStringLiteral("homeEmpty"));
        m_row->addWidget(m_message, 1);
        m_message->show();
        return;
    }
    const int spacing = blockSpacing(m_shown.size());
    for (const QList<HomeWidget>& widgets : std::as_const(m_shown)) {
        auto* column = new QWidget(this);
        column->setObjectName(QStringLiteral("homeColumn"));
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        stack->addStretch(1);
        for (qsizetype i = 0; i < widgets.size(); ++i) {
            if (i > 0)
                stack->addSpacing(spacing);
            stack->addWidget(new HomeBlock(widgets.at(i), m_services, m_select, column), 0, Qt::AlignLeft);
        }
        stack->addStretch(1);
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_row->addWidget(column, 1);
        m_columns.append(column);
        column->show();
    }
}
