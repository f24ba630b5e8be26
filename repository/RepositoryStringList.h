/*
 * An IStringList over a QStringList that is taken at construction and not changed afterwards.
 */
#pragma once
#include <QStringList>

#include "metadata/service/StringList.h"

class RepositoryStringList : public IStringList {
public:
    explicit RepositoryStringList(QStringList items) : m_items(std::move(items)) {}
    int Count() const override;
    QString Item(int index) const override;

private:
    QStringList m_items;
};
