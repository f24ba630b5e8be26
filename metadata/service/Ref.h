#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "metadata/service/MetadataError.h"

// The handle every member of the object model hands back. An empty answer ("nothing there")
// is allowed, but using it throws MetadataError, so the step that relies on the object fails
// the way every other failed call fails, and its own error handling applies. Ask "is there
// one?" with the explicit bool where that is the question.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(std::shared_ptr<U> object) noexcept : m_object(std::move(object)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) noexcept : m_object(other.shared()) {}

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    explicit operator bool() const noexcept { return static_cast<bool>(m_object); }

    // The object itself, unchecked: for views (as<T>) and identity comparisons.
    const std::shared_ptr<T>& shared() const noexcept { return m_object; }
    T* get() const noexcept { return m_object.get(); }
    void reset() noexcept { m_object.reset(); }

    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a.m_object; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept { return a.get() == b.get(); }

private:
    T& checked() const
    {
        if (!m_object)
            throw MetadataError(QStringLiteral("Object variable not set"));
        return *m_object;
    }

    std::shared_ptr<T> m_object;
};

template <class T, class... Args>
Ref<T> makeRef(Args&&... args)
{
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}
