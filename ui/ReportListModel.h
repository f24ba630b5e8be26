#pragma once
// The one model of every report list: rows of cell texts plus an icon key. A key that has no
// image shows the "Other" image, so every row keeps its icon gap; an empty key shows none.
// Rows are kept in a deque so inserting at the top (position 1) costs O(1); bulk fills reset
// the model once instead of signalling every row.
#include <deque>

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's icon key, on column 0.
    static constexpr int IconKeyRole = Qt::UserRole + 1;

    explicit ReportListModel(QObject* parent = nullptr);

    // Sets the column headers (resets the model; rows are kept).
    void setColumns(const QStringList& headers);
    QStringList columns() const { return m_headers; }
    int columnTotal() const { return static_cast<int>(m_headers.size()); }
    // A column's alignment, for its cells and its header; left unless set. Kept across new
    // headers and clears.
    void setColumnAlignment(int column1Based, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column1Based) const;

    void clear();
    // The new row becomes position 1.
    void insertTop(const QStringList& cells, const QString& iconKey = {});
    // The new row becomes the last position.
    void append(const QStringList& cells, const QString& iconKey = {});

    int count() const { return static_cast<int>(m_rows.size()); }

    // Positions and columns are 1-based; out of range reads give an empty text.
    QString text(int position, int column) const;
    // Writes one cell of an existing row (a cell past the row's end extends it); false when out of range.
    bool setText(int position, int column, const QString& text);
    QString iconKey(int position) const;
    bool setIconKey(int position, const QString& iconKey);
    // All cells of a row, in column order (every column, hidden ones too).
    QStringList cells(int position) const;

    // Bulk fill: between beginBulk() and endBulk() no per-row signal is sent; the model resets
    // once. Calls nest; the outermost pair counts.
    void beginBulk();
    void endBulk();
    bool inBulk() const { return m_bulkDepth > 0; }

    // RAII form of beginBulk()/endBulk().
    class BulkFill {
    public:
        explicit BulkFill(ReportListModel& model) : m_model(model) { m_model.beginBulk(); }
        ~BulkFill() { m_model.endBulk(); }
        BulkFill(const BulkFill&) = delete;
        BulkFill& operator=(const BulkFill&) = delete;

    private:
        ReportListModel& m_model;
    };

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        QStringList cells;
        QString iconKey;
    };

    const Row* rowAt(int position) const;
    Row* rowAt(int position);

    QStringList m_headers;
    QList<Qt::Alignment> m_alignments; // by 0-based column; missing ones are left
    std::deque<Row> m_rows;
    int m_bulkDepth = 0;
};
