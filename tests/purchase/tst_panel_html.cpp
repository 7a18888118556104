// Panel HTML before it reaches a rich-text view: structure and formatting
// stay, anything that runs or loads goes. The last test hands each result to
// Qt's own HTML parser and checks that no resource it would fetch is left.
#include "presentation/pages/purchase/panel_html.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QtTest>

namespace {

// Records every resource the document asks for instead of loading it.
class RecordingDocument : public QTextDocument
{
public:
    // Kept in the order of the requests, repeats and data: URIs included, so callers must filter
    // by scheme before they judge the list.
    QList<QUrl> asked;

protected:
    // Qt calls this while it parses, lays out or draws. The name is noted before the base class
    // gets the request, so a request counts even when it yields nothing.
    QVariant loadResource(int type, const QUrl &name) override
    {
        asked.append(name);
        return QTextDocument::loadResource(type, name);
    }
};

// Lays the document out and draws it, so every image is asked for.
void paint(QTextDocument &document)
{
    // The width comes first because size() on the next line depends on the layout it sets up.
    document.setTextWidth(400);
    // A zero width or height would give a null image, which a painter cannot draw on, so the size
    // is raised to at least 1 by 1.
    QImage image(document.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    // Declared after the image so that it is destroyed first; a painter must not outlive the
    // device it draws on.
    QPainter painter(&image);
    document.drawContents(&painter);
}

} // namespace

// Qt Test runs the private slots one by one and feeds each *_data slot's rows to the slot of the
// same name. The two table tests pin exact answers for chosen inputs, while the two tests between
// them use Qt's parser as the judge and need no expected text.
class PanelHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input with the exact output, compared character by character. The expected
    // side therefore also fixes the output's spelling: lower-case names, double-quoted values, and
    // style declarations written as "name: value" and joined by "; ".
    void sanitize_data()
    {
        // The names and types here must match the QFETCH calls in sanitize(), and each row streams
        // its values in this column order.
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
        // Only the spacing around a declaration is normalised: "font-weight:600" gains a blank,
        // while the commas inside rgb(1,2,3) stay as they are.
        QTest::newRow("span and div with style")
            << "<div style=\"color: #fff; font-weight:600\"><span style='color:rgb(1,2,3)'>x</span></div>"
            << "<div style=\"color: #fff; font-weight: 600\"><span style=\"color: rgb(1,2,3)\">x</span></div>";
        QTest::newRow("link kept, inert target") << "<a href=\"https://palvenor.app/help\">help</a>"
                                                 << "<a href=\"https://palvenor.app/help\">help</a>";
        // Existing entities must not be escaped again; "&amp;" turning into "&amp;amp;" would show
        // up as literal text.
        QTest::newRow("entities in text stay") << "Tom &amp; Jerry &lt;3"
                                               << "Tom &amp; Jerry &lt;3";
        QTest::newRow("upper-case tags") << "<P ALIGN=center><B>x</B></P>"
                                         << "<p align=\"center\"><b>x</b></p>";
        QTest::newRow("unknown tags go, text stays") << "<html><body><section>a</section></body></html>"
                                                     << "a";
        QTest::newRow("bare angle brackets") << "1 < 2 > 0"
                                             << "1 &lt; 2 &gt; 0";
        // If the > inside the quotes ended the tag, the rest of the tag would leak into the text.
        // The title is also dropped, while align is kept and gains quotes.
        QTest::newRow("quoted > does not end the tag") << "<p title=\"a>b\" align=left>x</p>"
                                                       << "<p align=\"left\">x</p>";

        // Scripts and style sheets.
        QTest::newRow("script") << "a<script>alert('<p>')</script>b"
                                << "ab";
        // The end tag has to match whatever its case, and with a blank before its >.
        QTest::newRow("upper-case script") << "a<SCRIPT type=text/javascript>x</ScRiPt >b"
                                           << "ab";
        QTest::newRow("script never closed") << "a<script>alert(1)"
                                             << "a";
        // The end tag's name must match in full. </scripty> leaves the script open, so the y after
        // it is dropped as well.
        QTest::newRow("script end look-alike") << "a<script>x</scripty>y</script>b"
                                               << "ab";
        QTest::newRow("style sheet") << "<style>p{background:url(http://t/x.png)}</style><p>x</p>"
                                     << "<p>x</p>";
        // These two have no content or end tag, so only the tags go. Skipping ahead to an end tag
        // would swallow the x.
        QTest::newRow("link and meta") << "<link rel=stylesheet href=http://t/s.css><meta http-equiv=refresh>x"
                                       << "x";
        QTest::newRow("iframe with content") << "<iframe src=http://t/>inner</iframe>x"
                                             << "x";
        // Nesting counts: the inner </svg> closes only the inner element, so t still belongs to
        // the outer one. Stopping at the first end tag would give "tx".
        QTest::newRow("svg with image") << "<svg><image href=\"http://t/i.png\"/><svg></svg>t</svg>x"
                                        << "x";
        QTest::newRow("head with title") << "<head><title>T</title><style>x</style></head><p>b</p>"
                                         << "<p>b</p>";

        // Event attributes and scripting targets.
        QTest::newRow("on* attributes") << "<p onclick=\"x()\" OnMouseOver=y>t</p>"
                                        << "<p>t</p>";
        // Only the href goes. The bare <a> stays, so its end tag still has a partner and the link
        // text is kept.
        QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a>"
                                         << "<a>x</a>";
        // Targets are judged after decoding: &#106; is j and &#58; is a colon, which makes the
        // first one javascript:. In the second, &#x09; is a tab, and a tab inside the scheme must
        // not hide it.
        QTest::newRow("entity-encoded javascript")
            << "<a href=\"&#106;avascript&#58;alert(1)\">x</a><a href=\"jav&#x09;ascript:x\">y</a>"
            << "<a>x</a><a>y</a>";
        QTest::newRow("named-entity colon") << "<a href=\"javascript&colon;x\">x</a>"
                                            << "<a>x</a>";
        QTest::newRow("link with blanks before the scheme") << "<a href=\"  https://a.b/c \">x</a>"
                                                            << "<a href=\"https://a.b/c\">x</a>";

        // Images and style references.
        QTest::newRow("remote image") << "a<img src=\"http://127.0.0.1:9/t.png\">b"
                                      << "ab";
        QTest::newRow("unquoted remote image") << "<IMG SRC=http://t/t.png WIDTH=1>"
                                               << "";
        QTest::newRow("image without src") << "<img alt=x>"
                                           << "";
        QTest::newRow("data image") << "<img src=\"data:image/png;base64,iVBO\" width=\"10\">"
                                    << "<img src=\"data:image/png;base64,iVBO\" width=\"10\">";
        // The decoded value is what gets written out: &#100; becomes d, so the output carries a
        // plain data: scheme.
        QTest::newRow("entity-encoded data scheme") << "<img src=\"&#100;ata:image/gif;base64,R0\">"
                                                    << "<img src=\"data:image/gif;base64,R0\">";
        // Declarations are judged one at a time, so color survives next to the refused
        // background-image.
        QTest::newRow("url() in style") << "<p style=\"background-image: url(http://t/x.png); color: red\">x</p>"
                                        << "<p style=\"color: red\">x</p>";
        // With its only declaration refused, the style attribute disappears instead of staying
        // behind empty.
        QTest::newRow("quoted, spaced url()") << "<p style=\"background: URL( 'https://t/x.png' )\">x</p>"
                                              << "<p>x</p>";
        QTest::newRow("url() split by a comment") << "<p style=\"background:u/**/rl(http://t/x)\">x</p>"
                                                  << "<p>x</p>";
        // The doubled backslash is C++ escaping, so the sanitiser sees \75, the CSS escape for u,
        // and has to read the value as url(.
        QTest::newRow("escaped url()") << "<p style=\"background:\\75rl(http://t/x)\">x</p>"
                                       << "<p>x</p>";
        QTest::newRow("entity-encoded url()") << "<p style=\"background:&#117;rl(http://t/x)\">x</p>"
                                              << "<p>x</p>";
        QTest::newRow("data url() kept") << "<p style=\"background-image:url(data:image/png,AA)\">x</p>"
                                         << "<p style=\"background-image: url(data:image/png,AA)\">x</p>";
        // Neither value contains url(, so looking for that word alone would let both through.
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
        QTest::newRow("CDATA") << "a<![CDATA[<img src=http://t/x>]]>b"
                               << "ab";
        QTest::newRow("doctype") << "<!DOCTYPE html><p>x</p>"
                                 << "<p>x</p>";
        QTest::newRow("tag never closed") << "a<img src=\"http://t/x.png\""
                                          << "a";
        // The open quote takes in the > and everything after it, so the tag never ends and the
        // rest of the input is dropped with it.
        QTest::newRow("quote never closed") << "a<p title=\"x>b</p>"
                                            << "a";
        // The first < is not followed by a tag name and becomes text, then the img tag is removed.
        // Left unescaped, that < would join the p> behind it into a new tag.
        QTest::newRow("nested open brackets") << "<<img src=http://t/x>p>x"
                                              << "&lt;p&gt;x";
        // The first > ends the p tag, stray attribute text included. The second > is then ordinary
        // text and is escaped.
        QTest::newRow("tag inside a tag") << "<p<img src=http://t/x>>x</p>"
                                          << "<p>&gt;x</p>";
        // "<scr<script>" reads as one unknown tag and goes, so no script element opens and x
        // stays. Both </script> tags are strays and go too, which leaves "ipt>alert(1)" as
        // harmless text with its > escaped.
        QTest::newRow("split script") << "<scr<script>x</script>ipt>alert(1)</script>"
                                      << "xipt&gt;alert(1)";
        // Tags are filtered but not balanced or reordered; wrong nesting passes through as
        // written.
        QTest::newRow("unbalanced tags") << "<b><i>x</b></i>"
                                         << "<b><i>x</b></i>";
        QTest::newRow("empty end tag") << "a</>b</ p>c"
                                       << "abc";
        // The first of two equal attributes wins, so the later one can neither replace it nor
        // appear beside it.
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
        // One request per route: style sheet, import, body and table backgrounds, inline styles,
        // and images with a plain, upper-case and entity-encoded scheme. The data: image at the
        // end is the one source that may remain.
        const QString hostile = QStringLiteral(
            "<html><head><link rel=stylesheet href=\"http://t/s.css\"><style>@import url(http://t/i.css);</style>"
            "</head><body background=\"http://t/body.png\"><p style=\"background-image:url(http://t/p.png)\">x"
            "<img src=\"http://t/i.png\"><IMG SRC=HTTP://t/j.png><img src=\"&#104;ttp://t/k.png\">"
            "<table background=\"http://t/t.png\"><tr><td background=\"http://t/td.png\">c</td></tr></table>"
            "<ul style=\"list-style-image:url('http://t/l.png')\"><li>l</li></ul>"
            "<img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\"></p></body></html>");
        // The raw markup goes through the same steps first. Without this control, a recorder that
        // missed every request would let the zero below pass for the wrong reason.
        RecordingDocument control;
        control.setHtml(hostile);
        paint(control);
        // Counts every URL whose scheme is not data, relative ones included. QUrl lower-cases
        // schemes, so the exact comparison is enough.
        const auto remote = [](const QList<QUrl> &urls) {
            qsizetype n = 0;
            for (const QUrl &u : urls)
                n += u.scheme() != QLatin1String("data") ? 1 : 0;
            return n;
        };
        // Asks for more than zero instead of a fixed number, since which of these references Qt
        // follows is up to Qt.
        QVERIFY2(remote(control.asked) > 0, "the hostile text should make Qt ask for something");

        RecordingDocument document;
        document.setHtml(panelhtml::sanitize(hostile));
        paint(document);
        QCOMPARE(remote(document.asked), 0);
        // x comes from the paragraph and c from the table cell. They show that the zero was not
        // reached by throwing the content away.
        QVERIFY(document.toPlainText().contains(u'x'));
        QVERIFY(document.toPlainText().contains(u'c'));
    }

