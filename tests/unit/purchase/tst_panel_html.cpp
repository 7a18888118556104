// Panel HTML before it reaches a rich-text view: structure and formatting
// stay, anything that runs or loads goes, and what passes is bounded in
// size, depth and lines. Some tests hand the result to Qt's own HTML parser
// and check that no resource it would fetch is left.
#include "presentation/formats/panel_html.h"

#include "core/utils/panel_text.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {

// Records every resource the document asks for instead of loading it.
class RecordingDocument : public QTextDocument
{
public:
    // In the order of asking, with repeats possible. Style sheets are asked for while setHtml()
    // parses, pictures when the document is laid out or drawn, so read this after paint().
    QList<QUrl> asked;

protected:
    // The request is noted first and then passed to the base class, which can decode a data:
    // picture but opens no network connection of its own.
    QVariant loadResource(int type, const QUrl &name) override
    {
        asked.append(name);
        return QTextDocument::loadResource(type, name);
    }
};

// Lays the document out and draws it, so every image is asked for.
void paint(QTextDocument &document)
{
    // A fixed width settles the layout, so size() gives the real height. The size is raised to at
    // least 1x1 because a QImage without width or height is null and cannot be painted on.
    document.setTextWidth(400);
    QImage image(document.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    QPainter painter(&image);
    document.drawContents(&painter);
}

// One UTF-16 unit long, which the size rows in caps_data() count on when they reserve a single
// place for it. The patterns in nothingUnsafeAtTheCut() spell the mark out as U+2026, so the two
// have to agree.
const QString kMark = QString(QChar(paneltext::kCutMark));

// How deep the elements of a sanitised text nest (its tags are all written
// anew, lower-case, so a plain scan reads them).
int nestingDepth(const QString &html)
{
    // Adds one for a start tag and takes one off for an end tag, and returns the highest value
    // reached. "<b><i>x</i></b>" runs 1, 2, 1, 0 and gives 2. The pattern stops at the first ">",
    // so it suits only output without a bare ">" inside an attribute.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-z0-9]+)[^>]*>"));
    int depth = 0;
    int deepest = 0;
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        const QString name = m.captured(2);
        // These have no end tag, so counting them would raise the depth for good and make a long
        // run of breaks look like deep nesting.
        if (name == QLatin1String("br") || name == QLatin1String("hr") || name == QLatin1String("img"))
            continue;
        depth += m.captured(1).isEmpty() ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// The text of a sanitised result up to the mark, without its markup.
QString textBeforeMark(const QString &html)
{
    // Without a mark indexOf() gives -1, and left(-1) returns the whole string. Character
    // references are not decoded, so the result equals the shown text only for input that needs no
    // escaping.
    QString text = html.left(html.indexOf(kMark));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text;
}

} // namespace

// Exact input and output pairs come first, then checks with Qt's own parser, then the caps at
// their edges and far beyond them. The functions ending in _data fill the table for the test of
// the same name, which Qt Test runs once per row.
class PanelHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    // The expected strings are compared character for character, so they also fix how the output
    // is written: lower-case names, double quotes around values and no slash in a void tag. A
    // change to that form breaks rows that have nothing to do with filtering.
    void sanitize_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("clean");

        // Kept: text, structure and formatting.
        QTest::newRow("plain text") << "Hello, world"
                                    << "Hello, world";
        QTest::newRow("formatting") << "<h3>Pro</h3><p>A <b>b</b> <i>i</i> <u>u</u><br/>x</p>"
                                    << "<h3>Pro</h3><p>A <b>b</b> <i>i</i> <u>u</u><br>x</p>";
        QTest::newRow("lists") << "<ul><li>1</li></ul><ol start=\"2\"><li>2</li></ol>"
                               << "<ul><li>1</li></ul><ol start=\"2\"><li>2</li></ol>";
        QTest::newRow("table") << "<table border=1><tr><td colspan=\"2\">c</td></tr></table>"
                               << "<table border=\"1\"><tr><td colspan=\"2\">c</td></tr></table>";
        // Declarations are rebuilt as "name: value" and joined with "; ", which is why a blank
        // appears after "font-weight:". The rgb() call passes, so a function in a value is not
        // refused merely for being one.
        QTest::newRow("span and div with style")
            << "<div style=\"color: #fff; font-weight:600\"><span style='color:rgb(1,2,3)'>x</span></div>"
            << "<div style=\"color: #fff; font-weight: 600\"><span style=\"color: rgb(1,2,3)\">x</span></div>";
        QTest::newRow("link kept, inert target") << "<a href=\"https://palvenor.app/help\">help</a>"
                                                 << "<a href=\"https://palvenor.app/help\">help</a>";
        QTest::newRow("entities in text stay") << "Tom &amp; Jerry &lt;3"
                                               << "Tom &amp; Jerry &lt;3";
        QTest::newRow("upper-case tags") << "<P ALIGN=center><B>x</B></P>"
                                         << "<p align=\"center\"><b>x</b></p>";
        // Only the tags go here. Elements such as script, svg, iframe and head, further down, take
        // their content with them.
        QTest::newRow("unknown tags go, text stays") << "<html><body><section>a</section></body></html>"
                                                     << "a";
        // A "<" followed by a blank starts no tag. Both brackets are text and come out escaped, so
        // a later parser cannot read them differently.
        QTest::newRow("bare angle brackets") << "1 < 2 > 0"
                                             << "1 &lt; 2 &gt; 0";
        QTest::newRow("quoted > does not end the tag") << "<p title=\"a>b\" align=left>x</p>"
                                                       << "<p align=\"left\">x</p>";

        // Scripts and style sheets.
        QTest::newRow("script") << "a<script>alert('<p>')</script>b"
                                << "ab";
        QTest::newRow("upper-case script") << "a<SCRIPT type=text/javascript>x</ScRiPt >b"
                                           << "ab";
        // With no end tag to find, the rest of the input counts as script. Showing it instead
        // would put code on the page as text.
        QTest::newRow("script never closed") << "a<script>alert(1)"
                                             << "a";
        // The end tag needs the full name: "</scripty>" does not end the script, so "y" is dropped
        // as well and output resumes at "b".
        QTest::newRow("script end look-alike") << "a<script>x</scripty>y</script>b"
                                               << "ab";
        QTest::newRow("style sheet") << "<style>p{background:url(http://t/x.png)}</style><p>x</p>"
                                     << "<p>x</p>";
        QTest::newRow("link and meta") << "<link rel=stylesheet href=http://t/s.css><meta http-equiv=refresh>x"
                                       << "x";
        QTest::newRow("iframe with content") << "<iframe src=http://t/>inner</iframe>x"
                                             << "x";
        // Nested svg elements are counted. The first "</svg>" closes only the inner one, so "t"
        // still belongs to the outer element and is dropped; stopping at the first end tag would
        // let it through.
        QTest::newRow("svg with image") << "<svg><image href=\"http://t/i.png\"/><svg></svg>t</svg>x"
                                        << "x";
        QTest::newRow("head with title") << "<head><title>T</title><style>x</style></head><p>b</p>"
                                         << "<p>b</p>";

        // Event attributes and scripting targets.
        QTest::newRow("on* attributes") << "<p onclick=\"x()\" OnMouseOver=y>t</p>"
                                        << "<p>t</p>";
        // Only the target is removed. The element stays as a bare "<a>", so its text and the
        // pairing of its end tag are not disturbed.
        QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a>"
                                         << "<a>x</a>";
        // The target is judged as a parser would see it. The references in the first link decode
        // to "j" and ":", and the one in the second is a tab in the middle of the scheme; a
        // comparison with the raw text would miss both.
        QTest::newRow("entity-encoded javascript")
            << "<a href=\"&#106;avascript&#58;alert(1)\">x</a><a href=\"jav&#x09;ascript:x\">y</a>"
            << "<a>x</a><a>y</a>";
        QTest::newRow("named-entity colon") << "<a href=\"javascript&colon;x\">x</a>"
                                            << "<a>x</a>";
        // The blanks are also gone from the output, so the address written is the same one that
        // was judged.
        QTest::newRow("link with blanks before the scheme") << "<a href=\"  https://a.b/c \">x</a>"
                                                            << "<a href=\"https://a.b/c\">x</a>";

        // Images and style references.
        QTest::newRow("remote image") << "a<img src=\"http://127.0.0.1:9/t.png\">b"
                                      << "ab";
        QTest::newRow("unquoted remote image") << "<IMG SRC=http://t/t.png WIDTH=1>"
                                               << "";
        // An image with nothing to show is removed as a whole, unlike a link, which survives the
        // loss of its target.
        QTest::newRow("image without src") << "<img alt=x>"
                                           << "";
        QTest::newRow("data image") << "<img src=\"data:image/png;base64,iVBO\" width=\"10\">"
                                    << "<img src=\"data:image/png;base64,iVBO\" width=\"10\">";
        // The value is written in its decoded form. A second pass then reads the same text, which
        // the tests for stability depend on.
        QTest::newRow("entity-encoded data scheme") << "<img src=\"&#100;ata:image/gif;base64,R0\">"
                                                    << "<img src=\"data:image/gif;base64,R0\">";
        // Declarations are judged one at a time, so the colour survives its neighbour. In the next
        // row the only declaration falls, and the style attribute goes with it instead of staying
        // behind empty.
        QTest::newRow("url() in style") << "<p style=\"background-image: url(http://t/x.png); color: red\">x</p>"
                                        << "<p style=\"color: red\">x</p>";
        QTest::newRow("quoted, spaced url()") << "<p style=\"background: URL( 'https://t/x.png' )\">x</p>"
                                              << "<p>x</p>";
        QTest::newRow("url() split by a comment") << "<p style=\"background:u/**/rl(http://t/x)\">x</p>"
                                                  << "<p>x</p>";
        // The C++ literal holds a single backslash. In CSS "\75" is an escape for "u", so the
        // value reads as url() although those letters never stand together in the input.
        QTest::newRow("escaped url()") << "<p style=\"background:\\75rl(http://t/x)\">x</p>"
                                       << "<p>x</p>";
        QTest::newRow("entity-encoded url()") << "<p style=\"background:&#117;rl(http://t/x)\">x</p>"
                                              << "<p>x</p>";
        // The exception to the rows above: a data: URI carries its own bytes, so nothing has to be
        // fetched for it.
        QTest::newRow("data url() kept") << "<p style=\"background-image:url(data:image/png,AA)\">x</p>"
                                         << "<p style=\"background-image: url(data:image/png,AA)\">x</p>";
        QTest::newRow("image-set and expression") << "<p style=\"a:image-set('http://t/x' 1x);b:expression(1)\">x</p>"
                                                  << "<p>x</p>";
        QTest::newRow("import in style") << "<p style=\"@import 'http://t/x.css'\">x</p>"
                                         << "<p>x</p>";
        QTest::newRow("background attribute") << "<table background=\"http://t/x.png\"><tr><td>x</td></tr></table>"
                                              << "<table><tr><td>x</td></tr></table>";

        // Comments, CDATA and broken markup.
        QTest::newRow("comment") << "a<!-- <img src=http://t/x> -->b"
                                 << "ab";
        QTest::newRow("comment never closed") << "a<!-- <img src=http://t/x>"
                                              << "a";
        // The section runs to "]]>", not to the first ">". Ending it at the image's bracket would
        // leave "]]>" in the text.
        QTest::newRow("CDATA") << "a<![CDATA[<img src=http://t/x>]]>b"
                               << "ab";
        QTest::newRow("doctype") << "<!DOCTYPE html><p>x</p>"
                                 << "<p>x</p>";
        QTest::newRow("tag never closed") << "a<img src=\"http://t/x.png\""
                                          << "a";
        // The open quote swallows the ">" and all that follows, so the tag never ends. Like the
        // unclosed image above, it is dropped together with the rest of the input.
        QTest::newRow("quote never closed") << "a<p title=\"x>b</p>"
                                            << "a";
        // The first "<" is not followed by a name and becomes "&lt;". The image after it is
        // removed, and "p>x" remains as text with its bracket escaped, so the removal does not
        // join the pieces into a "<p>".
        QTest::newRow("nested open brackets") << "<<img src=http://t/x>p>x"
                                              << "&lt;p&gt;x";
        // The tag ends at the first ">" outside quotes, and the stray "<img" counts as junk inside
        // it. That leaves a plain "<p>", and the second ">" becomes text.
        QTest::newRow("tag inside a tag") << "<p<img src=http://t/x>>x</p>"
                                          << "<p>&gt;x</p>";
        // "<scr<script>" is read as one unknown tag and dropped, "x" is text, and the "</script>"
        // closes nothing. Then "ipt>alert(1)" follows as text. Cutting out the inner
        // "<script>x</script>" alone would have left a working script tag behind.
        QTest::newRow("split script") << "<scr<script>x</script>ipt>alert(1)</script>"
                                      << "xipt&gt;alert(1)";
        // "</b>" closes the open "<i>" first and then the "<b>". The later "</i>" finds nothing
        // open and is dropped, and "y" is not made italic again.
        QTest::newRow("misnested tags are closed where they end") << "<b><i>x</b></i>y"
                                                                  << "<b><i>x</i></b>y";
        QTest::newRow("unclosed tags are closed at the end") << "<div><p><b>x"
                                                             << "<div><p><b>x</b></p></div>";
        QTest::newRow("end tags that close nothing go") << "x</b></div><p>y</td></p></p>"
                                                        << "x<p>y</p>";

        // The ends HTML implies, written out: unclosed paragraphs, items and
        // cells follow each other instead of nesting.
        QTest::newRow("paragraphs never closed") << "<p>a<p>b<div>c</div>"
                                                 << "<p>a</p><p>b</p><div>c</div>";
        // A new item closes whatever is still open in the one before it: at the third "<li>" the
        // "<b>" ends first, then its item.
        QTest::newRow("items never closed") << "<ul><li>a<li><b>b<li>c</ul>"
                                            << "<ul><li>a</li><li><b>b</b></li><li>c</li></ul>";
        // An item closes only an item of its own list. "<li>b" leaves the outer item open, the
        // inner "</ul>" ends "b" and its list, and only then does "<li>c" close the item holding
        // "a".
        QTest::newRow("nested list items stay nested") << "<ul><li>a<ul><li>b</ul><li>c</ul>"
                                                       << "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>";
        // "<td>" closes the cell before it, "<tr>" closes both the cell and its row, and
        // "</table>" closes what remains. Without this each cell would nest in the last, and a
        // wide table would soon reach the depth cap.
        QTest::newRow("cells and rows never closed")
            << "<table><tr><td>a<td>b<tr><th>c</table>"
            << "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>";
        QTest::newRow("terms never closed") << "<dl><dt>a<dd>b<dt>c</dl>"
                                            << "<dl><dt>a</dt><dd>b</dd><dt>c</dt></dl>";
        // The "</b>" inside the cell is ignored because its "<b>" lies outside the table; obeying
        // it would close the table too. The bold ends at the second "</b>", so "z" is still inside
        // it.
        QTest::newRow("an end tag does not reach out of a table") << "<b><table><tr><td>x</b>y</table>z</b>"
                                                                  << "<b><table><tr><td>xy</td></tr></table>z</b>";
        QTest::newRow("empty end tag") << "a</>b</ p>c"
                                       << "abc";
        // The first of two equal attributes counts, as in HTML parsers, and the second is not
        // written at all.
        QTest::newRow("duplicate attributes") << "<a href=\"https://a.b\" href=\"javascript:x\">x</a>"
                                              << "<a href=\"https://a.b\">x</a>";
    }

    void sanitize()
    {
        QFETCH(QString, html);
        QFETCH(QString, clean);
        QCOMPARE(panelhtml::sanitize(html), clean);
    }

    // Whatever the sanitiser lets through, Qt's rich text asks for no
    // resource but a data: URI.
    void qtLoadsNothingFromTheResult()
    {
        // Joins several ways of naming a remote resource: linked and imported style sheets,
        // background attributes, url() in styles, and image sources in mixed case or with encoded
        // letters. One data: picture is among them and is allowed to load.
        const QString hostile = QStringLiteral(
            "<html><head><link rel=stylesheet href=\"http://t/s.css\"><style>@import url(http://t/i.css);</style>"
            "</head><body background=\"http://t/body.png\"><p style=\"background-image:url(http://t/p.png)\">x"
            "<img src=\"http://t/i.png\"><IMG SRC=HTTP://t/j.png><img src=\"&#104;ttp://t/k.png\">"
            "<table background=\"http://t/t.png\"><tr><td background=\"http://t/td.png\">c</td></tr></table>"
            "<ul style=\"list-style-image:url('http://t/l.png')\"><li>l</li></ul>"
            "<img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\"></p></body></html>");
        // The same text goes unsanitised first. If Qt asked for nothing here, a count of zero for
        // the sanitised text would prove nothing.
        RecordingDocument control;
        control.setHtml(hostile);
        paint(control);
        // Whatever is not data: counts as remote, including a relative name without a scheme.
        const auto remote = [](const QList<QUrl> &urls) {
            qsizetype n = 0;
            for (const QUrl &u : urls)
                n += u.scheme() != QLatin1String("data") ? 1 : 0;
            return n;
        };
        QVERIFY2(remote(control.asked) > 0, "the hostile text should make Qt ask for something");

        RecordingDocument document;
        document.setHtml(panelhtml::sanitize(hostile));
        paint(document);
        QCOMPARE(remote(document.asked), 0);
        // Text from the paragraph and from the table cell must still be there; otherwise a
        // sanitiser that returned nothing would pass the check above.
        QVERIFY(document.toPlainText().contains(u'x'));
        QVERIFY(document.toPlainText().contains(u'c'));
    }

    // Markup pieced together at random: the result is stable under a second
    // pass and Qt asks it for no resource but a data: URI.
    void randomMarkupStaysClean()
    {
        static const char *const kPieces[] = {"<",
                                              ">",
                                              "/",
                                              "</",
                                              "/>",
                                              "img",
                                              "IMG",
                                              " src=",
                                              "href=",
                                              " style=",
                                              "background=",
                                              "\"",
                                              "'",
                                              "=",
                                              "http://t/x.png",
                                              "data:image/png,AA",
                                              "javascript:",
                                              "&#58;",
                                              "&#x68;",
                                              "&amp;",
                                              "&colon;",
                                              "url(",
                                              ")",
                                              "script",
                                              "style",
                                              "svg",
                                              "p",
                                              "a",
                                              "b",
                                              "table",
                                              "td",
                                              "<!--",
                                              "-->",
                                              "<![CDATA[",
                                              "]]>",
                                              " ",
                                              "\n",
                                              "on",
                                              "click",
                                              "x",
                                              ";",
                                              ":",
                                              "background-image",
                                              "\\",
                                              "@import",
                                              "(",
                                              "<!",
                                              "?",
                                              "u"};
        // A fixed seed gives the same inputs on each run, so a failure can be repeated. Adding or
        // reordering pieces changes all the inputs.
        QRandomGenerator random(20261217);
        for (int round = 0; round < 400; ++round) {
            QString input;
            // The upper bound is exclusive, so an input has 1 to 39 pieces.
            const int length = int(random.bounded(1, 40));
            for (int i = 0; i < length; ++i)
                input += QString::fromUtf8(kPieces[random.bounded(int(std::size(kPieces)))]);
            const QString once = panelhtml::sanitize(input);
            // A second pass must find nothing left to repair. An unclosed element, an attribute in
            // another form or "&lt;" turned into "&amp;lt;" would show up here.
            QVERIFY2(panelhtml::sanitize(once) == once, qPrintable(input));
            RecordingDocument document;
            document.setHtml(once);
            paint(document);
            for (const QUrl &asked : std::as_const(document.asked))
                QVERIFY2(asked.scheme() == QLatin1String("data"), qPrintable(input + " -> " + once));
        }
    }

    // The caps, each at its edge: what passes and where the mark goes.
    void caps_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("clean");
        // The repeat count comes from kMaxDepth, so these rows follow the cap if it changes. The
        // expected results hold the same number of tags.
        const QString open32 = QStringLiteral("<b>").repeated(panelhtml::kMaxDepth);
        const QString close32 = QStringLiteral("</b>").repeated(panelhtml::kMaxDepth);
        QTest::newRow("elements nested to the cap pass") << open32 + "x" + close32 << open32 + "x" + close32;
        // The element that is one too deep goes with its content and leaves one mark in its place.
        // Text after it at the permitted depth, here "x", is still written.
        QTest::newRow("one level deeper is left out")
            << open32 + "<i>deep</i>x" + close32 << open32 + kMark + "x" + close32;
        // "<i>a</i>" and "<u>b</u>" are left out back to back and share a mark. The "c" between
        // ends that run, so "<s>d</s>" gets a mark of its own.
        QTest::newRow("one mark for a run left out")
            << open32 + "<i>a</i><u>b</u>c<s>d</s>" + close32 << open32 + kMark + "c" + kMark + close32;
        QTest::newRow("breaks and images at the deepest level pass")
            << open32 + "x<br>y" + close32 << open32 + "x<br>y" + close32;
        // The "x" sits in the deepest div and is lost with the levels past the cap. End tags
        // belonging to elements that were left out must not close the ones that were kept.
        QTest::newRow("a 10,000-deep article keeps its start")
            << QStringLiteral("<div>").repeated(10000) + "x" + QStringLiteral("</div>").repeated(10000)
            << QStringLiteral("<div>").repeated(panelhtml::kMaxDepth) + kMark +
                   QStringLiteral("</div>").repeated(panelhtml::kMaxDepth);

        const QString table = QStringLiteral("<table><tr><td>");
        const QString tableEnd = QStringLiteral("</td></tr></table>");
        // Each table adds three levels: table, tr and td. For this row to meet the table cap and
        // not the general one, three times kMaxTableDepth has to fit within kMaxDepth.
        QTest::newRow("tables nested past the cap")
            << table.repeated(panelhtml::kMaxTableDepth + 1) + "x" + tableEnd.repeated(panelhtml::kMaxTableDepth + 1)
            << table.repeated(panelhtml::kMaxTableDepth) + kMark + tableEnd.repeated(panelhtml::kMaxTableDepth);
        // The five surplus cells leave a single mark, written in the row itself after the last
        // cell that was kept.
        QTest::newRow("cells past the cap")
            << "<table><tr>" + QStringLiteral("<td>c</td>").repeated(panelhtml::kMaxTableCells + 5) + "</tr></table>"
            << "<table><tr>" + QStringLiteral("<td>c</td>").repeated(panelhtml::kMaxTableCells) + kMark +
                   "</tr></table>";
        // As many breaks as the cap allows pass, and so does the "x" that follows the last of
        // them. The next break would be one too many, so the mark takes its place and "y" is not
        // reached.
        QTest::newRow("lines past the cap") << QStringLiteral("x<br>").repeated(panelhtml::kMaxLines + 1) + "y"
                                            << QStringLiteral("x<br>").repeated(panelhtml::kMaxLines) + "x" + kMark;
        // Reading stops inside the comment, so its end and the word "after" are never seen. The
        // paragraph was already open; it receives the mark and is closed.
        QTest::newRow("input past its cap") << "<p><!--" + QString(panelhtml::kMaxInput, u'a') + "-->after</p>"
                                            << "<p>" + kMark + "</p>";
        // "<p>", the mark and "</p>" around it leave room for ten more.
        const QString fill(panelhtml::kMaxOutput - 3 - 1 - 4 - 10, u'a');
        // The span's start tag takes 25 characters and only ten are free. Once it has been refused
        // nothing further is written, although "x" and "y" alone would have fitted.
        QTest::newRow("size: a tag that does not fit is left out whole")
            << "<p>" + fill + "<span style=\"color: red\">x</span>y</p>"
            << "<p>" + fill + kMark + "</p>";
        // "bcdefghijk" is exactly ten letters, so with the mark and the end tag the result is
        // precisely kMaxOutput long.
        QTest::newRow("size: the text is cut to fit") << "<p>" + fill + "bcdefghijklmnopqrstuvwxyz</p>"
                                                      << "<p>" + fill + "bcdefghijk" + kMark + "</p>";
        // "bcdefg" takes six of the ten places and "&lt;" the other four. There is no room for
        // "&gt;", which is left out whole.
        QTest::newRow("size: an escaped character is not split") << "<p>" + fill + "bcdefg<>h</p>"
                                                                 << "<p>" + fill + "bcdefg&lt;" + kMark + "</p>";
        // After "bcdefghi" two places are left, but "&amp;" needs five. They stay unused, since
        // half a reference would be read as other text.
        QTest::newRow("size: a character reference is not split") << "<p>" + fill + "bcdefghi&amp;x</p>"
                                                                  << "<p>" + fill + "bcdefghi" + kMark + "</p>";
    }

    void caps()
    {
        QFETCH(QString, html);
        QFETCH(QString, clean);
        const QString out = panelhtml::sanitize(html);
        QCOMPARE(out, clean);
        QVERIFY(out.size() <= panelhtml::kMaxOutput);
    }

    // Whatever the input, the result stays within the size and depth caps,
    // is stable under a second pass (so every element is closed), and is
    // marked where it was cut.
    void bounded_data()
    {
        QTest::addColumn<QString>("html");
        // Adds whole pieces until the size is reached, so the result may be longer by less than
        // one piece and does not itself break off in the middle of a tag.
        const auto repeatTo = [](const QString &piece, qsizetype size) {
            QString out;
            while (out.size() < size)
                out += piece;
            return out;
        };
        const qsizetype fiveMegabytes = 5 * 1024 * 1024;
        QTest::newRow("5 MB plan description")
            << repeatTo(QStringLiteral("<p>Fast nodes in <b>40 countries</b>, <i>no logs</i>.</p>"
                                       "<ul><li>Streaming</li><li>Gaming &amp; calls</li></ul>"),
                        fiveMegabytes);
        // 5000 pairs make 10,000 open elements with the text at the very bottom, so the cut comes
        // before any text is met.
        QTest::newRow("10,000-deep article")
            << QStringLiteral("<div><span>").repeated(5000) + "text" + QStringLiteral("</span></div>").repeated(5000);
        QTest::newRow("5 MB of elements never closed") << repeatTo(QStringLiteral("<b><i>x"), fiveMegabytes);
        QTest::newRow("5 MB of text") << QString(fiveMegabytes, u'w');
        // Two characters of input become eight of output, "&lt;&gt;". Limiting the input alone
        // would not bound the result, so the output has to be measured as escaped.
        QTest::newRow("5 MB of escaped characters") << repeatTo(QStringLiteral("<>"), fiveMegabytes);
        // Each block goes down 40 lists, which is 80 elements, and comes all the way up again, so
        // going too deep and recovering happen over and over.
        QTest::newRow("5 MB of lists in lists") << repeatTo(
            QStringLiteral("<ul><li>item").repeated(40) + QStringLiteral("</li></ul>").repeated(40), fiveMegabytes);
        QTest::newRow("5 MB of styled links") << repeatTo(
            QStringLiteral("<a href=\"https://palvenor.app/x\" style=\"color: #38bdf8\">link</a> "), fiveMegabytes);
        // The title would be dropped in any case, and "x" is short. The mark that bounded()
        // demands can only come from the input being cut inside the attribute, which requires
        // kMaxInput to be smaller than this text.
        QTest::newRow("a 5 MB attribute") << "<p title=\"" + QString(fiveMegabytes, u'a') + "\">x</p>";
    }

    void bounded()
    {
        QFETCH(QString, html);
        const QString out = panelhtml::sanitize(html);
        QVERIFY2(out.size() <= panelhtml::kMaxOutput, qPrintable(QString::number(out.size())));
        QVERIFY(nestingDepth(out) <= panelhtml::kMaxDepth);
        // Each row must exceed at least one cap. A new row that fits within all of them fails here
        // even if it is sanitised correctly.
        QVERIFY(out.contains(kMark));
        // The text is already cut and marked, so a second pass must neither cut further nor add
        // another mark.
        QCOMPARE(panelhtml::sanitize(out), out);
    }

    // Wherever the size cap falls in hostile markup, nothing unsafe passes:
    // no tag is written in part, the mark is followed by end tags only, and
    // Qt asks the result for no resource.
    void nothingUnsafeAtTheCut()
    {
        const QString hostile = QStringLiteral(
            "&amp;&lt;<a href=\"javascript:alert(1)\" onclick=\"steal()\">l</a>"
            "<img src=\"http://t/i.png\" onerror=\"steal()\"><p style=\"background:url(http://t/p.png)\">z</p>"
            "<script>alert('x')</script><table background=\"http://t/t.png\"><tr><td>c</td></tr></table>"
            "<a href=\"https://palvenor.app/help\">help</a><img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">");
        // After the mark only complete end tags may follow, up to the end of the text. A start
        // tag, or a piece such as "</di", makes the match fail.
        static const QRegularExpression tail(QStringLiteral("\u2026(</[a-z0-9]+>)*$"));
        // Finds a reference broken off by the mark, such as "&am" directly before it. A complete
        // "&amp;" does not match, because the semicolon is not in the character set.
        static const QRegularExpression openReference(QStringLiteral("&[A-Za-z0-9#]*\u2026"));
        // The fill moves the cap over every position of the tail's result.
        const qsizetype tailLength = panelhtml::sanitize(hostile).size();
        int cuts = 0;
        // The wrapper's tags add 8 characters in front and 10 behind, so the uncut result would be
        // kMaxOutput - 2 + shift long. It fits at the start and is too long from shift 3 on. In
        // the last round the fill alone is kMaxOutput long, so the cut has then moved back over
        // the whole tail.
        for (qsizetype shift = 0; shift <= tailLength + 20; ++shift) {
            const QString fill(panelhtml::kMaxOutput - tailLength - 20 + shift, u'a');
            const QString out = panelhtml::sanitize("<div><p>" + fill + hostile + "</p></div>");
            const QString at = QStringLiteral("cap shifted by %1").arg(shift);
            QVERIFY2(out.size() <= panelhtml::kMaxOutput, qPrintable(at));
            if (out.contains(kMark)) {
                ++cuts;
                QVERIFY2(tail.match(out).hasMatch(), qPrintable(at));
                QVERIFY2(!openReference.match(out).hasMatch(), qPrintable(at));
            }
            // A plain search of the output is enough, because none of these words occurs in the
            // parts of the text that are meant to be kept.
            for (const char *unsafe : {"javascript", "onclick", "onerror", "steal", "http://t", "script", "background"})
                QVERIFY2(!out.contains(QLatin1String(unsafe)), qPrintable(at + ": " + unsafe));
            QCOMPARE(panelhtml::sanitize(out), out);
            RecordingDocument document;
            document.setHtml(out);
            paint(document);
            for (const QUrl &asked : std::as_const(document.asked))
                QVERIFY2(asked.scheme() == QLatin1String("data"), qPrintable(at));
        }
        // Makes sure that the loop really cut at more places than the tail is long. Should the
        // fill be miscalculated and everything fit, the checks on the mark would be skipped
        // without notice.
        QVERIFY(cuts > tailLength);
    }

    // Cut text ends on a whole character: a surrogate pair, a letter with its
    // combining mark, a flag, a joined emoji stay whole.
    void multiByteTextIsNotSplit_data()
    {
        // Lengths are in UTF-16 units: 2 for the emoji, 2 for the accented letter, 4 for the flag
        // and 8 for the joined emoji, whose three pairs are linked by two joiners. The Chinese
        // character is a single unit and serves as the simple case.
        QTest::addColumn<QString>("unit");
        QTest::newRow("emoji (a surrogate pair)") << QStringLiteral("\U0001F600");
        QTest::newRow("letter and combining accent") << QStringLiteral("e\u0301");
        QTest::newRow("flag (two regional indicators)") << QStringLiteral("\U0001F1E9\U0001F1EA");
        QTest::newRow("joined emoji") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("Chinese") << QStringLiteral("\u4E2D");
    }

    void multiByteTextIsNotSplit()
    {
        QFETCH(QString, unit);
        // Every offset of the cap within a unit.
        for (qsizetype shift = 0; shift < unit.size(); ++shift) {
            // Repeating the unit kMaxOutput times exceeds the cap for any unit. The leading
            // letters move the cut by one position per round, so a four-unit flag is tried with 0
            // to 3 of them.
            const QString html = "<p>" + QString(shift, u'a') + unit.repeated(panelhtml::kMaxOutput) + "</p>";
            const QString shown = textBeforeMark(panelhtml::sanitize(html)).mid(shift);
            // An empty text would pass the next check, since zero is a multiple of any length.
            QVERIFY(!shown.isEmpty());
            // A whole number of units is not enough by itself; the text must also equal that many
            // copies. For flags this matters, since a cut after one indicator would leave half a
            // pair at the end.
            QVERIFY2(shown.size() % unit.size() == 0 && shown == unit.repeated(shown.size() / unit.size()),
                     qPrintable(QStringLiteral("shift %1: %2 units").arg(shift).arg(shown.size())));
        }
    }

    void isHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::newRow("plain") << "Nodes restart on Sunday." << false;
        QTest::newRow("comparison") << "Speed < 100 Mbps and > 10" << false;
        // "Ctrl" has the shape of a tag but is not a name that counts, so the text is not taken
        // for HTML and its words in brackets are not lost.
        QTest::newRow("angle words") << "Press <Ctrl> to copy" << false;
        QTest::newRow("entity only") << "Tom &amp; Jerry" << false;
        QTest::newRow("paragraph") << "<p>x</p>" << true;
        QTest::newRow("break only") << "line<br/>line" << true;
        QTest::newRow("upper-case") << "<B>x</B>" << true;
        QTest::newRow("end tag only") << "x</div>" << true;
        // A tag counts even where sanitize() would remove it. This text is HTML although nothing
        // of it would be left to show.
        QTest::newRow("image only") << "<img src=http://t/x>" << true;
        QTest::newRow("script") << "<script>x</script>" << true;
        QTest::newRow("comment") << "a <!-- b --> c" << true;
        // A known name is not enough without the closing ">", in line with sanitize(), which drops
        // a tag that never ends.
        QTest::newRow("tag at the very end") << "a <p" << false;
        QTest::newRow("empty") << "" << false;
        // Only the part the sanitiser would read counts.
        QTest::newRow("a tag only past the part read") << QString(panelhtml::kMaxInput, u'a') + "<p>x</p>" << false;
        // "<p>x</p>" is 8 characters long, so it ends exactly at kMaxInput. In the row above it
        // starts at that point and is not seen.
        QTest::newRow("a tag just within the part read")
            << QString(panelhtml::kMaxInput - 8, u'a') + "<p>x</p>" << true;
    }

    void isHtml()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QCOMPARE(panelhtml::isHtml(text), html);
    }
};

// A GUI application is needed, since laying out and drawing a QTextDocument uses fonts.
QTEST_MAIN(PanelHtmlTest)
#include "tst_panel_html.moc"
