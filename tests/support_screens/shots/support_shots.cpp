// Renders the support, invitation, password-reset and import screens, their
// sheets and error views with fake holders and saves each window to a PNG,
// for a look at what was built. It fails when a screen cannot be shown or
// prints a QML warning, which is what its ctest runs (offscreen and on
// OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./support_screens_shots <output folder> [language] [dark|light]
#include "../../ui/shot_check.h"
#include "app/app_routes.h"
#include "app_router.h"
#include "support/localization.h"
#include "theme/theme.h"

#include "holder_doubles.h"
#include "support_doubles.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

bool render(const QString &out, const QString &scene, const QString &location, const QString &suffix)
{
    AppRouter::router()->go(location);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    registerHolderDoubles();
    registerSupportDoubles();
    engine.setInitialProperties({{QStringLiteral("scene"), scene}});
    engine.load(QUrl::fromLocalFile(QStringLiteral(PALVENOR_SHOTS_QML)));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return false;
    QEventLoop loop;
    QTimer::singleShot(1200, &loop, &QEventLoop::quit);
    loop.exec();
    const QString file = QDir(out).filePath(scene + suffix + QStringLiteral(".png"));
    const bool ok = window->grabWindow().save(file);
    qInfo().noquote() << (ok ? "wrote" : "could not write") << file;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    const bool light = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("light");
    Localization::instance()->setLanguage(language);
    Theme::instance()->setMode(light ? Theme::Light : Theme::Dark);
    AppRouter::router()->setTable(appRoutes());
    QDir().mkpath(out);
    const QString suffix = QLatin1Char('-') + language + (light ? QStringLiteral("-light") : QStringLiteral("-dark"));
    bool ok = true;
    const std::pair<const char *, const char *> scenes[] = {
        {"support-list", "/support"},
        {"support-empty", "/support"},
        {"support-error", "/support"},
        {"support-form", "/support"},
        {"support-conversation", "/support"},
        {"support-conversation-closed", "/support"},
        {"invite", "/invite"},
        {"invite-no-code", "/invite"},
        {"invite-error", "/invite"},
        {"forgot-email", "/forgot-password"},
        {"forgot-code", "/forgot-password"},
        {"forgot-password", "/forgot-password"},
        {"qr-import", "/qr-import"},
        {"url-import", "/url-import"},
    };
    for (const auto &[scene, location] : scenes)
        ok = render(out, QString::fromLatin1(scene), QString::fromLatin1(location), suffix) && ok;
    return ok && shot_check::faults() == 0 ? 0 : 1;
}
