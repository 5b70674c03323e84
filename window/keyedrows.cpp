/*
 * Brings the shown rows to a wanted list by small edits, each announced to the views as it is
 * made. setRows() first drops repeated keys, then removeMissing() takes out the rows no longer
 * wanted. One pass from the top then updates, inserts or moves rows until each place matches. Rows
 * are told apart by the text of their first value alone.
 */
#include "window/keyedrows.h"

#include <QSet>

namespace {

// Beyond this many rows out of place, the list is made afresh in one reset: finding each
// moved row costs a walk of the rows, and so many moves say it is a different list anyway.
constexpr int kMostMoves = 64;

} // namespace

KeyedRows::KeyedRows(QByteArrayList roles, QObject *parent) : QAbstractListModel(parent), m_roles(std::move(roles)) { }

int KeyedRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant KeyedRows::data(const QModelIndex &index, int role) const
{
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole, so their column is negative
    // and they give an undefined value.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(column);
}

QHash<int, QByteArray> KeyedRows::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

int KeyedRows::indexOf(const QString &key) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (keyOf(m_rows.at(i)) == key)
            return i;
    }
    return -1;
}

QVariant KeyedRows::value(int row, const QString &role) const
{
    const qsizetype column = m_roles.indexOf(role.toUtf8());
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(row).value(column);
}

void KeyedRows::removeMissing(const QSet<QString> &wanted)
{
    // From the end, a run of unwanted rows at a time.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (wanted.contains(keyOf(m_rows.at(last)))) {
            --last;
            continue;
        }
        // With A, x, y, B shown and A, B wanted, x and y go in one removal of rows 1 to 2. Working
        // from the end keeps the smaller indexes valid.
        int first = last;
        while (first > 0 && !wanted.contains(keyOf(m_rows.at(first - 1))))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void KeyedRows::setRows(const QList<Row> &given)
{
    // A key given twice keeps its first row.
    QList<Row> rows;
    rows.reserve(given.size());
    QSet<QString> seen;
    seen.reserve(given.size());
    for (const Row &row : given) {
        if (!seen.contains(keyOf(row))) {
            seen.insert(keyOf(row));
            rows.append(row);
        }
    }
    const int countBefore = count();
    removeMissing(seen);

    // Keys inserted below are not added here: after the duplicates are dropped, each key is looked
    // at for one place only.
    QSet<QString> present;
    present.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows))
        present.insert(keyOf(row));

    int moves = 0;
    // Before each step, the rows above `i` already equal the wanted ones.
    for (int i = 0; i < rows.size(); ++i) {
        const QString key = keyOf(rows.at(i));
        if (i < m_rows.size() && keyOf(m_rows.at(i)) == key) {
            if (m_rows.at(i) != rows.at(i)) {
                m_rows[i] = rows.at(i);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        if (!present.contains(key)) {
            // A run of new rows goes in at once.
            int end = i + 1;
            while (end < rows.size() && !present.contains(keyOf(rows.at(end))))
                ++end;
            beginInsertRows({}, i, end - 1);
            for (int j = i; j < end; ++j)
                m_rows.insert(j, rows.at(j));
            endInsertRows();
            i = end - 1;
            continue;
        }
        // A row that moves down counts once for each row that passes it: A, B, C to B, C, A takes
        // two moves, while C, A, B takes one.
        if (++moves > kMostMoves) {
            beginResetModel();
            m_rows = rows;
            endResetModel();
            break;
        }
        // The search needs no end check: the key is in `present`, and the rows up to `i` hold
        // other keys.
        int from = i + 1;
        while (keyOf(m_rows.at(from)) != key)
            ++from;
        beginMoveRows({}, from, from, {}, i);
        m_rows.move(from, i);
        endMoveRows();
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    if (count() != countBefore)
        Q_EMIT countChanged();
}
