// The selectable languages as the screens see them: one language behind
// read-only typed properties, and the constant list of them as a model whose
// rows carry it in the role "language".
#pragma once

#include "presentation/holders/locale/locale_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class SupportedLocaleItem
{
    Q_GADGET
    // False for "no language" (none of the entries matches).
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // "ru", "en", "zh_TW"; empty when not valid, as are the texts.
    Q_PROPERTY(QString locale READ locale CONSTANT)
    // The English name.
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString nativeName READ nativeName CONSTANT)
    Q_PROPERTY(QString flag READ flag CONSTANT)

public:
    SupportedLocaleItem() = default;
    explicit SupportedLocaleItem(std::optional<SupportedLocale> entry) : m_entry(std::move(entry)) {}

    const std::optional<SupportedLocale> &entry() const { return m_entry; }

    bool isValid() const { return m_entry.has_value(); }
    QString locale() const { return m_entry ? m_entry->locale.name() : QString(); }
    QString name() const { return m_entry ? m_entry->name : QString(); }
    QString nativeName() const { return m_entry ? m_entry->nativeName : QString(); }
    QString flag() const { return m_entry ? m_entry->flag : QString(); }

    bool operator==(const SupportedLocaleItem &) const = default;

private:
    std::optional<SupportedLocale> m_entry;
};

Q_DECLARE_METATYPE(SupportedLocaleItem)

// A fixed list of languages, in the order the choices show them.
class SupportedLocaleListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { LanguageRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit SupportedLocaleListModel(QList<SupportedLocale> entries, QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_entries.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SupportedLocale> m_entries;
};
