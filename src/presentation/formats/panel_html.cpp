#include "presentation/formats/panel_html.h"

#include "core/utils/panel_text.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace panelhtml {

namespace {

// Tags that are kept, with the attributes each may carry (besides the
// common ones below).
const QHash<QString, QSet<QString>> &allowedTags()
{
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

const QSet<QString> kCommonAttributes{"style", "align", "dir", "title"};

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

bool isKnownTag(QStringView spelled)
{
    if (spelled.size() > 10) // "blockquote", "figcaption": no element name is longer
        return false;
    const QString name = spelled.toString().toLower();
    return allowedTags().contains(name) || kRawTextTags.contains(name) || kDroppedContainers.contains(name) ||
           kOtherKnownTags.contains(name);
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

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
                if (code > 0x10FFFF)
                    overflow = true, code = 0x110000;
                ++j;
            }
            if (j == digitsStart) { // "&#" without digits stays as it is
                out += c;
                ++i;
                continue;
            }
            if (j < text.size() && text[j] == u';')
                ++j;
            if (overflow || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            out += QString::fromUcs4(&code, 1);
            i = j;
            continue;
        }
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
    QString out;
    for (QChar c : value) {
        if (c.unicode() > 0x20 && c.unicode() != 0x7F && c.unicode() != 0xA0)
            out += c.toLower();
    }
    return out;
}

bool isDataUri(const QString &value)
{
    return schemeView(value).startsWith(QLatin1String("data:"));
}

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
    const QString lower = value.toLower();
    if (lower.contains(u'\\') || lower.contains(u'@') || lower.contains(u'<') || lower.contains(u'>') ||
        lower.contains(QLatin1String("javascript")) || lower.contains(QLatin1String("expression")))
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (lower[i] != u'(')
            continue;
        qsizetype s = i;
        while (s > 0 && (lower[s - 1].isLetterOrNumber() || lower[s - 1] == u'-'))
            --s;
        const QString function = lower.mid(s, i - s);
        if (function == QLatin1String("rgb") || function == QLatin1String("rgba") || function == QLatin1String("hsl") ||
            function == QLatin1String("hsla"))
            continue;
        if (function != QLatin1String("url"))
            return false;
        qsizetype k = i + 1;
        while (k < lower.size() && (isSpace(lower[k]) || lower[k] == u'"' || lower[k] == u'\''))
            ++k;
        if (!QStringView(lower).mid(k).startsWith(QLatin1String("data:")))
            return false;
    }
    // "url" without a parenthesis right after it is not a function call the
    // parser would take, but refuse any other spelling of it too.
    for (qsizetype at = lower.indexOf(QLatin1String("url")); at >= 0;
         at = lower.indexOf(QLatin1String("url"), at + 3)) {
        if (at + 3 >= lower.size() || lower[at + 3] != u'(')
            return false;
    }
    return true;
}

QString sanitizeStyle(const QString &rawStyle)
{
    const QString decoded = decodeEntities(rawStyle);
    // CSS comments go first, so they cannot split a word the checks look for.
    QString style;
    style.reserve(decoded.size());
    for (qsizetype at = 0; at < decoded.size();) {
        const qsizetype start = decoded.indexOf(QLatin1String("/*"), at);
        if (start < 0) {
            style += QStringView(decoded).mid(at);
            break;
        }
        style += QStringView(decoded).mid(at, start - at);
        const qsizetype end = decoded.indexOf(QLatin1String("*/"), start + 2);
        at = end < 0 ? decoded.size() : end + 2;
    }
    QStringList kept;
    // A ";" inside url(data:...) would split it; such a value then fails the
    // checks in pieces and is dropped, which is safe.
    for (const QString &declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon <= 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        bool nameOk = !property.isEmpty();
        for (QChar c : property)
            nameOk = nameOk && (c.isLetter() || c == u'-');
        if (!nameOk || property.contains(QLatin1String("behavior")) || property.contains(QLatin1String("binding")) ||
            value.isEmpty() || !isSafeCssValue(value))
            continue;
        kept.append(property + QStringLiteral(": ") + value);
    }
    return kept.join(QStringLiteral("; "));
}

struct Attribute
{
    QString name;
    QString value; // raw, entities not decoded
};

struct Tag
{
    QString name;
    int id = -1; // a kept tag's number (tagId), else -1
    bool end = false;
    bool selfClosing = false;
    QList<Attribute> attributes;
};

// The kept tags by number, for the stack of open elements: sets of them are
// bit masks, so looking through the stack costs no string work.
const QStringList &tagNames()
{
    static const QStringList names = [] {
        QStringList all = allowedTags().keys();
        all.sort();
        Q_ASSERT(all.size() <= 64);
        return all;
    }();
    return names;
}

