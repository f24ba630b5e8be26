#pragma once
#include <memory>

#include "metadata/service/MetadataError.h"
#include "metadata/service/Ref.h"

// Views an object as another of its interfaces; fails when the object does not offer it.
// An empty reference fails the same way, so callers never get an empty view by accident.
template <class T, class U>
Ref<T> as(const std::shared_ptr<U>& object)
{
    if (auto view = std::dynamic_pointer_cast<T>(object))
        return view;
    throw MetadataError(QStringLiteral("The object does not support this interface"));
}

template <class T, class U>
Ref<T> as(const Ref<U>& object)
{
    return as<T>(object.shared());
}
