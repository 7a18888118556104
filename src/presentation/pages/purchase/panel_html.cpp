/*
 * Rewrites HTML against fixed tag and attribute tables, and tells HTML from plain text. A
 * Sanitizer makes one forward pass: run() gives the text between tags to text() and stops at a "<"
 * for markup(), which skips comments and declarations or has readTag() parse a tag and handle()
 * decide whether to write it again. These methods share the read position, the output and the drop
 * state, so nothing inside a dropped container is written. Attribute values are decoded before
 * they are checked and escaped again when written. isHtml() works apart from that pass and shares
 * just the tag tables.
 */
#include "presentation/pages/purchase/panel_html.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

namespace panelhtml {

namespace {

// Tags that are kept, with the attributes each may carry (besides the
// common ones below).
const QHash<QString, QSet<QString>> &allowedTags()
{
    // Built on the first call and shared afterwards, so handle() can compare constFind() with
    // constEnd() of the same table. Keys must be lower case, as lookups are case-sensitive and
    // names arrive lower-cased. An empty set still allows the common attributes.
    static const QHash<QString, QSet<QString>> tags{
        {"p", {}},
        {"br", {}},
        {"hr", {"width", "size"}},
        {"h1", {}},
        {"h2", {}},
        {"h3", {}},
        {"h4", {}},
        {"h5", {}},
        {"h6", {}},
        {"ul", {"type"}},
        {"ol", {"type", "start"}},
        {"li", {"value"}},
        {"dl", {}},
        {"dt", {}},
        {"dd", {}},
        {"b", {}},
        {"strong", {}},
        {"i", {}},
        {"em", {}},
        {"u", {}},
        {"s", {}},
        {"del", {}},
        {"strike", {}},
        {"ins", {}},
        {"sub", {}},
        {"sup", {}},
        {"small", {}},
        {"big", {}},
        {"code", {}},
        {"pre", {}},
        {"tt", {}},
        {"kbd", {}},
        {"samp", {}},
        {"cite", {}},
        {"q", {}},
        {"blockquote", {}},
        {"center", {}},
        {"font", {"color", "size", "face"}},
        {"span", {}},
        {"div", {}},
        {"a", {"href", "name"}},
        {"img", {"src", "width", "height", "alt"}},
        {"table", {"border", "cellpadding", "cellspacing", "width", "height", "bgcolor"}},
        {"caption", {}},
        {"thead", {}},
        {"tbody", {}},
        {"tfoot", {}},
        {"tr", {"bgcolor"}},
        {"td", {"colspan", "rowspan", "width", "height", "valign", "bgcolor", "nowrap"}},
        {"th", {"colspan", "rowspan", "width", "height", "valign", "bgcolor", "nowrap"}},
    };
    return tags;
}

// Being listed here is not enough to be written: handle() sends style through sanitizeStyle() and
// the others through isSafeCssValue().
const QSet<QString> kCommonAttributes{"style", "align", "dir", "title"};

// Elements without an end tag. handle() writes no end tag for them, so a stray "</br>" leaves
// nothing.
const QSet<QString> kVoidTags{"br",   "hr",     "img",   "meta",  "link",  "base", "input", "col",
                              "area", "source", "embed", "param", "track", "wbr",  "keygen"};

// Their text is not markup: skipped up to their own end tag.
const QSet<QString> kRawTextTags{"script", "style",   "textarea", "title",    "xmp",
                                 "iframe", "noembed", "noframes", "noscript", "plaintext"};

// Dropped together with everything inside them.
const QSet<QString> kDroppedContainers{"head",  "object", "applet",   "svg",    "math",    "template", "audio",
                                       "video", "canvas", "frameset", "select", "picture", "map"};

// Elements known to HTML that are neither kept nor dropped with their
// content: the tag goes, its text stays. Used only to tell HTML from plain
// text.
const QSet<QString> kOtherKnownTags{
    "html", "body",    "meta",   "link",       "base",  "section", "article", "header", "footer", "nav",
    "main", "aside",   "figure", "figcaption", "label", "form",    "input",   "button", "option", "abbr",
    "mark", "address", "col",    "colgroup",   "frame", "source",  "embed",   "param",  "nobr"};

// Expects a lower-case name. Tags that sanitize() removes count too, because a text holding
// "<script>" is still HTML.
bool isKnownTag(const QString &name)
{
    return allowedTags().contains(name) || kRawTextTags.contains(name) || kDroppedContainers.contains(name) ||
           kOtherKnownTags.contains(name);
}

// "-", "_" and ":" belong to the name so that a custom tag is read whole: "<b-x>" is looked up as
// "b-x" and fails, where stopping at "-" would have matched "b".
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

// The blanks that HTML itself knows. QChar::isSpace() would also take a no-break space, which does
// not end a name or a value in HTML.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Leaves "&" alone, so a reference already in the source, such as "&nbsp;", still works in the
// output. "a < b" becomes "a &lt; b".
QString escapeText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

// Unlike escapeText() this escapes "&" as well, since the value has been decoded by now: "a&amp;b"
// came in as "a&b" and must go out as "a&amp;b". The double quote matters because handle() puts
// values in double quotes; a single quote can stay.
QString escapeAttribute(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Character references in an attribute value: numeric ones and the named
// ones that can spell a scheme or a CSS function.
QString decodeEntities(QStringView text)
{
    // Keys are lower case because the name is lower-cased before the lookup. A name that is not
    // listed stays in the text as written, ampersand included.
    static const QHash<QString, QString> kNamed{
        {"amp", "&"},    {"lt", "<"},     {"gt", ">"},
        {"quot", "\""},  {"apos", "'"},   {"nbsp", QString(QChar(0xA0))},
        {"colon", ":"},  {"tab", "\t"},   {"newline", "\n"},
        {"sol", "/"},    {"bsol", "\\"},  {"lpar", "("},
        {"rpar", ")"},   {"period", "."}, {"comma", ","},
        {"semi", ";"},   {"excl", "!"},   {"num", "#"},
        {"percnt", "%"}, {"commat", "@"}, {"equals", "="},
        {"lowbar", "_"}, {"hyphen", "-"}, {"dash", "-"},
    };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        // j scans ahead while i stays on the "&", so a failed match can write the "&" and go on
        // with the next character. Decoded output is not read again: "&amp;lt;" gives "&lt;" and
        // not "<".
        qsizetype j = i + 1;
        if (j < text.size() && text[j] == u'#') {
            ++j;
            bool hex = false;
            if (j < text.size() && (text[j] == u'x' || text[j] == u'X')) {
                hex = true;
                ++j;
            }
            const qsizetype digitsStart = j;
            char32_t code = 0;
            bool overflow = false;
            while (j < text.size()) {
                const QChar d = text[j];
                int v = -1;
                if (d >= u'0' && d <= u'9')
                    v = d.unicode() - '0';
                else if (hex && d.toLower() >= u'a' && d.toLower() <= u'f')
                    v = d.toLower().unicode() - 'a' + 10;
                if (v < 0)
                    break;
                code = code * (hex ? 16 : 10) + char32_t(v);
                // Clamped after each digit, so the next step (at most 0x110000 * 16 + 15) fits in
                // 32 bits. Without this a long run of digits could wrap round to a valid
                // character.
                if (code > 0x10FFFF)
                    overflow = true, code = 0x110000;
                ++j;
            }
            if (j == digitsStart) { // "&#" without digits stays as it is
                out += c;
                ++i;
                continue;
            }
            // The semicolon is optional: "&#58" and "&#x3A;" (3 * 16 + 10 = 58) both give ":".
            if (j < text.size() && text[j] == u';')
                ++j;
            // Zero, surrogates and numbers past the last code point are no characters to write, so
            // they become the replacement character.
            if (overflow || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            out += QString::fromUcs4(&code, 1);
            i = j;
            continue;
        }
        // Takes up to 32 letters or digits as the name. The whole run has to match, so "&ampx" is
        // looked up as "ampx" and stays as it is.
        while (j < text.size() && text[j].isLetterOrNumber() && j - i <= 32)
            ++j;
        const QString name = text.mid(i + 1, j - i - 1).toString().toLower();
        const auto found = kNamed.constFind(name);
        if (!name.isEmpty() && found != kNamed.constEnd()) {
            out += *found;
            if (j < text.size() && text[j] == u';')
                ++j;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// The value with every white space and control character removed and
// lower-cased: what a URL parser would see as its scheme.
QString schemeView(const QString &value)
{
    // For comparison alone; handle() writes the value itself, not this form. " JAVA\nscript:x" is
    // seen here as "javascript:x".
    QString out;
    for (QChar c : value) {
        if (c.unicode() > 0x20 && c.unicode() != 0x7F && c.unicode() != 0xA0)
            out += c.toLower();
    }
    return out;
}

// Works on the reduced form, so "DATA: image/png" counts as a data URI too.
bool isDataUri(const QString &value)
{
    return schemeView(value).startsWith(QLatin1String("data:"));
}

// A target without one of these schemes, such as the relative "/help", fails. handle() then leaves
// out the href but keeps the link and its text.
bool isLinkTarget(const QString &value)
{
    const QString v = schemeView(value);
    return v.startsWith(QLatin1String("http://")) || v.startsWith(QLatin1String("https://")) ||
           v.startsWith(QLatin1String("mailto:"));
}

// One CSS declaration value: colour functions and url(data:...) are the only
// functions allowed; escapes, at-rules and markup are refused.
bool isSafeCssValue(const QString &value)
{
    // Lower-cased once so the comparisons below hold for any spelling. A backslash is refused
    // outright because a CSS escape can spell a letter: "\75rl" means "url".
    const QString lower = value.toLower();
    if (lower.contains(u'\\') || lower.contains(u'@') || lower.contains(u'<') || lower.contains(u'>') ||
        lower.contains(QLatin1String("javascript")) || lower.contains(QLatin1String("expression")))
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (lower[i] != u'(')
            continue;
        // Walks back from the "(" to find the function's name: "1px solid rgb(0,0,0)" gives "rgb".
        // A "(" with nothing before it gives an empty name, and the value is refused.
        qsizetype s = i;
        while (s > 0 && (lower[s - 1].isLetterOrNumber() || lower[s - 1] == u'-'))
            --s;
        const QString function = lower.mid(s, i - s);
        if (function == QLatin1String("rgb") || function == QLatin1String("rgba") || function == QLatin1String("hsl") ||
            function == QLatin1String("hsla"))
            continue;
        if (function != QLatin1String("url"))
            return false;
        // Blanks and quotes may stand before the address, so url( 'data:...') is judged like
        // url(data:...).
        qsizetype k = i + 1;
        while (k < lower.size() && (isSpace(lower[k]) || lower[k] == u'"' || lower[k] == u'\''))
            ++k;
        if (!lower.mid(k).startsWith(QLatin1String("data:")))
            return false;
    }
    // "url" without a parenthesis right after it is not a function call the
    // parser would take, but refuse any other spelling of it too.
    for (qsizetype at = lower.indexOf(QLatin1String("url")); at >= 0;
         at = lower.indexOf(QLatin1String("url"), at + 3)) {
        // "url" at the end of the value, or followed by anything but "(", is refused, even as part
        // of a longer word. "url (" with a blank fails here for that reason.
        if (at + 3 >= lower.size() || lower[at + 3] != u'(')
            return false;
    }
    return true;
}

// Takes the raw attribute value and decodes it itself; a value decoded beforehand would be decoded
// twice. Declarations that fail are left out one by one, and an empty result tells handle() to
// omit the attribute.
QString sanitizeStyle(const QString &rawStyle)
{
    QString style = decodeEntities(rawStyle);
    // CSS comments go first, so they cannot split a word the checks look for.
    for (qsizetype start = style.indexOf(QLatin1String("/*")); start >= 0; start = style.indexOf(QLatin1String("/*"))) {
        const qsizetype end = style.indexOf(QLatin1String("*/"), start + 2);
        style.remove(start, end < 0 ? style.size() - start : end + 2 - start);
    }
    QStringList kept;
    // A ";" inside url(data:...) would split it; such a value then fails the
    // checks in pieces and is dropped, which is safe.
    for (const QString &declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        // Skips a piece with no colon or with nothing before it. Splitting at the first colon
        // leaves the one in "url(data:" inside the value.
        if (colon <= 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        bool nameOk = !property.isEmpty();
        for (QChar c : property)
            nameOk = nameOk && (c.isLetter() || c == u'-');
        // "behavior" and "binding" are properties that can attach script in some engines.
        // Searching for them anywhere in the name also catches prefixed forms such as
        // "-moz-binding".
        if (!nameOk || property.contains(QLatin1String("behavior")) || property.contains(QLatin1String("binding")) ||
            value.isEmpty() || !isSafeCssValue(value))
            continue;
        // Written in one uniform shape: "COLOR:red;;x" ends up as "color: red".
        kept.append(property + QStringLiteral(": ") + value);
    }
    return kept.join(QStringLiteral("; "));
}

// One attribute as readTag() found it, with a lower-case name. The value is empty both for a bare
// attribute such as nowrap and for an empty quoted one.
struct Attribute
{
    QString name;
    QString value; // raw, entities not decoded
};

struct Tag
{
    QString name;
    bool end = false;
    // Matters for dropped containers: "<svg/>" opens nothing that would have to be skipped. On a
    // kept tag it has no effect, and "<div/>" is written as "<div>".
    bool selfClosing = false;
    QList<Attribute> attributes;
};

// Holds the state of one pass. Position and output are not reset, so an instance serves a single
// run().
class Sanitizer
{
public:
    explicit Sanitizer(const QString &input) : m_in(input) {}

    // Ends because markup() moves m_pos past the "<" on each of its paths. A new branch there must
    // do the same, or this loop would not finish.
    QString run()
    {
        while (m_pos < m_in.size()) {
            const qsizetype lt = m_in.indexOf(u'<', m_pos);
            if (lt < 0) {
                text(QStringView(m_in).mid(m_pos));
                break;
            }
            text(QStringView(m_in).mid(m_pos, lt - m_pos));
            m_pos = lt;
            markup();
        }
        return m_out;
    }

private:
    // The drop check sits here so that run() can pass on text without knowing whether it lies
    // inside a dropped container.
    void text(QStringView t)
    {
        if (m_dropDepth == 0 && !t.isEmpty())
            m_out += escapeText(t);
    }

    // mid() clips at the end of the input, so a shorter remainder compares unequal instead of
    // being read past its end.
    bool startsWithAt(qsizetype at, QLatin1String what) const
    {
        return QStringView(m_in).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
    }

    // At a "<": a comment, CDATA, a declaration, a tag, or a bare "<".
    void markup()
    {
        // Comments and CDATA are tested before the general "<!" case because they end at their own
        // marker, not at the first ">". Otherwise "<!-- a > b -->" would leave " b -->" as text.
        // If the end marker is absent, the rest of the input is skipped.
        const qsizetype at = m_pos;
        const QChar next = at + 1 < m_in.size() ? m_in[at + 1] : QChar();
        if (startsWithAt(at, QLatin1String("<!--"))) {
            const qsizetype end = m_in.indexOf(QLatin1String("-->"), at + 4);
            m_pos = end < 0 ? m_in.size() : end + 3;
            return;
        }
        if (startsWithAt(at, QLatin1String("<![CDATA["))) {
            const qsizetype end = m_in.indexOf(QLatin1String("]]>"), at + 9);
            m_pos = end < 0 ? m_in.size() : end + 3;
            return;
        }
        if (next == u'!' || next == u'?') {
            const qsizetype end = m_in.indexOf(u'>', at + 2);
            m_pos = end < 0 ? m_in.size() : end + 1;
            return;
        }
        const bool endTag = next == u'/';
        const qsizetype nameAt = at + (endTag ? 2 : 1);
        if (nameAt >= m_in.size() || !m_in[nameAt].isLetter()) {
            if (endTag) { // "</ ...>" and "</>" are dropped like comments
                const qsizetype end = m_in.indexOf(u'>', at + 2);
                m_pos = end < 0 ? m_in.size() : end + 1;
                return;
            }
            // A "<" before anything but a letter is plain text, so "3 < 5" survives as "3 &lt; 5".
            // Moving on by one lets run() read what follows as usual.
            text(u"<");
            m_pos = at + 1;
            return;
        }
        std::optional<Tag> tag = readTag(nameAt, endTag);
        if (!tag) { // the input ends inside a tag: the rest is not text
            m_pos = m_in.size();
            return;
        }
        handle(*tag);
    }

    // Parses from the first letter of the name to the closing ">" and leaves m_pos right behind
    // it. If the input ends first it returns nothing and leaves m_pos untouched, so the caller has
    // to move it.
    std::optional<Tag> readTag(qsizetype nameAt, bool endTag)
    {
        Tag tag;
        tag.end = endTag;
        qsizetype i = nameAt;
        while (i < m_in.size() && isNameChar(m_in[i]))
            ++i;
        tag.name = m_in.mid(nameAt, i - nameAt).toLower();
        while (true) {
            // A "/" between attributes is skipped like a blank; right before ">" it marks the tag
            // as self-closing.
            while (i < m_in.size() && (isSpace(m_in[i]) || m_in[i] == u'/')) {
                if (m_in[i] == u'/' && i + 1 < m_in.size() && m_in[i + 1] == u'>')
                    tag.selfClosing = true;
                ++i;
            }
            if (i >= m_in.size())
                return std::nullopt;
            if (m_in[i] == u'>') {
                m_pos = i + 1;
                return tag;
            }
            // An attribute name runs to a blank, "/", ">" or "=" (a "<" or a
            // quote in it is just part of the name).
            const qsizetype attrAt = i;
            // The first character is taken unchecked. It can be a stray "=", which the loop below
            // would stop at, and without this step no progress would be made.
            ++i;
            while (i < m_in.size() && !isSpace(m_in[i]) && m_in[i] != u'/' && m_in[i] != u'>' && m_in[i] != u'=')
                ++i;
            Attribute attribute{m_in.mid(attrAt, i - attrAt).toLower(), QString()};
            // j looks past blanks for a "=" while i stays at the end of the name, so "a = b" is
            // one attribute and "a b" is two.
            qsizetype j = i;
            while (j < m_in.size() && isSpace(m_in[j]))
                ++j;
            if (j < m_in.size() && m_in[j] == u'=') {
                ++j;
                while (j < m_in.size() && isSpace(m_in[j]))
                    ++j;
                if (j >= m_in.size())
                    return std::nullopt;
                if (m_in[j] == u'"' || m_in[j] == u'\'') {
                    // The value runs to the same kind of quote, so a ">" inside it, as in title="a
                    // > b", does not end the tag.
                    const qsizetype close = m_in.indexOf(m_in[j], j + 1);
                    if (close < 0)
                        return std::nullopt;
                    attribute.value = m_in.mid(j + 1, close - j - 1);
                    i = close + 1;
                } else {
                    // An unquoted value ends at a blank or ">". A "/" stays part of it, as paths
                    // need.
                    qsizetype k = j;
                    while (k < m_in.size() && !isSpace(m_in[k]) && m_in[k] != u'>')
                        ++k;
                    attribute.value = m_in.mid(j, k - j);
                    i = k;
                }
            }
            tag.attributes.append(attribute);
        }
    }

    // The order of the tests matters. Raw text comes first, even inside a dropped container, so
    // that "</svg>" within a script cannot end the surrounding svg. The drop state comes before
    // the allow-list, so kept tags inside a container vanish as well.
    void handle(const Tag &tag)
    {
        if (!tag.end && kRawTextTags.contains(tag.name)) {
            skipRawText(tag.name);
            return;
        }
        if (kDroppedContainers.contains(tag.name)) {
            if (tag.end) {
                // Just the name that opened the region is counted. In "<svg><svg></svg>a</svg>b"
                // the depth goes 1, 2, 1, 0, so "a" is dropped and "b" is kept.
                if (m_dropDepth > 0 && tag.name == m_dropName && --m_dropDepth == 0)
                    m_dropName.clear();
            } else if (!tag.selfClosing && !kVoidTags.contains(tag.name)) {
                if (m_dropDepth == 0) {
                    m_dropName = tag.name;
                    m_dropDepth = 1;
                } else if (tag.name == m_dropName) {
                    ++m_dropDepth;
                }
            }
            return;
        }
        if (m_dropDepth > 0)
            return;
        const auto allowed = allowedTags().constFind(tag.name);
        // Only the tag itself disappears; the text after it is still written.
        if (allowed == allowedTags().constEnd())
            return;
        if (tag.end) {
            if (!kVoidTags.contains(tag.name))
                m_out += QStringLiteral("</") + tag.name + u'>';
            return;
        }
        QString attributes;
        bool hasImage = false;
        QSet<QString> seen;
        for (const Attribute &a : tag.attributes) {
            // The first of several equal names wins, as in HTML parsers. The name is noted before
            // its value is checked, so a refused first href is not replaced by a second one.
            if (seen.contains(a.name) || (!kCommonAttributes.contains(a.name) && !allowed->contains(a.name)))
                continue;
            seen.insert(a.name);
            QString value = decodeEntities(a.value).trimmed();
            if (a.name == QLatin1String("style")) {
                // Starts from the raw value, not from the one decoded above, because
                // sanitizeStyle() does its own decoding.
                value = sanitizeStyle(a.value);
                if (value.isEmpty())
                    continue;
            } else if (a.name == QLatin1String("href")) {
                if (!isLinkTarget(value))
                    continue;
            } else if (a.name == QLatin1String("src")) {
                if (!isDataUri(value))
                    continue;
                hasImage = true;
            } else if (!isSafeCssValue(value)) { // colours, sizes, names: nothing that loads
                // An empty value passes this check, so a bare nowrap is written as nowrap="".
                continue;
            }
            attributes += u' ' + a.name + QStringLiteral("=\"") + escapeAttribute(value) + u'"';
        }
        // Without an accepted src there is nothing to draw, so the whole img goes, its alt text
        // included.
        if (tag.name == QLatin1String("img") && !hasImage)
            return;
        m_out += u'<' + tag.name + attributes + u'>';
    }

    // Starts right after the opening tag and moves m_pos behind the matching end tag. If there is
    // none, the rest of the input counts as raw text and is skipped.
    void skipRawText(const QString &name)
    {
        const QString closing = QStringLiteral("</") + name;
        qsizetype from = m_pos;
        while (true) {
            const qsizetype at = m_in.indexOf(closing, from, Qt::CaseInsensitive);
            if (at < 0) {
                m_pos = m_in.size();
                return;
            }
            const qsizetype after = at + closing.size();
            // The name must end here, so "</scripts>" does not close a script and the search goes
            // on behind it.
            if (after >= m_in.size() || isSpace(m_in[after]) || m_in[after] == u'>' || m_in[after] == u'/') {
                const qsizetype end = m_in.indexOf(u'>', after);
                m_pos = end < 0 ? m_in.size() : end + 1;
                return;
            }
            from = after;
        }
    }

    // A reference, not a copy: the string must outlive the Sanitizer. sanitize() keeps to this by
    // using a temporary within one expression.
    const QString &m_in;
    qsizetype m_pos = 0;
    QString m_out;
    QString m_dropName;
    // Above zero while inside a dropped container; m_dropName is set for just as long.
    int m_dropDepth = 0;
};

} // namespace

QString sanitize(const QString &html)
{
    return Sanitizer(html).run();
}

bool isHtml(const QString &text)
{
    // The opener is enough; the comment need not be closed.
    if (text.contains(QLatin1String("<!--")))
        return true;
    for (qsizetype lt = text.indexOf(u'<'); lt >= 0; lt = text.indexOf(u'<', lt + 1)) {
        qsizetype i = lt + 1;
        if (i < text.size() && text[i] == u'/')
            ++i;
        const qsizetype nameAt = i;
        // Takes letters and digits alone, unlike isNameChar(), so "<b-x>" stops at "-" and fails
        // the delimiter test below.
        while (i < text.size() && text[i].isLetterOrNumber())
            ++i;
        if (i == nameAt)
            continue;
        // A blank, ">" or "/" must follow the name. That way "a<b" at the end of a text stays
        // plain text.
        if (i >= text.size() || !(isSpace(text[i]) || text[i] == u'>' || text[i] == u'/'))
            continue;
        if (isKnownTag(text.mid(nameAt, i - nameAt).toLower()))
            return true;
    }
    return false;
}

} // namespace panelhtml