// The number of a kept tag; -1 for any other.
int tagId(const QString &name)
{
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> all;
        for (int i = 0; i < tagNames().size(); ++i)
            all.insert(tagNames().at(i), i);
        return all;
    }();
    return ids.value(name, -1);
}

using TagSet = quint64;

TagSet tagSet(std::initializer_list<const char *> names)
{
    TagSet set = 0;
    for (const char *name : names)
        set |= TagSet(1) << tagId(QString::fromLatin1(name));
    return set;
}

bool contains(TagSet set, int id)
{
    return (set >> id) & 1;
}

const TagSet kHeadings = tagSet({"h1", "h2", "h3", "h4", "h5", "h6"});
const TagSet kTableCells = tagSet({"td", "th"});
const TagSet kVoidKept = tagSet({"br", "hr", "img"});
// Tags that start a line: laying out a line costs Qt far more than a
// character on it.
const TagSet kStartsLine = kHeadings | tagSet({"br", "hr", "p", "div", "li", "dt", "dd", "tr", "pre", "blockquote",
                                               "ul", "ol", "dl", "table", "center", "caption"});
// Start tags that end an open paragraph, as in HTML.
const TagSet kClosesParagraph =
    kHeadings | tagSet({"p", "div", "ul", "ol", "dl", "pre", "table", "blockquote", "hr", "center", "li", "dt", "dd"});
const TagSet kTableScope = tagSet({"table", "td", "th", "caption"});
const TagSet kListScope = tagSet({"ul", "ol", "dl", "table", "td", "th", "caption", "blockquote"});
const TagSet kRowScope = tagSet({"tr", "table"});
const int kTable = tagId(QStringLiteral("table"));

// One element of the stack of open elements: shown when it and all its
// ancestors passed the caps.
struct OpenElement
{
    int id = -1;
    bool shown = false;
};

// How far down the stack an end tag or an implied end is looked for: an
// element further down is not closed by it. Keeps every tag's work bounded.
constexpr qsizetype kSearchWindow = 2 * kMaxDepth;

class Sanitizer
{
public:
    explicit Sanitizer(QStringView input) : m_in(input)
    {
        if (m_in.size() > kMaxInput) {
            m_in = m_in.left(kMaxInput);
            if (m_in.back().isHighSurrogate())
                m_in.chop(1);
            m_inputCut = true;
        }
    }

    QString run()
    {
        m_out.reserve(std::min(kMaxOutput, m_in.size() + 64));
        while (m_pos < m_in.size() && !m_full) {
            const qsizetype lt = m_in.indexOf(u'<', m_pos);
            if (lt < 0) {
                text(m_in.mid(m_pos));
                m_pos = m_in.size();
                break;
            }
            text(m_in.mid(m_pos, lt - m_pos));
            m_pos = lt;
            if (!m_full)
                markup();
        }
        if (m_inputCut)
            cut();
        closeTo(0);
        return m_out;
    }

private:
    // Whether `extra` more characters, and `extraClose` more of end tags to
    // write at the end, still leave room for the end tags and the mark.
    bool fits(qsizetype extra, qsizetype extraClose = 0) const
    {
        return m_out.size() + extra + m_closeLength + extraClose + 1 <= kMaxOutput;
    }

    bool hidden() const { return m_dropDepth > 0 || (!m_open.isEmpty() && !m_open.last().shown); }

    // The output is full (or the input was read only in part): the mark,
    // then nothing more.
    void cut()
    {
        if (m_full)
            return;
        m_full = true;
        if (m_markedAt != m_out.size())
            m_out += QChar(paneltext::kCutMark);
    }

    // Marks where an element too deep to show was left out, once for a run
    // of them.
    void markLeftOut()
    {
        if (m_markedAt == m_out.size())
            return;
        if (!fits(1)) {
            cut();
            return;
        }
        m_out += QChar(paneltext::kCutMark);
        m_markedAt = m_out.size();
    }

    void text(QStringView t)
    {
        if (t.isEmpty() || hidden())
            return;
        const qsizetype room = kMaxOutput - m_out.size() - m_closeLength - 1;
        if (t.size() <= room) {
            const QString escaped = escapeText(t);
            if (escaped.size() <= room) {
                m_out += escaped;
                return;
            }
        }
        // The longest start whose escaped form fits, ending on a character
        // boundary and not inside a character reference.
        qsizetype n = 0;
        for (qsizetype used = 0; n < t.size(); ++n) {
            used += t[n] == u'<' || t[n] == u'>' ? 4 : 1;
            if (used > room)
                break;
        }
        n = paneltext::cutPosition(t, n);
        for (qsizetype i = n - 1; i >= 0 && i >= n - 32; --i) {
            const QChar c = t[i];
            if (c == u'&') {
                n = i;
                break;
            }
            if (!(c.isLetterOrNumber() || c == u'#'))
                break;
        }
        m_out += escapeText(t.left(n));
        cut();
    }

