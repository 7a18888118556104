// Runs the fake panel with demo data, so the app can be tried without a real
// panel:  palvenor-fake-panel [--port N]   (default 8780, the build's default
// API_BASE_URL).
#include "demo_panel.h"
#include "fake_panel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

// The exit code tells a script what went wrong: 2 for an unusable port argument, 1 when the port
// cannot be listened on, otherwise the event loop's own result. The panel must exist before the
// demo, which is built on a reference to it, and is destroyed after it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("palvenor-fake-panel"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A stand-in subscription panel with demo data on 127.0.0.1."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8780"));
    QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not print each request."));
    parser.addOption(portOption);
    parser.addOption(quietOption);
    parser.process(app);

    bool okPort = false;
    // Parsing into a uint leaves room to see values that are too large. Without the range check,
    // 65536 would wrap to 0 in the quint16 cast below and quietly ask for any free port.
    const uint port = parser.value(portOption).toUInt(&okPort);
    QTextStream out(stdout);
    if (!okPort || port > 65535) {
        QTextStream(stderr) << "Invalid port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    palvenor::testing::FakePanel panel;
    // A result of 0 means failure, not the port chosen. With --port 0 the real port is known only
    // afterwards, so the greeting prints baseUrl() rather than the argument.
    if (panel.listen(quint16(port)) == 0) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    palvenor::testing::DemoPanel demo(panel, QDateTime::currentSecsSinceEpoch());
    if (!parser.isSet(quietOption)) {
        // The lambda holds the stream by reference. That works because the stream is declared
        // before the panel and so outlives the connection.
        QObject::connect(&panel, &palvenor::testing::FakePanel::requestReceived, &panel,
                         [&out](const palvenor::testing::PanelRequest &r) {
                             out << r.method << ' ' << r.path;
                             if (!r.query.isEmpty())
                                 out << '?' << r.query.toString();
                             // Qt::endl also flushes, so a request shows up at once even when
                             // stdout is a pipe.
                             out << Qt::endl;
                         });
    }
    out << "Fake panel on " << panel.baseUrl() << Qt::endl
        << "Sign in with " << palvenor::testing::DemoPanel::kEmail << " / " << palvenor::testing::DemoPanel::kPassword
        << " (e-mail code " << palvenor::testing::DemoPanel::kEmailCode << ")" << Qt::endl
        << "Checkout links open the demo payment page " << panel.baseUrl()
        << "/pay/<trade_no>; opening it pays the order" << Qt::endl;
    return app.exec();
}
