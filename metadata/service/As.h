#pragma once
#include <memory>

#include "metadata/service/MetadataError.h"

// Views an object as another of its interfaces; fails when the object does not offer it.
// An empty reference fails the same way, so callers never get an empty view by accident.
template <class T, class U>
std::shared_ptr<T> as(const std::shared_ptr<U>& object)
{
    if (auto view = std::dynamic_pointer_cast<T>(object))
        return view;
    throw MetadataError(QStringLiteral("The object does not support this interface"));
}
