// Renders the view kits in dark and light and saves each window to a PNG,
// for a look at what was built. It fails when the gallery cannot be shown or
// prints a QML warning, which is what its ctest runs (offscreen and on
// OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./ui_gallery <output folder> [language]
#include "holder_doubles.h"
#include "shot_scene.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

bool render(const QString &out, const QString &name, Theme::Mode mode, bool sheet)
{
    Theme::instance()->setMode(mode);
    return shot_scene::render(QStringLiteral(PALVENOR_GALLERY_QML), {{QStringLiteral("showSheet"), sheet}}, out, name,
                              1200);
}

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    registerHolderDoubles();
    const QString out = shot_scene::outputFolder(argc, argv);
    if (argc > 2)
        Localization::instance()->setLanguage(QString::fromLocal8Bit(argv[2]));
    bool ok = render(out, QStringLiteral("gallery-dark"), Theme::Dark, false);
    ok = render(out, QStringLiteral("gallery-light"), Theme::Light, false) && ok;
    ok = render(out, QStringLiteral("gallery-sheet-dark"), Theme::Dark, true) && ok;
    ok = render(out, QStringLiteral("gallery-sheet-light"), Theme::Light, true) && ok;
    return shot_scene::exitCode(ok);
}
