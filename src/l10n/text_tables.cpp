/*
 * Finds a row of text by its key. findText() covers each table in textTables(), while
 * findErrorText() covers errorTexts() alone; both build a hash index on their first call and keep
 * it. The indexes store pointers to rows and views of their keys, so the tables must outlive them.
 */
#include "l10n/localized_text.h"

#include <QHash>

namespace {

using Index = QHash<QStringView, const LocalizedText *>;

// First row wins when a key repeats (the table check rejects repeats).
void addToIndex(Index &index, l10n::TextTable table)
{
    for (const LocalizedText &row : table) {
        if (!index.contains(row.key))
            index.insert(row.key, &row);
    }
}

const LocalizedText *find(const Index &index, QStringView key)
{
    // A key without a row gives null, which callers have to expect.
    return index.value(key, nullptr);
}

} // namespace

std::span<const l10n::TextTable> l10n::textTables()
{
    // Order matters: for a repeated key, the table listed first wins. A new table must be added
    // here before findText() can see it.
    static const TextTable tables[] = {
        errorTexts(),         sharedViewTexts(),    palvenorKitTexts(),   palvenorEntryTexts(),
        palvenorHomeTexts(),  settingsAboutTexts(), supportInviteTexts(), subscriptionPageTexts(),
        zentarServersTexts(), zentarAccountTexts(), purchaseTexts(),
    };
    return tables;
}

const LocalizedText *l10n::findText(QStringView key)
{
    // Initialising a local static runs once, even when several threads make the first call
    // together.
    static const Index index = [] {
        Index out;
        for (TextTable table : textTables())
            addToIndex(out, table);
        return out;
    }();
    return find(index, key);
}

const LocalizedText *l10n::findErrorText(QStringView key)
{
    static const Index index = [] {
        Index out;
        addToIndex(out, errorTexts());
        return out;
    }();
    return find(index, key);
}
