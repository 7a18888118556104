// Draws every Zentar screen, with its sheets and states, in dark and light
// and in Russian, English and Chinese, and saves each to a PNG file
// (<scene>-<language>-<dark|light>.png). It fails when a scene cannot be
// shown or prints a QML warning, which is what its ctest runs (offscreen and
// on OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./zentar_gallery <output folder> [language...]
//
// A scene is a QML file under gallery/scenes/ showing one screen with fake
// holders; its `variant` picks the state or the sheet. Add a screen by adding
// its scene file and its rows to kScenes.
#include "../../ui/shot_check.h"
#include "app/app_routes.h"
#include "app_router.h"
#include "support/link_opener.h"
#include "support/localization.h"
#include "theme/theme.h"

#include "holder_doubles.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

struct Scene
{
    const char *name;    // the PNG's name
    const char *file;    // under gallery/scenes/
    const char *variant; // what the scene file shows
};

constexpr Scene kScenes[] = {
    {"kit", "KitScene.qml", "views"},
    {"kit-states", "KitScene.qml", "states"},
};

// Opens nothing.
class NoLauncher final : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &) override { return true; }
};

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QStringList languages;
    for (int i = 2; i < argc; ++i)
        languages << QString::fromLocal8Bit(argv[i]);
    if (languages.isEmpty())
        languages = {QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("zh_TW")};
    QDir().mkpath(out);

    LinkOpener::instance()->setLauncher(std::make_unique<NoLauncher>());
    AppRouter::router()->setTable(appRoutes());
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    registerHolderDoubles();
    engine.load(QUrl::fromLocalFile(QStringLiteral(ZENTAR_GALLERY_DIR "/Gallery.qml")));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;

    bool ok = true;
    for (const QString &language : std::as_const(languages)) {
        Localization::instance()->setLanguage(language);
        for (const Theme::Mode mode : {Theme::Dark, Theme::Light}) {
            Theme::instance()->setMode(mode);
            for (const Scene &scene : kScenes) {
                window->setProperty("sceneFile", QUrl());
                window->setProperty("variant", QString::fromLatin1(scene.variant));
                window->setProperty("sceneFile", QUrl::fromLocalFile(QStringLiteral(ZENTAR_GALLERY_DIR "/scenes/") +
                                                                     QLatin1String(scene.file)));
                // Sheets slide in and views fade over their transitions.
                wait(700);
                const QString file = QDir(out).filePath(
                    QStringLiteral("%1-%2-%3.png")
                        .arg(QLatin1String(scene.name), language,
                             mode == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light")));
                const bool saved = window->grabWindow().save(file);
                qInfo().noquote() << (saved ? "wrote" : "could not write") << file;
                ok = saved && ok;
            }
        }
    }
    return ok && shot_check::faults() == 0 ? 0 : 1;
}
