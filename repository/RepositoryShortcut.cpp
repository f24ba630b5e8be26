#include "repository/RepositoryShortcut.h"

#include "metadata/service/MetadataError.h"
#include "repository/HeaderBlock.h"
#include "repository/ProjectContext.h"

Ref<IObjectInfo> RepositoryShortcut::Target() const
{
    if ((!m_target || provisional(HeaderBlock::Targets)) && !block().takeTarget(position())) {
        auto target = row().targetId ? context()->findById(row().targetId) : nullptr;
        if (!target)
            throw MetadataError(QStringLiteral("The target of shortcut '%1' was not found.").arg(Name()));
        // A listing may serve the target from the shortcut's own block, which must not hold itself.
        if (&target->block() == &block())
            return target;
        m_target = target;
    }
    return m_target;
}
