/*
 * Serves a vector fixed at construction through a collection interface, and puts each index
 * through one bounds check, so a bad index throws instead of reading past the end.
 */
#pragma once
#include <memory>
#include <vector>

#include "metadata/service/MetadataError.h"
#include "metadata/service/Ref.h"

// A 1-based list for any collection interface whose Item(int) gives a shared element.
template <class Interface, class Element>
class ItemList : public Interface {
public:
    explicit ItemList(std::vector<Ref<Element>> items) : m_items(std::move(items)) {}

    int Count() const override { return static_cast<int>(m_items.size()); }
    Ref<Element> Item(int index) const override { return m_items[checkIndex(index, Count())]; }

    static std::size_t checkIndex(int index, int count)
    {
        // With 3 items, 1 gives 0 and 3 gives 2, while 0 and 4 throw.
        if (index < 1 || index > count)
            throw MetadataError(QStringLiteral("Index %1 is out of range (1 to %2).").arg(index).arg(count));
        return static_cast<std::size_t>(index - 1);
    }

private:
    std::vector<Ref<Element>> m_items;
};
