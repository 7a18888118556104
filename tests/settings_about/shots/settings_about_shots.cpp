// Renders the settings, legal and about screens, the proxy-mode sheet, the
// sign-out dialog and the licence pages with fake holders, and saves each to
// a PNG for a look. It fails when a screen cannot be shown or prints a QML
// warning, which is what its ctest runs (offscreen and on OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./settings_about_shots <output folder> [language] [dark|light]
#include "../../ui/shot_check.h"
#include "support/localization.h"
#include "theme/theme.h"

#include "holder_doubles.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

struct Scene
{
    const char *name;
    const char *page;
    // Before the shot: scroll this scroller to its end (when set), then tap
    // this item (when set).
    const char *scrollToEnd;
    const char *tap;
};

constexpr Scene kScenes[] = {
    {"settings", "settings", nullptr, nullptr},
    {"settings-end", "settings", "settingsScroller", nullptr},
    {"settings-proxy-sheet", "settings", nullptr, "settingsProxyModeRow"},
    {"settings-logout-dialog", "settings", "settingsScroller", "settingsLogoutButton"},
    {"about", "about", nullptr, nullptr},
    {"about-end", "about", "aboutScroller", nullptr},
    {"about-licences", "about", "aboutScroller", "aboutLicencesRow"},
    {"palvenor-about", "palvenor-about", nullptr, nullptr},
    {"palvenor-about-end", "palvenor-about", "palvenorAboutScroller", nullptr},
    {"palvenor-about-licences", "palvenor-about", "palvenorAboutScroller", "palvenorAboutLicencesRow"},
    {"privacy", "privacy", nullptr, nullptr},
    {"terms", "terms", nullptr, nullptr},
};

// The item named `name` in the visual tree under `root` (a Loader's item is
// not a QObject child of the Loader, so findChild misses it).
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool render(const QString &out, const Scene &scene, const QString &suffix)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    registerHolderDoubles();
    engine.setInitialProperties({{QStringLiteral("page"), QString::fromLatin1(scene.page)}});
    engine.load(QUrl::fromLocalFile(QStringLiteral(PALVENOR_SHOTS_QML)));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return false;
    settle(600);
    if (scene.scrollToEnd) {
        auto *scroller = findItem(window->contentItem(), QLatin1String(scene.scrollToEnd));
        if (!scroller) {
            qWarning() << "no scroller" << scene.scrollToEnd;
            return false;
        }
        const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
        scroller->setProperty("contentY", qMax<qreal>(0, end));
        settle(200);
    }
    if (scene.tap) {
        auto *item = findItem(window->contentItem(), QLatin1String(scene.tap));
        if (!item) {
            qWarning() << "nothing to tap named" << scene.tap;
            return false;
        }
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    settle(900);
    const QString file = QDir(out).filePath(QString::fromLatin1(scene.name) + suffix + QStringLiteral(".png"));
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
    QDir().mkpath(out);
    const QString suffix = QLatin1Char('-') + language + (light ? QStringLiteral("-light") : QStringLiteral("-dark"));
    bool ok = true;
    for (const Scene &scene : kScenes)
        ok = render(out, scene, suffix) && ok;
    return ok && shot_check::faults() == 0 ? 0 : 1;
}
