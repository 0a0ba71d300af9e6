#include "Zorbel/tools/captures/CapturesModel.h"

#include "Zorbel/Observe.h"

void CapturesModel::tick(const QDateTime& now) {
    if (m_fresh && m_freshUntil.isValid() && now > m_freshUntil)
        observe::assign(this, m_fresh, std::optional<Item>(), &CapturesModel::freshChanged);
}
