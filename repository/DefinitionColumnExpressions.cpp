/*
 * Maps a caller's index to a place in the vector: 0 and 1 both give m_items[0], 2 gives
 * m_items[1].
 */
#include "repository/DefinitionColumnExpressions.h"

#include "repository/ItemList.h"

Ref<IColumnExpression> DefinitionColumnExpressions::Item(int index) const
{
    using List = ItemList<IColumnExpressions, IColumnExpression>;
    return m_items[List::checkIndex(index == 0 ? 1 : index, Count())];
}
