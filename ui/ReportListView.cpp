/*
 * Shows the model as a flat list with single selection, and keeps column widths and hidden columns
 * in the view itself because a model reset makes the header lose them. The width and visibility
 * setters record their change and then call reapplyColumns, which also runs after each reset.
 * Positions passed in or out are one above the model's row. Mouse clicks and keyboard moves both
 * end in itemClicked, while selectPosition changes the selection without it.
 */
#include "ui/ReportListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/ReportListModel.h"
#include "ui/Twips.h"

ReportListView::ReportListView(QWidget* parent)
    : QTreeView(parent)
    , m_model(new ReportListModel(this))
{
    // Must come before the modelReset connection below: slots run in connection order, so the view
    // and header have rebuilt their sections by the time reapplyColumns runs.
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row and reuse its height, which matters for long lists.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(true);
    // A reset (clear, bulk fill, new columns) rebuilds the header: put widths and hidden columns back.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReportListView::reapplyColumns);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit itemClicked(index.row() + 1);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit itemDoubleClicked(index.row() + 1);
    });
}

void ReportListView::setColumns(const QStringList& headers)
{
    m_model->setColumns(headers);
}

void ReportListView::setColumnAlignment(int column1Based, Qt::Alignment alignment)
{
    m_model->setColumnAlignment(column1Based, alignment);
}

void ReportListView::setColumnWidthsTwips(const QList<int>& twips)
{
    m_widthsTwips = twips;
    // A width of 0 or less hides its column, but a positive one does not show a column hidden
    // earlier; only setColumnHiddenAt with false does that.
    for (int column = 0; column < twips.size(); ++column) {
        if (twips.at(column) <= 0)
            m_hidden.insert(column);
    }
    reapplyColumns();
}

void ReportListView::setColumnWidthTwips(int column1Based, int twips)
{
    if (column1Based < 1)
        return;
    // Setting column 3 first stores -1 for columns 1 and 2. They stay visible, because only the
    // column being set can enter m_hidden, and reapplyColumns leaves their width alone.
    while (m_widthsTwips.size() < column1Based)
        m_widthsTwips.append(-1); // -1: width not set
    m_widthsTwips[column1Based - 1] = twips;
    if (twips <= 0)
        m_hidden.insert(column1Based - 1);
    reapplyColumns();
}

int ReportListView::columnWidthTwips(int column1Based) const
{
    if (column1Based < 1 || column1Based > m_model->columnTotal() || isColumnHiddenAt(column1Based))
        return 0;
    // Reads the live width, so a column dragged by the user reports its new size. Rounding shows
    // too: at 15 twips per pixel, a width set to 1000 becomes 67 pixels and reads back as 1005.
    return pixelsToTwipsX(columnWidth(column1Based - 1));
}

void ReportListView::setColumnHiddenAt(int column1Based, bool hidden)
{
    if (column1Based < 1)
        return;
    if (hidden)
        m_hidden.insert(column1Based - 1);
    else
        m_hidden.remove(column1Based - 1);
    reapplyColumns();
}

bool ReportListView::isColumnHiddenAt(int column1Based) const
{
    return m_hidden.contains(column1Based - 1);
}

// Stored settings may cover more columns than the model has now; the surplus waits until headers
// for it exist. A visible column without a positive stored width keeps the width the header gave
// it.
void ReportListView::reapplyColumns()
{
    const int columns = m_model->columnTotal();
    for (int column = 0; column < columns; ++column) {
        const bool hidden = m_hidden.contains(column);
        setColumnHidden(column, hidden);
        if (!hidden && column < m_widthsTwips.size() && m_widthsTwips.at(column) > 0)
            setColumnWidth(column, twipsToPixelsX(m_widthsTwips.at(column)));
    }
}

std::optional<int> ReportListView::selectedPosition() const
{
    if (!selectionModel())
        return std::nullopt;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // Single selection mode means the first row is the only one.
    return rows.first().row() + 1;
}

void ReportListView::selectPosition(int position)
{
    if (position < 1 || position > m_model->count())
        return;
    const QModelIndex index = m_model->index(position - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportListView::selectAt(const QPoint& viewportPos)
{
    if (const auto position = positionAt(viewportPos))
        selectPosition(*position);
    else
        clearSelection();
}

void ReportListView::clearSelection()
{
    // This clears the current index as well, which the base class's clearSelection would keep, so
    // after a press on empty space no row is left as current.
    selectionModel()->clear();
}

void ReportListView::ensureSelectedVisible()
{
    if (const auto position = selectedPosition())
        scrollTo(m_model->index(*position - 1, 0));
}

QStringList ReportListView::shownCells(int position) const
{
    QStringList shown;
    if (position < 1 || position > m_model->count())
        return shown;
    // The user can drag sections, so the walk goes by visual place and maps each to its logical
    // column. With columns A, B and C, C dragged to the front and B hidden, the result is C, A.
    const QHeaderView* head = header();
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        if (logical < 0 || isColumnHidden(logical))
            continue;
        shown.append(m_model->text(position, logical + 1));
    }
    return shown;
}

QStringList ReportListView::shownHeaders() const
{
    QStringList shown;
    const QStringList headers = m_model->columns();
    const QHeaderView* head = header();
    for (int visual = 0; visual < head->count(); ++visual) {
        // The header's section count and the header texts come from different objects, so the
        // logical index is checked against both ends before use.
        const int logical = head->logicalIndex(visual);
        if (logical < 0 || logical >= headers.size() || isColumnHidden(logical))
            continue;
        shown.append(headers.at(logical));
    }
    return shown;
}

QString ReportListView::selectedText(int column1Based) const
{
    const auto position = selectedPosition();
    return position ? m_model->text(*position, column1Based) : QString();
}

std::optional<int> ReportListView::positionAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return std::nullopt;
    return index.row() + 1;
}

void ReportListView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so a slot on mousePressed finds the selection already updated by
    // this press.
    QTreeView::mousePressEvent(event);
    emit mousePressed(event->button(), event->position().toPoint());
}

void ReportListView::keyPressEvent(QKeyEvent* event)
{
    // Taken before the base class handles the key, as that may move the selection.
    const auto before = selectedPosition();
    const bool activate = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier;
    // The key is used up here and never reaches the base class, so its own activation handling
    // does not run as well. With no row selected it is accepted without a signal.
    if (activate) {
        if (before)
            emit itemDoubleClicked(*before);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
    // Comparing with the earlier position means a key that leaves the selection alone, such as
    // Down on the last row, emits nothing, while going from no selection to a row does.
    const auto after = selectedPosition();
    // Reaching a row with the keyboard is a click for the windows, so keyboard users get the tools too.
    if (after && after != before)
        emit itemClicked(*after);
}
