#include "presentation/widgets/base/icon_font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

namespace {

constexpr auto kFontResource = ":/Palvenor/fonts/MaterialIcons-Regular.ttf";
constexpr auto kFallbackFamily = "Material Icons";

} // namespace

IconFont::IconFont(QObject *parent) : QObject(parent), m_family(ensureRegistered()) {}

QString IconFont::ensureRegistered()
{
    static const QString family = [] {
        const QResource resource(QString::fromLatin1(kFontResource));
        if (!resource.isValid())
            return QString::fromLatin1(kFallbackFamily);
        // The font is stored uncompressed, so the font engine reads it where
        // it lies in the library's data instead of from a copy on the heap
        // (a file loaded by URL is read into memory twice).
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
                : resource.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString::fromLatin1(kFallbackFamily) : families.constFirst();
    }();
    return family;
}
