// The worst panel texts the screens can be handed, each shown the way the
// screens show it: a plan description or article through the panel-text view
// (sanitised HTML as rich text, anything else as plain text) and node names
// and ticket messages through their list items into a plain Text; a panel
// error message from a failing reply through the panel client, the holders'
// error extraction and the error mapper into the snack bar's wrapping Text;
// an invitation code through its record into the invite screen's code line.
// Each case runs in a process of its own, so its peak resident memory is its
// own.
// Prints, per case, the longest hold-up of the main thread's loop while the
// text is set and the next frame is drawn (wall and thread CPU), the size of
// what reached the view and the peak resident memory (VmHWM). Offscreen
// unless QT_QPA_PLATFORM names another platform (under xcb the frame is read
// back from the GPU, which the wall time then includes).
//
//     build/bench/panel_html/palvenor-bench-panel-html [case]
#include "loop_meter.h"

#include "core/errors/app_exception.h"
#include "core/errors/localized_error_mapper.h"
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "domain/models/invite_model.h"
#include "domain/models/server_model.h"
#include "domain/models/ticket_model.h"
#include "l10n/app_localizations.h"
#include "presentation/holders/node/node_item.h"
#include "presentation/holders/ticket/ticket_item.h"
#include "presentation/pages/subscription/subscription_page_rules.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

constexpr qsizetype kFiveMegabytes = 5 * 1024 * 1024;

QString repeatTo(const QString &piece, qsizetype size)
{
    QString out;
    out.reserve(size + piece.size());
    while (out.size() < size)
        out += piece;
    return out;
}

QString nested(const QString &open, const QString &close, int depth, const QString &inner)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// How a case's text reaches a view.
enum class Shown { PanelText, NodeName, TicketMessage, ErrorMessage, InviteCode };

struct Case
{
    const char *key;
    const char *title;
    Shown shown;
    std::function<QString()> input;
};

const QList<Case> &cases()
{
    static const QList<Case> all{
        {"description", "plan description, 5 MB of HTML", Shown::PanelText,
         [] {
             return repeatTo(QStringLiteral("<p>Fast nodes in <b>40 countries</b>, <i>no logs</i>, up to 10 "
                                            "devices.</p><ul><li>Streaming</li><li>Gaming &amp; calls</li></ul>"),
                             kFiveMegabytes);
         }},
        {"deep", "article, 10,000 nested elements", Shown::PanelText,
         [] {
             return nested(QStringLiteral("<div>"), QStringLiteral("</div>"), 10000,
                           QStringLiteral("How to connect on a router"));
         }},
        {"plain", "plan description, 5 MB of plain text", Shown::PanelText,
         [] { return repeatTo(QStringLiteral("Node maintenance on Sunday 02:00-04:00 UTC.\n"), kFiveMegabytes); }},
        {"plainlines", "plan description, 5 MB of one-letter lines", Shown::PanelText,
         [] { return repeatTo(QStringLiteral("x\n"), kFiveMegabytes); }},
        {"node", "node name, 1 MB", Shown::NodeName,
         [] { return repeatTo(QStringLiteral("Frankfurt Premium "), 1024 * 1024); }},
        {"message", "ticket message, 5 MB", Shown::TicketMessage,
         [] { return repeatTo(QStringLiteral("The connection drops every few minutes. "), kFiveMegabytes); }},
        {"messagelines", "ticket message, 5 MB of one-letter lines", Shown::TicketMessage,
         [] { return repeatTo(QStringLiteral("x\n"), kFiveMegabytes); }},
        // Shapes that are cheap to send and dear to lay out.
        {"tables", "article, 32 nested tables", Shown::PanelText,
         [] {
             return nested(QStringLiteral("<table border=1><tr><td>cell"), QStringLiteral("</td></tr></table>"), 32,
                           QStringLiteral("inner"));
         }},
        {"wide", "article, one table row of 5,000 cells", Shown::PanelText,
         [] {
             return QStringLiteral("<table><tr>") + QStringLiteral("<td>c</td>").repeated(5000) +
                    QStringLiteral("</tr></table>");
         }},
        {"lists", "article, 32 nested lists, repeated", Shown::PanelText,
         [] {
             return repeatTo(nested(QStringLiteral("<ul><li>item"), QStringLiteral("</li></ul>"), 32, QString()),
                             kFiveMegabytes);
         }},
        {"breaks", "article, 5 MB of line breaks", Shown::PanelText,
         [] { return repeatTo(QStringLiteral("x<br>"), kFiveMegabytes); }},
        {"items", "article, one list of 5 MB of items", Shown::PanelText,
         [] { return QStringLiteral("<ul>") + repeatTo(QStringLiteral("<li>item</li>"), kFiveMegabytes); }},
        {"paragraphs", "article, 5 MB of one-word paragraphs", Shown::PanelText,
         [] { return repeatTo(QStringLiteral("<p>x</p>"), kFiveMegabytes); }},
        {"word", "article, one 5 MB word", Shown::PanelText,
         [] { return QStringLiteral("<p>") + QString(kFiveMegabytes, u'w') + QStringLiteral("</p>"); }},
        {"unclosed", "article, 5 MB of elements never closed", Shown::PanelText,
         [] { return repeatTo(QStringLiteral("<b>"), kFiveMegabytes); }},
        {"unknown", "article, 5 MB of tags that are dropped", Shown::PanelText,
         [] { return repeatTo(QStringLiteral("<section class=a>"), kFiveMegabytes); }},
        // A failing reply's message, as the snack bar shows it.
        {"error", "error message, 20 MB", Shown::ErrorMessage,
         [] { return repeatTo(QStringLiteral("Something went wrong with this request. "), 20 * 1024 * 1024); }},
        {"error2", "error message, 2 MB", Shown::ErrorMessage,
         [] { return repeatTo(QStringLiteral("Something went wrong with this request. "), 2 * 1024 * 1024); }},
        // Small enough to be read whole, and shown as it is (no rule of the
        // mappers catches it).
        {"errorzh", "error message, 20,000 Chinese characters", Shown::ErrorMessage,
         [] { return repeatTo(QString::fromUtf8("服务器处理请求时出现了问题，"), 20000); }},
        {"invite", "invite code, 1,000,000 characters", Shown::InviteCode, [] { return QString(1000000, u'A'); }},
    };
    return all;
}

