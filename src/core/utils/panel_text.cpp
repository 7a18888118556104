#include "core/utils/panel_text.h"

#include <QTextBoundaryFinder>

namespace paneltext {

qsizetype cutPosition(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return text.size();
    if (at <= 0)
        return 0;
    // Only the start up to the code point at `at` is looked at (whether a
    // character ends at `at` depends on nothing after it), so a cut costs
    // the length of what is kept, not of the whole text.
    const qsizetype next = at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.left(at + next));
    finder.setPosition(at);
    if (finder.isAtBoundary())
        return at;
    const qsizetype previous = finder.toPreviousBoundary();
    if (previous > 0)
        return previous;
    return text[at].isLowSurrogate() && text[at - 1].isHighSurrogate() ? at - 1 : at;
}

QString cut(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    if (limit <= 0)
        return {};
    QString out = text.left(cutPosition(text, limit - 1));
    out += QChar(kCutMark);
    return out;
}

} // namespace paneltext
