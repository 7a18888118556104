// Renders the view kits in dark and light and saves each window to a PNG,
// for a look at what was built. It fails when the gallery cannot be shown or
// prints a QML warning, which is what its ctest runs (offscreen and on
// OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./ui_gallery <output folder> [language]
#include "../shot_check.h"
#include "holder_doubles.h"
#include "support/localization.h"
#include "theme/theme.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

bool render(const QString &out, const QString &name, Theme::Mode mode, bool sheet)
{
    Theme::instance()->setMode(mode);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("showSheet"), sheet}});
    engine.load(QUrl::fromLocalFile(QStringLiteral(PALVENOR_GALLERY_QML)));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return false;
    QEventLoop loop;
    QTimer::singleShot(1200, &loop, &QEventLoop::quit);
    loop.exec();
    const QString file = QDir(out).filePath(name + QStringLiteral(".png"));
    const bool ok = window->grabWindow().save(file);
    qInfo().noquote() << (ok ? "wrote" : "could not write") << file;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    registerHolderDoubles();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    if (argc > 2)
        Localization::instance()->setLanguage(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out);
    bool ok = render(out, QStringLiteral("gallery-dark"), Theme::Dark, false);
    ok = render(out, QStringLiteral("gallery-light"), Theme::Light, false) && ok;
    ok = render(out, QStringLiteral("gallery-sheet-dark"), Theme::Dark, true) && ok;
    ok = render(out, QStringLiteral("gallery-sheet-light"), Theme::Light, true) && ok;
    return ok && shot_check::faults() == 0 ? 0 : 1;
}
