// Renders the settings, legal and about screens, the proxy-mode sheet, the
// sign-out dialog and the licence pages with fake holders, and saves each to
// a PNG for a look. It fails when a screen cannot be shown or prints a QML
// warning, which is what its ctest runs (offscreen and on OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./settings_about_shots <output folder> [language] [dark|light]
#include "shot_scene.h"

#include "holder_doubles.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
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

// Settles, then scrolls and taps as the scene asks.
bool prepare(QQuickWindow *window, const Scene &scene)
{
    shot_scene::settle(600);
    if (scene.scrollToEnd) {
        auto *scroller = findItem(window->contentItem(), QLatin1String(scene.scrollToEnd));
        if (!scroller) {
            qWarning() << "no scroller" << scene.scrollToEnd;
            return false;
        }
        const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
        scroller->setProperty("contentY", qMax<qreal>(0, end));
        shot_scene::settle(200);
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
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    const shot_scene::Look look = shot_scene::lookFrom(argc, argv);
    registerHolderDoubles();
    bool ok = true;
    for (const Scene &scene : kScenes) {
        ok = shot_scene::render(QStringLiteral(PALVENOR_SHOTS_QML),
                                {{QStringLiteral("page"), QString::fromLatin1(scene.page)}}, look.out,
                                QString::fromLatin1(scene.name) + look.suffix, 900,
                                [&scene](QQuickWindow *window) { return prepare(window, scene); }) &&
             ok;
    }
    return shot_scene::exitCode(ok);
}
