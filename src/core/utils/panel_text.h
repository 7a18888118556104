// Panel texts shown as plain text (node names, plan names, ticket subjects
// and messages, notice and article titles, order fields) are cut before they
// reach a text view. A text view lays out the whole text it is given, even
// to show one elided line: a node name of a megabyte held the window for a
// third of a second and a ticket message of 5 MB for seconds. The cut is
// marked with "…".
#pragma once

#include <QString>
#include <QStringView>

namespace paneltext {

// The longest texts the screens are handed, in UTF-16 code units, the mark
// included: names, titles, subjects and order fields (one or a few lines),
// and ticket messages (a conversation bubble).
inline constexpr qsizetype kLineLimit = 256;
inline constexpr qsizetype kMessageLimit = 4096;

// What marks a cut.
inline constexpr char16_t kCutMark = u'\u2026';

// `text` itself when it is at most `limit` code units long; otherwise its
// longest start that ends on a character boundary and leaves room for the
// mark, followed by "…". A character is never split: not a surrogate pair,
// not a letter and its combining marks, not an emoji sequence.
QString cut(const QString &text, qsizetype limit);

// The largest position at most `at` where `text` may be cut: a grapheme
// boundary. When the character that spans `at` starts at 0 (a run of
// combining marks longer than `at`), the nearest code-point boundary, so a
// surrogate pair still stays whole. `at` beyond the text gives its size.
qsizetype cutPosition(QStringView text, qsizetype at);

} // namespace paneltext