    // Markup pieced together at random: the result is stable under a second
    // pass and Qt asks it for no resource but a data: URI.
    void randomMarkupStaysClean()
    {
        // Fragments rather than whole tags, so that joins produce half-open tags, split quotes,
        // entities inside schemes and comments that begin in odd places.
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
        // The fixed seed gives the same inputs on every run, so a failing round can be repeated.
        QRandomGenerator random(20261217);
        for (int round = 0; round < 400; ++round) {
            QString input;
            // The upper bound is exclusive: 1 to 39 pieces, never an empty input.
            const int length = int(random.bounded(1, 40));
            for (int i = 0; i < length; ++i)
                input += QString::fromUtf8(kPieces[random.bounded(int(std::size(kPieces)))]);
            const QString once = panelhtml::sanitize(input);
            // A second pass that changes something would mean that removing one piece had let its
            // neighbours form new markup. The message prints the input that did it.
            QVERIFY2(panelhtml::sanitize(once) == once, qPrintable(input));
            // A new document for each round, so its list holds this round's requests alone.
            RecordingDocument document;
            document.setHtml(once);
            paint(document);
            // No requests at all also passes. The first failure leaves the test function, so later
            // rounds do not run.
            for (const QUrl &asked : std::as_const(document.asked))
                QVERIFY2(asked.scheme() == QLatin1String("data"), qPrintable(input + " -> " + once));
        }
    }