// The peak resident set of this process in megabytes (VmHWM), -1 when unknown.
double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Answers every connection with one failing reply whose "message" is the
// text, from a thread of its own, so that sending it costs the window
// nothing.
class FailingPanel : public QThread
{
public:
    explicit FailingPanel(const QString &message)
    {
        const QByteArray body =
            QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}).toJson(QJsonDocument::Compact);
        m_reply = "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nConnection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body;
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();
    }

    quint16 port() const { return m_port; }

    ~FailingPanel() override
    {
        requestInterruption();
        wait();
    }

protected:
    void run() override
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, m_port))
            return;
        while (!isInterruptionRequested()) {
            if (!server.waitForNewConnection(100))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            QByteArray request;
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(5000))
                request += socket->readAll();
            socket->write(m_reply);
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(5000)) {
            }
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(5000);
        }
    }

private:
    QByteArray m_reply;
    quint16 m_port = 0;
};

// The message a failing request leaves for the screen: the panel client's
// error, as a holder takes it and the snack bar's mapper shows it.
QCoro::Task<QString> failureText(ApiClient &api)
{
    try {
        co_await api.get(QStringLiteral("/api/v1/user/info"));
    } catch (...) {
        co_return LocalizedErrorMapper::getLocalizedError(AppLocalizationsEn(),
                                                          extractErrorMessage(std::current_exception()));
    }
    co_return QString();
}

QCoro::Task<> showFailure(ApiClient &api, QQuickItem *view, QQuickWindow &window, double &workMs, double &workCpuMs,
                          QEventLoop &loop)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = palvenor::testing::LoopMeter::threadCpuNs();
    const QString message = co_await failureText(api);
    view->setProperty("text", message);
    window.grabWindow();
    workMs = timer.nsecsElapsed() / 1e6;
    workCpuMs = (palvenor::testing::LoopMeter::threadCpuNs() - cpuStart) / 1e6;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
}

QString plainViewQml(bool oneLine)
{
    // The node row's title and the ticket bubble's text.
    return oneLine ? QStringLiteral("import QtQuick\nText { width: 300; elide: Text.ElideRight; "
                                    "textFormat: Text.PlainText; font.pixelSize: 15 }")
                   : QStringLiteral("import QtQuick\nText { property real widest: 300\n"
                                    "width: Math.min(implicitWidth, widest); wrapMode: Text.Wrap; "
                                    "textFormat: Text.PlainText; font.pixelSize: 14 }");
}

// The invite screen's code line: one line, large, bold and spaced.
QByteArray inviteCodeQml()
{
    return "import QtQuick\nText { textFormat: Text.PlainText; font.pixelSize: 32; font.weight: Font.Bold; "
           "font.letterSpacing: 4 }";
}