    bool startsWithAt(qsizetype at, QLatin1String what) const
    {
        return m_in.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
    }

    // At a "<": a comment, CDATA, a declaration, a tag, or a bare "<".
    void markup()
    {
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

    std::optional<Tag> readTag(qsizetype nameAt, bool endTag)
    {
        Tag tag;
        tag.end = endTag;
        qsizetype i = nameAt;
        while (i < m_in.size() && isNameChar(m_in[i]))
            ++i;
        tag.name = m_in.mid(nameAt, i - nameAt).toString().toLower();
        tag.id = tagId(tag.name);
        // Only the attributes of a start tag that is kept are worth keeping.
        const bool keepAttributes = !endTag && tag.id >= 0;
        while (true) {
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
            ++i;
            while (i < m_in.size() && !isSpace(m_in[i]) && m_in[i] != u'/' && m_in[i] != u'>' && m_in[i] != u'=')
                ++i;
            const qsizetype attrEnd = i;
            qsizetype valueAt = -1;
            qsizetype valueEnd = -1;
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
                    const qsizetype close = m_in.indexOf(m_in[j], j + 1);
                    if (close < 0)
                        return std::nullopt;
                    valueAt = j + 1;
                    valueEnd = close;
                    i = close + 1;
                } else {
                    qsizetype k = j;
                    while (k < m_in.size() && !isSpace(m_in[k]) && m_in[k] != u'>')
                        ++k;
                    valueAt = j;
                    valueEnd = k;
                    i = k;
                }
            }
            if (keepAttributes) {
                Attribute attribute{m_in.mid(attrAt, attrEnd - attrAt).toString().toLower(), QString()};
                if (valueAt >= 0)
                    attribute.value = m_in.mid(valueAt, valueEnd - valueAt).toString();
                tag.attributes.append(attribute);
            }
        }
    }

    void handle(const Tag &tag)
    {
        if (tag.id >= 0) {
            if (m_dropDepth == 0)
                kept(tag);
            return;
        }
        if (!tag.end && kRawTextTags.contains(tag.name)) {
            skipRawText(tag.name);
            return;
        }
        if (kDroppedContainers.contains(tag.name)) {
            if (tag.end) {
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
    }

    // A tag of the allow-list.
    void kept(const Tag &tag)
    {
        const int id = tag.id;
        const bool isVoid = contains(kVoidKept, id);
        if (tag.end) {
            if (!isVoid)
                endTag(id);
            return;
        }
        impliedEnds(id);

        const bool parentShown = m_open.isEmpty() || m_open.last().shown;
        const bool isTable = id == kTable;
        const bool isCell = contains(kTableCells, id);
        if (parentShown && contains(kStartsLine, id) && ++m_lines > kMaxLines) {
            cut();
            return;
        }
        const bool shown = parentShown && (isVoid || m_shownDepth < kMaxDepth) &&
                           (!isTable || m_tableDepth < kMaxTableDepth) && (!isCell || m_cells < kMaxTableCells);
        if (!shown) {
            if (!isVoid)
                push(id, false);
            if (parentShown)
                markLeftOut();
            return;
        }

        const auto allowed = allowedTags().constFind(tag.name);
        QString attributes;
        bool hasImage = false;
        QSet<QString> seen;
        for (const Attribute &a : tag.attributes) {
            if (seen.contains(a.name) || (!kCommonAttributes.contains(a.name) && !allowed->contains(a.name)))
                continue;
            seen.insert(a.name);
            QString value = decodeEntities(a.value).trimmed();
            if (a.name == QLatin1String("style")) {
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
                continue;
            }
            attributes += u' ' + a.name + QStringLiteral("=\"") + escapeAttribute(value) + u'"';
        }
        if (tag.name == QLatin1String("img") && !hasImage)
            return;
        const QString start = u'<' + tag.name + attributes + u'>';
        const qsizetype closeLength = isVoid ? 0 : tag.name.size() + 3;
        if (!fits(start.size(), closeLength)) {
            cut();
            return;
        }
        m_out += start;
        if (isVoid)
            return;
        push(id, true);
        m_closeLength += closeLength;
        ++m_shownDepth;
        if (isTable)
            ++m_tableDepth;
        if (isCell)
            ++m_cells;
    }

    void push(int id, bool shown)
    {
        m_open.append({id, shown});
        ++m_openCount[std::size_t(id)];
    }

    // The ends HTML implies before a start tag: a paragraph ends at a
    // block, a list item at the next item, a cell at the next cell or row.
    // Without them a page of "<p>" or "<li>" never closed would nest deeper
    // with every paragraph.
    void impliedEnds(int id)
    {
        static const TagSet kParagraph = tagSet({"p"});
        if (contains(kClosesParagraph, id))
            closeOpen(kParagraph, kTableScope);
        if (contains(kHeadings, id) && !m_open.isEmpty() && contains(kHeadings, m_open.last().id))
            closeTo(m_open.size() - 1);
        static const TagSet kItem = tagSet({"li"});
        static const TagSet kTerm = tagSet({"dt", "dd"});
        static const TagSet kRow = tagSet({"tr"});
        static const TagSet kSection = tagSet({"thead", "tbody", "tfoot"});
        static const TagSet kTableOnly = tagSet({"table"});
        if (contains(kItem, id))
            closeOpen(kItem, kListScope);
        else if (contains(kTerm, id))
            closeOpen(kTerm, kListScope);
        else if (contains(kRow, id))
            closeOpen(kRow, kTableOnly);
        else if (contains(kTableCells, id))
            closeOpen(kTableCells, kRowScope);
        else if (contains(kSection, id))
            closeOpen(kSection, kTableOnly);
    }

    bool anyOpen(TagSet set) const
    {
        for (int id = 0; set != 0; ++id, set >>= 1) {
            if ((set & 1) && m_openCount[std::size_t(id)] > 0)
                return true;
        }
        return false;
    }

    // Closes the nearest open element of `targets`, with everything opened
    // inside it, unless an element of `scope` comes first.
    void closeOpen(TagSet targets, TagSet scope)
    {
        if (!anyOpen(targets))
            return;
        const qsizetype bottom = std::max<qsizetype>(0, m_open.size() - kSearchWindow);
        for (qsizetype i = m_open.size() - 1; i >= bottom; --i) {
            const int open = m_open.at(i).id;
            if (contains(targets, open)) {
                closeTo(i);
                return;
            }
            if (contains(scope, open))
                return;
        }
    }

    // An end tag closes the nearest open element of its name, with
    // everything opened inside it; one that closes nothing open is dropped.
    // It does not reach out of a table.
    void endTag(int id)
    {
        if (m_openCount[std::size_t(id)] == 0)
            return;
        const qsizetype bottom = std::max<qsizetype>(0, m_open.size() - kSearchWindow);
        for (qsizetype i = m_open.size() - 1; i >= bottom; --i) {
            const int open = m_open.at(i).id;
            if (open == id) {
                closeTo(i);
                return;
            }
            if (open == kTable)
                return;
        }
    }

    // Closes the open elements from the top down to `size` left open.
    void closeTo(qsizetype size)
    {
        while (m_open.size() > size) {
            const OpenElement element = m_open.takeLast();
            --m_openCount[std::size_t(element.id)];
            if (!element.shown)
                continue;
            const QString &name = tagNames().at(element.id);
            m_out += QStringLiteral("</") + name + u'>';
            m_closeLength -= name.size() + 3;
            --m_shownDepth;
            if (element.id == kTable)
                --m_tableDepth;
        }
    }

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
            if (after >= m_in.size() || isSpace(m_in[after]) || m_in[after] == u'>' || m_in[after] == u'/') {
                const qsizetype end = m_in.indexOf(u'>', after);
                m_pos = end < 0 ? m_in.size() : end + 1;
                return;
            }
            from = after;
        }
    }

    QStringView m_in;
    bool m_inputCut = false;
    qsizetype m_pos = 0;
    QString m_out;
    QString m_dropName;
    int m_dropDepth = 0;
    QList<OpenElement> m_open;
    // How many elements of each kept tag are open.
    std::array<int, 64> m_openCount{};
    // The length of the end tags the shown open elements still need.
    qsizetype m_closeLength = 0;
    int m_shownDepth = 0;
    int m_tableDepth = 0;
    int m_cells = 0;
    int m_lines = 0;
    // Where the last mark was written (-1: none yet).
    qsizetype m_markedAt = -1;
    bool m_full = false;
};

} // namespace

QString sanitize(const QString &html)
{
    return Sanitizer(html).run();
}

bool isHtml(const QString &text)
{
    const QStringView view = QStringView(text).left(kMaxInput);
    if (view.contains(QLatin1String("<!--")))
        return true;
    for (qsizetype lt = view.indexOf(u'<'); lt >= 0; lt = view.indexOf(u'<', lt + 1)) {
        qsizetype i = lt + 1;
        if (i < view.size() && view[i] == u'/')
            ++i;
        const qsizetype nameAt = i;
        while (i < view.size() && view[i].isLetterOrNumber())
            ++i;
        if (i == nameAt)
            continue;
        if (i >= view.size() || !(isSpace(view[i]) || view[i] == u'>' || view[i] == u'/'))
            continue;
        if (isKnownTag(view.mid(nameAt, i - nameAt)))
            return true;
    }
    return false;
}

} // namespace panelhtml
