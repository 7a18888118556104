// HTML from the panel (plan descriptions, notices, help articles) before it
// reaches a rich-text view.
//
// Qt's rich text fetches every image and style reference it meets, from
// whatever host the text names, outside the tunnel. So panel HTML is rebuilt
// from an allow-list: text, structure and formatting tags (paragraphs,
// breaks, headings, lists, bold/italic/underline, spans, divs, links, tables)
// stay; scripts, style sheets, event attributes and any image or style
// reference that is not a data: URI go. Links keep their text and an http,
// https or mailto target (the views draw them and give them no action).
//
// What passes is also bounded, so that laying it out never holds the window:
// Qt's layout of a 5 MB description took minutes and more than a gigabyte,
// an article of 10,000 nested elements 21 s, and tables nested a few dozen
// deep do not finish. Past any of the caps below the rest is left out and
// the place is marked with "…".
#pragma once

#include <QString>
#include <QtGlobal>

namespace panelhtml {

// The longest result, in UTF-16 code units: markup, text, the mark and the
// end tags of whatever is still open included.
inline constexpr qsizetype kMaxOutput = 8 * 1024;
// How deep kept elements nest; deeper ones are left out with their content.
inline constexpr int kMaxDepth = 32;
// How deep tables nest (each level multiplies the work of laying them out),
// and how many cells one text may hold.
inline constexpr int kMaxTableDepth = 3;
inline constexpr int kMaxTableCells = 200;
// How many elements that start a line (paragraphs, breaks, list items, rows,
// blocks) one text may hold; past them the rest is left out.
inline constexpr int kMaxLines = 300;
// How much of the input is read at all, in UTF-16 code units: markup that is
// dropped costs reading too.
inline constexpr qsizetype kMaxInput = 256 * 1024;

// The allow-listed form of a piece of panel HTML. Every tag and attribute in
// the result is written anew (lower-case names, double-quoted, escaped
// values) and every element is closed where it ends (end tags that close
// nothing go; the ends HTML implies, as of a paragraph at the next block or
// a list item at the next item, are written out); text outside tags is kept,
// with a bare "<" or ">" escaped, and is never cut inside a character or a
// character reference.
QString sanitize(const QString &html);

// True when a panel text is HTML: it holds a comment or a tag of an HTML
// element ("<p>", "</div>", "<br/>", "<img ...>", "<script>") within its
// first kMaxInput code units (no more of it is shown). Anything else is
// plain text and is shown as such.
bool isHtml(const QString &text);

} // namespace panelhtml
