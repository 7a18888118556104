// Renders the brand mark (PalvenorBrandMark.qml) in the brand's colours to a
// square PNG: the logo asset is made from it at build time.
//
//   render_brand_mark <BrandMark.qml> <out.png> <size>
#include "core/config/brand_config.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <BrandMark.qml> <out.png> <size>\n", argv[0]);
        return 2;
    }
    // No screen is needed, at build time or anywhere else.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const int size = QString::fromLocal8Bit(argv[3]).toInt();
    if (size <= 0) {
        std::fprintf(stderr, "render_brand_mark: bad size\n");
        return 2;
    }

    const BrandConfig brand = BrandConfig::palvenorConfig();
    // A clear ground around the disc.
    QQuickWindow::setDefaultAlphaBuffer(true);
    QQuickWindow window;
    QSurfaceFormat format = window.format();
    format.setAlphaBufferSize(8);
    window.setFormat(format);
    window.setColor(Qt::transparent);
    window.resize(size, size);

    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()));
    QObject *object = component.createWithInitialProperties({
        {QStringLiteral("startColor"), QColor::fromRgba(brand.primaryColor)},
        {QStringLiteral("endColor"), QColor::fromRgba(brand.primaryDarkColor)},
        {QStringLiteral("width"), size},
        {QStringLiteral("height"), size},
    });
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        std::fprintf(stderr, "render_brand_mark: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    item->setParentItem(window.contentItem());
    window.show();

    // The item alone, on a clear ground: the window's own surface may have
    // no alpha channel.
    QImage image;
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage(QSize(size, size));
    if (grab) {
        QEventLoop loop;
        QObject::connect(grab.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        image = grab->image();
    }
    if (image.isNull()) {
        std::fprintf(stderr, "render_brand_mark: nothing was rendered\n");
        return 1;
    }
    if (image.size() != QSize(size, size))
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "render_brand_mark: could not write %s\n", qPrintable(out));
        return 1;
    }
    delete item;
    return 0;
}