int runCase(const Case &c)
{
    const QString input = c.input();
    // The panel and its client for the error cases. The token store serves
    // no panel, so no credential store is asked.
    std::unique_ptr<FailingPanel> panel;
    QTemporaryDir prefsDir;
    LocalStorageService prefs(prefsDir.filePath(QStringLiteral("prefs.json")));
    SecureStorageService tokens(prefs, QStringLiteral("palvenor-bench"), QString());
    std::unique_ptr<ApiClient> api;
    if (c.shown == Shown::ErrorMessage) {
        panel = std::make_unique<FailingPanel>(input);
        panel->start();
        api = std::make_unique<ApiClient>(tokens, QStringLiteral("http://127.0.0.1:%1").arg(panel->port()));
        api->setLoggingEnabled(false);
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(400, 820);
    window.show();
    QQmlComponent component(&engine);
    if (c.shown == Shown::PanelText)
        component.loadUrl(QUrl(QStringLiteral("qrc:/Palvenor/pages/subscription/SubscriptionPanelText.qml")));
    else if (c.shown == Shown::InviteCode)
        component.setData(inviteCodeQml(), QUrl());
    else
        component.setData(plainViewQml(c.shown == Shown::NodeName).toUtf8(), QUrl());
    auto *view = qobject_cast<QQuickItem *>(component.create());
    if (!view) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view->setParentItem(window.contentItem());
    if (c.shown == Shown::PanelText)
        view->setWidth(360);
    window.grabWindow();
    const double peakBefore = peakResidentMegabytes();

    // The text is handed over in one turn of the loop, as a holder's new
    // state would be, and the next frame is drawn in the same turn.
    palvenor::testing::LoopMeter meter(2);
    double workMs = 0;
    double workCpuMs = 0;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, [&] {
        if (c.shown == Shown::ErrorMessage) {
            // The whole request is measured: every turn of the loop from
            // sending it to the snack bar's text drawn ("set and draw").
            showFailure(*api, view, window, workMs, workCpuMs, loop);
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = palvenor::testing::LoopMeter::threadCpuNs();
        switch (c.shown) {
        case Shown::PanelText:
            view->setProperty("source", input);
            break;
        case Shown::NodeName: {
            const NodeItem node(
                ServerModel::fromJson(QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), input}}));
            view->setProperty("text", node.name());
            break;
        }
        case Shown::TicketMessage: {
            TicketMessageModel message;
            message.message = input;
            view->setProperty("text", TicketMessageItem(message).text());
            break;
        }
        case Shown::InviteCode: {
            const QJsonObject record{
                {QStringLiteral("codes"), QJsonArray{QJsonObject{{QStringLiteral("code"), input}}}}};
            view->setProperty("text", InviteModel::fromJson(record).availableCode().value_or(QString()));
            break;
        }
        case Shown::ErrorMessage:
            break;
        }
        window.grabWindow();
        workMs = timer.nsecsElapsed() / 1e6;
        workCpuMs = (palvenor::testing::LoopMeter::threadCpuNs() - cpuStart) / 1e6;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    meter.start();
    loop.exec();
    meter.stop();

    const qsizetype shownSize = view->property("text").toString().size();
    // The panel-text view's own share, measured apart (not part of the hold-up above).
    QString own;
    if (c.shown == Shown::PanelText) {
        QElapsedTimer timer;
        timer.start();
        const PanelTextView prepared = subscriptionpage::panelText(input);
        Q_UNUSED(prepared);
        own = QStringLiteral(" (of which %1 ms to sanitise or cut)").arg(timer.nsecsElapsed() / 1e6, 0, 'f', 1);
    }
    std::printf("%-44s hold-up %9.1f ms wall, %9.1f ms CPU (set and draw: %.1f ms wall, %.1f ms CPU); "
                "input %lld, shown %lld characters; peak memory %.1f MB (%.1f MB before the text)%s\n",
                c.title, meter.longestWallMs(), meter.longestCpuMs(), workMs, workCpuMs, (long long)input.size(),
                (long long)shownSize, peakResidentMegabytes(), peakBefore, qPrintable(own));
    std::fflush(stdout);
    delete view;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1) {
        for (const Case &c : cases()) {
            if (arguments.at(1) == QLatin1String(c.key))
                return runCase(c);
        }
        std::fprintf(stderr, "no case %s\n", qPrintable(arguments.at(1)));
        return 2;
    }
    std::printf("Panel texts shown as the screens show them (%s; one process per case)\n",
                qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
    int failed = 0;
    for (const Case &c : cases()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(c.key)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("%-44s failed\n", c.title);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
