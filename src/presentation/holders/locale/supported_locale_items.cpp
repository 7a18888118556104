/*
 * Serves a fixed list of languages to views, one row each, with the entry wrapped in a
 * SupportedLocaleItem under a single role.
 */
#include "presentation/holders/locale/supported_locale_items.h"

SupportedLocaleListModel::SupportedLocaleListModel(QList<SupportedLocale> entries, QObject *parent)
    : QAbstractListModel(parent), m_entries(std::move(entries))
{
}

int SupportedLocaleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SupportedLocaleListModel::data(const QModelIndex &index, int role) const
{
    // Another role or an index outside the list gives an invalid QVariant, so at() below gets an
    // existing row.
    if (role != LanguageRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue(SupportedLocaleItem(m_entries.at(index.row())));
}

QHash<int, QByteArray> SupportedLocaleListModel::roleNames() const
{
    return {{LanguageRole, "language"}};
}
