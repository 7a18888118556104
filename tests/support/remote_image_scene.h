// A scene that names two images on a web server: one as an Image's source,
// one inside rich text. Made in a given engine and shown in a window of its
// own, to see whether that engine fetches them.
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QUrl>

#include <memory>

namespace palvenor::testing {

// A 1x1 GIF, for the server to answer with.
inline const QByteArray kTinyGif =
    QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// Image.Error
inline constexpr int kImageError = 3;

// `base` + "/t.png" for the Image, `base` + "/r.png" for the rich text.
struct RemoteImageScene
{
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    RemoteImageScene(QQmlEngine &engine, const QString &base)
    {
        const QString qml = QStringLiteral("import QtQuick\n"
                                           "Item {\n"
                                           "    width: 200; height: 200\n"
                                           "    property alias imageStatus: picture.status\n"
                                           "    Image { id: picture; source: '%1/t.png' }\n"
                                           "    Text {\n"
                                           "        y: 50; width: 200\n"
                                           "        textFormat: Text.RichText\n"
                                           "        text: '<p>x<img src=\"%1/r.png\" width=\"10\" height=\"10\"></p>'\n"
                                           "    }\n"
                                           "}\n")
                                .arg(base);
        QQmlComponent component(&engine);
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/remote_image_test/Scene.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qWarning() << component.errors();
        else
            root->setParentItem(window.contentItem());
        window.resize(200, 200);
        window.show();
    }

    int imageStatus() const { return root ? root->property("imageStatus").toInt() : -1; }
};

} // namespace palvenor::testing
