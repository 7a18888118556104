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
#pragma once

#include <QString>

namespace panelhtml {

// The allow-listed form of a piece of panel HTML. Every tag and attribute in
// the result is written anew (lower-case names, double-quoted, escaped
// values); text outside tags is kept, with a bare "<" or ">" escaped.
QString sanitize(const QString &html);

// True when a panel text is HTML: it holds a comment or a tag of an HTML
// element ("<p>", "</div>", "<br/>", "<img ...>", "<script>"). Anything else
// is plain text and is shown as such.
bool isHtml(const QString &text);

} // namespace panelhtml
