#pragma once
// A report-style list (the look of every list window) over a ReportListModel it owns.
// Positions and columns are 1-based, as the windows count them.
#include <optional>

#include <QList>
#include <QPoint>
#include <QSet>
#include <QStringList>
#include <QTreeView>

class ReportListModel;

class ReportListView : public QTreeView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    ReportListModel* listModel() const { return m_model; }

    // Shorthand for listModel()->setColumns() and listModel()->setColumnAlignment().
    void setColumns(const QStringList& headers);
    void setColumnAlignment(int column1Based, Qt::Alignment alignment);

    // Column widths in twips, first column first. A width of 0 hides the column.
    void setColumnWidthsTwips(const QList<int>& twips);
    void setColumnWidthTwips(int column1Based, int twips);
    int columnWidthTwips(int column1Based) const;
    // Hidden columns stay hidden across clears and bulk fills.
    void setColumnHiddenAt(int column1Based, bool hidden);
    bool isColumnHiddenAt(int column1Based) const;

    std::optional<int> selectedPosition() const;
    // Selects the row (and makes it current) without counting as a click; out of range does nothing.
    void selectPosition(int position);
    // Selects the row under a point (viewport coordinates); no row clears the selection.
    void selectAt(const QPoint& viewportPos);
    void clearSelection();
    void ensureSelectedVisible();

    // A row's cells in shown column order, hidden columns left out.
    QStringList shownCells(int position) const;
    // The headers in shown order, hidden columns left out.
    QStringList shownHeaders() const;
    // A cell of the selected row; empty when nothing is selected.
    QString selectedText(int column1Based) const;

    // Hit test in viewport coordinates.
    std::optional<int> positionAt(const QPoint& viewportPos) const;

signals:
    // A row clicked with the mouse, or reached with the keyboard.
    void itemClicked(int position);
    // A row double-clicked, or Enter pressed on the selected row.
    void itemDoubleClicked(int position);
    // Any mouse button pressed on the list (viewport coordinates), after the list has handled it.
    void mousePressed(Qt::MouseButton button, QPoint viewportPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reapplyColumns();

    ReportListModel* m_model; // child of this view
    QList<int> m_widthsTwips;
    QSet<int> m_hidden; // 0-based logical columns
};
