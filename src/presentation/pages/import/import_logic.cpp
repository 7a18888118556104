/*
 * Judges a link by a trimmed copy, leaving the text itself unchanged.
 */
#include "presentation/pages/import/import_logic.h"

bool link_import::isBlankLink(const QString &text)
{
    return text.trimmed().isEmpty();
}

ImportLogic::ImportLogic(QObject *parent) : QObject(parent) {}
