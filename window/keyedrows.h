#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The rows of a lazily built list: each row a few values under the model's role names, the
// first of them its key (a product id, an entry's id). setRows() brings the model to a new list
// in place: rows that stay keep their place and their delegates (with the keyboard focus and
// whatever is open in them), rows that went are removed, new rows inserted, moved rows moved,
// and a row whose values changed is updated. An install therefore changes one row, not the list.
class KeyedRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using Row = QVariantList; // the values in the order of the role names; the first is the key

    // `roles` name the values of a row, the key first.
    explicit KeyedRows(QByteArrayList roles, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    // The row of that key, or -1.
    [[nodiscard]] Q_INVOKABLE int indexOf(const QString &key) const;
    // The value under `role` of row `row`; undefined outside the list.
    [[nodiscard]] Q_INVOKABLE QVariant value(int row, const QString &role) const;

    // Brings the rows to `rows` with the fewest changes it finds; a key given twice keeps its
    // first row.
    void setRows(const QList<Row> &rows);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] static QString keyOf(const Row &row) { return row.value(0).toString(); }
    void removeMissing(const QSet<QString> &wanted);

    QByteArrayList m_roles;
    QList<Row> m_rows;
};
