/*
 * Keeps type numbers in the order they were added, duplicates included; types() gives the whole
 * vector by reference, without a copy.
 */
#pragma once
#include <vector>

#include "metadata/service/Search.h"

class SearchTypeList : public ISearchTypes {
public:
    void Add(int type) override { m_types.push_back(type); }
    int Count() const override { return static_cast<int>(m_types.size()); }
    int Item(int index) const override;

    const std::vector<int>& types() const { return m_types; }
    void clear() { m_types.clear(); }

private:
    std::vector<int> m_types;
};
