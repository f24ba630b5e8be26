/*
 * Stores rows of texts with an icon key and serves them to Qt views, turning the 1-based positions
 * and columns of its own calls into 0-based indexes. Changes outside a bulk fill send the matching
 * model signal. Inside one they touch the data silently, because beginBulk has already opened a
 * reset that endBulk will close. A row may hold fewer or more cells than there are headers, and
 * missing cells read as empty.
 */
#include "ui/ReportListModel.h"

#include "ui/IconSet.h"

ReportListModel::ReportListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ReportListModel::setColumns(const QStringList& headers)
{
    // The outermost beginBulk already holds a reset open; a second one here would end too early
    // for the views.
    if (inBulk()) {
        m_headers = headers;
        return;
    }
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void ReportListModel::setColumnAlignment(int column1Based, Qt::Alignment alignment)
{
    if (column1Based < 1)
        return;
    // Columns skipped over get the default, so setting column 3 first stores left for 1 and 2.
    while (m_alignments.size() < column1Based)
        m_alignments.append(Qt::AlignLeft | Qt::AlignVCenter);
    m_alignments[column1Based - 1] = alignment;
    // An alignment may be set before its header exists. It is only stored then, and the reset in a
    // later setColumns makes the views read it.
    if (inBulk() || column1Based > columnTotal())
        return;
    emit headerDataChanged(Qt::Horizontal, column1Based - 1, column1Based - 1);
    if (count() > 0)
        emit dataChanged(index(0, column1Based - 1), index(count() - 1, column1Based - 1), {Qt::TextAlignmentRole});
}

Qt::Alignment ReportListModel::columnAlignment(int column1Based) const
{
    if (column1Based < 1 || column1Based > m_alignments.size())
        return Qt::AlignLeft | Qt::AlignVCenter;
    return m_alignments.at(column1Based - 1);
}

void ReportListModel::clear()
{
    // Clearing an empty model sends no reset, which spares the views a rebuild.
    if (m_rows.empty())
        return;
    if (inBulk()) {
        m_rows.clear();
        return;
    }
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ReportListModel::insertTop(const QStringList& cells, const QString& iconKey)
{
    if (inBulk()) {
        m_rows.push_front(Row{cells, iconKey});
        return;
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.push_front(Row{cells, iconKey});
    endInsertRows();
}

void ReportListModel::append(const QStringList& cells, const QString& iconKey)
{
    if (inBulk()) {
        m_rows.push_back(Row{cells, iconKey});
        return;
    }
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(Row{cells, iconKey});
    endInsertRows();
}

// The pointer stays valid while rows are added at either end of the deque, but clear() invalidates
// it.
const ReportListModel::Row* ReportListModel::rowAt(int position) const
{
    if (position < 1 || position > count())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(position - 1)];
}

ReportListModel::Row* ReportListModel::rowAt(int position)
{
    if (position < 1 || position > count())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(position - 1)];
}

QString ReportListModel::text(int position, int column) const
{
    const Row* row = rowAt(position);
    if (!row || column < 1 || column > row->cells.size())
        return {};
    return row->cells.at(column - 1);
}

bool ReportListModel::setText(int position, int column, const QString& text)
{
    Row* row = rowAt(position);
    if (!row || column < 1)
        return false;
    // Writing column 5 of a two-cell row first adds empty cells up to 5, then overwrites the last.
    while (row->cells.size() < column)
        row->cells.append(QString());
    row->cells[column - 1] = text;
    // A cell past the last header is stored, but no valid index exists for it, so nothing is
    // signalled.
    if (!inBulk() && column <= columnTotal()) {
        const QModelIndex cell = index(position - 1, column - 1);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::AccessibleTextRole});
    }
    return true;
}

QString ReportListModel::iconKey(int position) const
{
    const Row* row = rowAt(position);
    return row ? row->iconKey : QString();
}

bool ReportListModel::setIconKey(int position, const QString& iconKey)
{
    Row* row = rowAt(position);
    if (!row)
        return false;
    row->iconKey = iconKey;
    // The icon belongs to column 0, so without columns there is no cell to refresh.
    if (!inBulk() && columnTotal() > 0) {
        const QModelIndex cell = index(position - 1, 0);
        emit dataChanged(cell, cell, {Qt::DecorationRole, IconKeyRole});
    }
    return true;
}

QStringList ReportListModel::cells(int position) const
{
    const Row* row = rowAt(position);
    if (!row)
        return {};
    QStringList all = row->cells;
    // Short rows are padded to the header count; cells beyond the headers are kept, so the result
    // can be longer than columnTotal().
    while (all.size() < columnTotal())
        all.append(QString());
    return all;
}

void ReportListModel::beginBulk()
{
    // Qt needs the reset announced before the first change, so the step from 0 to 1 opens it and
    // inner calls only count.
    if (m_bulkDepth++ == 0)
        beginResetModel();
}

void ReportListModel::endBulk()
{
    // An unmatched call is ignored, which keeps the depth from going negative and inBulk()
    // truthful.
    if (m_bulkDepth == 0)
        return;
    if (--m_bulkDepth == 0)
        endResetModel();
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    // A row has no children; answering count() for a valid parent would make a tree view see
    // nested copies of the list.
    return parent.isValid() ? 0 : count();
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnTotal();
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes that are out of range or come from another model, since the deque access
    // below checks no bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() < row.cells.size() ? row.cells.at(index.column()) : QString();
    case Qt::DecorationRole:
        if (index.column() != 0 || row.iconKey.isEmpty())
            return {};
        if (const QIcon icon = IconSet::icon(row.iconKey); !icon.isNull())
            return icon;
        return IconSet::icon(QStringLiteral("Other"));
    case Qt::TextAlignmentRole:
        return static_cast<int>(columnAlignment(index.column() + 1));
    case IconKeyRole:
        return index.column() == 0 ? QVariant(row.iconKey) : QVariant();
    default:
        return {};
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections without a text fall back to Qt's default, and m_headers.at() never
    // gets an invalid section.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnTotal())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(columnAlignment(section + 1));
    return {};
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
