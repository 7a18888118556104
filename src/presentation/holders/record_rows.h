// A list model over panel records whose rows change in place. show() takes
// the holder's new list and compares it with the rows shown, by identity
// (sameRecord, e.g. the same trade number):
// - the same records, or the shown ones followed by more (a further page):
//   the rows whose record changed report a data change, new rows are
//   inserted at the end;
// - the shown records minus some at the end: those rows are removed;
// - anything else (another order, another filter): the model is reset.
//
// The concrete model names QAbstractListModel as its base for moc and the QML
// tools (a template instance is no class they know):
//
//     #ifdef Q_MOC_RUN
//     class OrderListModel : public QAbstractListModel
//     #else
//     class OrderListModel : public RecordRows<OrderModel>
//     #endif
#pragma once

#include <QAbstractListModel>
#include <QList>

template <typename Record>
class RecordRows : public QAbstractListModel
{
public:
    explicit RecordRows(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int count() const { return static_cast<int>(m_records.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : count(); }
    const QList<Record> &records() const { return m_records; }

    void show(const QList<Record> &next)
    {
        const qsizetype shown = m_records.size();
        qsizetype common = 0;
        while (common < shown && common < next.size() && sameRecord(m_records.at(common), next.at(common)))
            ++common;
        if (common < shown && common < next.size()) {
            beginResetModel();
            m_records = next;
            endResetModel();
            return;
        }
        for (qsizetype i = 0; i < common; ++i) {
            if (m_records.at(i) == next.at(i))
                continue;
            m_records[i] = next.at(i);
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
        if (next.size() > shown) {
            beginInsertRows(QModelIndex(), static_cast<int>(shown), static_cast<int>(next.size() - 1));
            m_records.append(next.mid(shown));
            endInsertRows();
        } else if (next.size() < shown) {
            beginRemoveRows(QModelIndex(), static_cast<int>(next.size()), static_cast<int>(shown - 1));
            m_records.resize(next.size());
            endRemoveRows();
        }
    }

protected:
    // Whether two records are the same record (its fields may differ).
    virtual bool sameRecord(const Record &a, const Record &b) const = 0;

    const Record *recordAt(const QModelIndex &index) const
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_records.at(index.row());
    }

private:
    QList<Record> m_records;
};
