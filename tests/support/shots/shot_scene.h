// For the screenshot programs: the part every one of them does alike. A scene
// is a QML file loaded into an engine of its own, given time to settle (its
// animations and transitions end) and grabbed to a PNG:
//
//     const shot_scene::Look look = shot_scene::lookFrom(argc, argv);
//     ok = shot_scene::render(QStringLiteral(SHOTS_QML), {{"scene", name}}, look.out, name + look.suffix) && ok;
//     return shot_scene::exitCode(ok);
#pragma once

#include "presentation/services/localization.h"
#include "presentation/theme/theme.h"
#include "shot_check.h"

#include <QDir>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantMap>
#include <QtDebug>

#include <functional>

namespace shot_scene {

// Lets the event loop run for `ms` milliseconds.
inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Saves the window's image as <folder>/<name>.png and says which file it
// wrote (or could not write).
inline bool save(QQuickWindow *window, const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool ok = window->grabWindow().save(file);
    qInfo().noquote() << (ok ? "wrote" : "could not write") << file;
    return ok;
}

// Loads `qmlFile` with `properties` into `engine` (which finds the app's
// module under "qrc:/"); its window, or nullptr when it shows none.
inline QQuickWindow *load(QQmlApplicationEngine &engine, const QString &qmlFile, const QVariantMap &properties = {})
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties(properties);
    engine.load(QUrl::fromLocalFile(qmlFile));
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
}

// One scene from start to end, in an engine of its own: loaded, then
// `prepare` (when given; false fails the scene), `settleMs` to settle, and
// the shot as <folder>/<name>.png.
inline bool render(const QString &qmlFile, const QVariantMap &properties, const QString &folder, const QString &name,
                   int settleMs = 1500, const std::function<bool(QQuickWindow *)> &prepare = {})
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = load(engine, qmlFile, properties);
    if (!window || (prepare && !prepare(window)))
        return false;
    settle(settleMs);
    return save(window, folder, name);
}

// The look most programs take from their command line,
// `<output folder> [language] [dark|light]` (English and dark when left
// out), already applied to the app's texts and theme; the output folder
// exists.
struct Look
{
    QString out;
    QString language;
    bool light = false;
    // "-en-dark", "-ru-light", ...: what each file name ends with.
    QString suffix;
};

inline QString outputFolder(int argc, char **argv)
{
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    return out;
}

inline Look lookFrom(int argc, char **argv)
{
    Look look;
    look.out = outputFolder(argc, argv);
    look.language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    look.light = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("light");
    Localization::instance()->setLanguage(look.language);
    Theme::instance()->setMode(look.light ? Theme::Light : Theme::Dark);
    look.suffix = QLatin1Char('-') + look.language + (look.light ? QStringLiteral("-light") : QStringLiteral("-dark"));
    return look;
}

// The program's exit code: a failure when a scene failed or a look at one
// printed what it never should (shot_check).
inline int exitCode(bool ok)
{
    return ok && shot_check::faults() == 0 ? 0 : 1;
}

} // namespace shot_scene