    void isHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::newRow("plain") << "Nodes restart on Sunday." << false;
        // A < followed by a blank does not open a tag, so comparisons in plain text stay plain.
        QTest::newRow("comparison") << "Speed < 100 Mbps and > 10" << false;
        // Shaped like a tag, but the name is not one that counts as HTML.
        QTest::newRow("angle words") << "Press <Ctrl> to copy" << false;
        QTest::newRow("entity only") << "Tom &amp; Jerry" << false;
        QTest::newRow("paragraph") << "<p>x</p>" << true;
        QTest::newRow("break only") << "line<br/>line" << true;
        QTest::newRow("upper-case") << "<B>x</B>" << true;
        QTest::newRow("end tag only") << "x</div>" << true;
        QTest::newRow("image only") << "<img src=http://t/x>" << true;
        // Tags that sanitize() would remove still mark the text as HTML; otherwise their source
        // would be taken for plain text.
        QTest::newRow("script") << "<script>x</script>" << true;
        QTest::newRow("comment") << "a <!-- b --> c" << true;
        // The name alone is not enough: the text stops right after "<p", so no tag is recognised.
        QTest::newRow("tag at the very end") << "a <p" << false;
        QTest::newRow("empty") << "" << false;
    }

    void isHtml()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QCOMPARE(panelhtml::isHtml(text), html);
    }
};

// Creates the application object that text layout and painting need. The include after it brings
// in the moc output, required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PanelHtmlTest)
#include "tst_panel_html.moc"
