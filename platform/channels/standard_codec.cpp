/*
 * Turns a tree of QVariant values into bytes and back, writing a one-byte tag before each value's
 * payload. writeValue picks the tag from the variant's type and recurses through writeList and
 * writeMap; Reader follows the same layout in reverse and checks the stream after each read.
 * Method calls and replies are ordinary lists sent through that same path: a call is [method,
 * arguments], a reply starts with the integer 0 for success or 1 for an error. Both directions
 * must agree on tags, stream version and field order, so a change to one side needs the matching
 * change in the other.
 */
#include "channels/standard_codec.h"

#include "channels/method_channel.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

#include <limits>

namespace palvenor::channels {

namespace {

// These numbers are part of the encoded bytes, so renumbering one makes messages from a peer with
// the old numbers decode wrongly.
enum class Tag : quint8 {
    Null = 0,
    False = 1,
    True = 2,
    Int = 3,
    LongLong = 4,
    Double = 5,
    String = 6,
    Bytes = 7,
    List = 8,
    Map = 9,
};

// Bounds the recursion in both directions. The top value has depth 0, so a value at depth 128
// still passes and one at 129 throws.
constexpr int kMaxDepth = 128;
// Pinned so that the byte layout does not follow the default of whichever Qt version is in use;
// encode and Reader must both set it.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

void writeValue(QDataStream &out, const QVariant &value, int depth);

// Picks the tag by value, for source types that have no tag of their own: 5 goes out as Int,
// 3000000000 as LongLong.
void writeInteger(QDataStream &out, qlonglong v)
{
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
        out << quint8(Tag::Int) << qint32(v);
    } else {
        out << quint8(Tag::LongLong) << qint64(v);
    }
}

void writeList(QDataStream &out, const QVariantList &list, int depth)
{
    // The count has to come first, because nothing marks the end of a list.
    out << quint8(Tag::List) << quint32(list.size());
    for (const QVariant &item : list)
        writeValue(out, item, depth + 1);
}

template <typename MapType>
void writeMap(QDataStream &out, const MapType &map, int depth)
{
    out << quint8(Tag::Map) << quint32(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Keys carry no tag; the reader expects a bare string before each tagged value.
        out << it.key();
        writeValue(out, it.value(), depth + 1);
    }
}

void writeValue(QDataStream &out, const QVariant &value, int depth)
{
    if (depth > kMaxDepth)
        throw CodecError("value nested too deeply");
    // An invalid variant has no type for the switch to match and would end in the unsupported-type
    // error, so it is handled first.
    if (!value.isValid()) {
        out << quint8(Tag::Null);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Nullptr:
        out << quint8(Tag::Null);
        return;
    case QMetaType::Bool:
        out << quint8(value.toBool() ? Tag::True : Tag::False);
        return;
    case QMetaType::Int:
        out << quint8(Tag::Int) << qint32(value.toInt());
        return;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out << quint8(Tag::Int) << qint32(value.toInt());
        return;
    // Does not go through writeInteger: a qlonglong holding 5 must come back as a qlonglong, not
    // as an int.
    case QMetaType::LongLong:
        out << quint8(Tag::LongLong) << qint64(value.toLongLong());
        return;
    // An unsigned int can exceed qint32, and long is 32 or 64 bits wide depending on the platform,
    // so the value decides the tag.
    case QMetaType::UInt:
    case QMetaType::Long:
        writeInteger(out, value.toLongLong());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // Must run before the cast below, which would turn 2^63 into a negative number.
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            throw CodecError("unsigned integer out of the 64-bit signed range");
        writeInteger(out, qlonglong(v));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        out << quint8(Tag::Double) << value.toDouble();
        return;
    case QMetaType::QString:
        out << quint8(Tag::String) << value.toString();
        return;
    case QMetaType::QByteArray:
        out << quint8(Tag::Bytes) << value.toByteArray();
        return;
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : value.toStringList())
            list.append(s);
        // Passes the same depth on, since turning strings into variants adds no nesting level.
        writeList(out, list, depth);
        return;
    }
    case QMetaType::QVariantList:
        writeList(out, value.toList(), depth);
        return;
    case QMetaType::QVariantMap:
        writeMap(out, value.toMap(), depth);
        return;
    case QMetaType::QVariantHash: {
        // Sorted, so that equal hashes encode to equal bytes.
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        writeMap(out, map, depth);
        return;
    }
    default:
        throw CodecError(QStringLiteral("unsupported value type: %1")
                             .arg(QString::fromLatin1(value.metaType().name()))
                             .toStdString());
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes), m_in(m_bytes) { m_in.setVersion(kStreamVersion); }

    QVariant readTop()
    {
        // One message holds exactly one value, so a well-formed value followed by even one more
        // byte is rejected.
        QVariant v = readValue(0);
        if (!m_in.atEnd())
            throw CodecError("trailing bytes after the value");
        return v;
    }

private:
    void check()
    {
        // A failed read leaves zero or an empty value in its target, so each read is checked
        // before use. Without this, a missing tag byte would pass for Null.
        if (m_in.status() != QDataStream::Ok)
            throw CodecError("message truncated or malformed");
    }

    // The limit is the size of the whole message. A smaller count that still promises more
    // elements than follow fails later, in check(), when the reads run out.
    quint32 readCount()
    {
        quint32 count = 0;
        m_in >> count;
        check();
        // Every element takes at least one byte: a count beyond what is left
        // is malformed, and reserving for it would be a waste.
        if (count > quint32(m_bytes.size()))
            throw CodecError("element count beyond the message size");
        return count;
    }

    QVariant readValue(int depth)
    {
        if (depth > kMaxDepth)
            throw CodecError("value nested too deeply");
        quint8 tag = 0;
        m_in >> tag;
        check();
        // Any byte may be cast to Tag because its underlying type is fixed; one that matches no
        // case falls out of the switch to the throw at the end.
        switch (Tag(tag)) {
        case Tag::Null:
            return QVariant();
        case Tag::False:
            return QVariant(false);
        case Tag::True:
            return QVariant(true);
        case Tag::Int: {
            qint32 v = 0;
            m_in >> v;
            check();
            return QVariant(int(v));
        }
        case Tag::LongLong: {
            qint64 v = 0;
            m_in >> v;
            check();
            return QVariant(qlonglong(v));
        }
        case Tag::Double: {
            double v = 0;
            m_in >> v;
            check();
            return QVariant(v);
        }
        case Tag::String: {
            QString s;
            m_in >> s;
            check();
            return QVariant(s);
        }
        case Tag::Bytes: {
            QByteArray b;
            m_in >> b;
            check();
            return QVariant(b);
        }
        case Tag::List: {
            const quint32 count = readCount();
            QVariantList list;
            list.reserve(count);
            for (quint32 i = 0; i < count; ++i)
                list.append(readValue(depth + 1));
            return list;
        }
        case Tag::Map: {
            const quint32 count = readCount();
            QVariantMap map;
            for (quint32 i = 0; i < count; ++i) {
                QString key;
                m_in >> key;
                check();
                // If a key occurs twice, the later value replaces the earlier one.
                map.insert(key, readValue(depth + 1));
            }
            return map;
        }
        }
        throw CodecError(QStringLiteral("unknown value tag %1").arg(tag).toStdString());
    }

    // Has to stay declared before m_in, which is initialised from it.
    QByteArray m_bytes;
    QDataStream m_in;
};

} // namespace

QByteArray StandardMessageCodec::encode(const QVariant &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // If this throws, the partly written bytes are discarded with the local array. On success at
    // least the tag is there, so even a null value encodes to one byte and the result is not
    // empty.
    writeValue(out, value, 0);
    return bytes;
}

QVariant StandardMessageCodec::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw CodecError("empty message");
    return Reader(bytes).readTop();
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call)
{
    // Null arguments still take up their slot, so the list has two elements in every case. The
    // arguments sit at depth 1, which leaves them one level less of nesting.
    return StandardMessageCodec::encode(QVariantList{call.method, call.arguments});
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray &bytes)
{
    const QVariant v = StandardMessageCodec::decode(bytes);
    const QVariantList list = v.toList();
    // Checks the stored types rather than convertibility, so a number in the method position is
    // refused instead of being turned into text.
    if (v.typeId() != QMetaType::QVariantList || list.size() != 2 || list.at(0).typeId() != QMetaType::QString) {
        throw CodecError("not a method call");
    }
    return MethodCall{list.at(0).toString(), list.at(1)};
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const QVariant &result)
{
    return StandardMessageCodec::encode(QVariantList{0, result});
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const ChannelError &error)
{
    return StandardMessageCodec::encode(QVariantList{1, error.code, error.message, error.details});
}

// Unwraps a reply: [0, 42] returns 42, while [1, code, message, details] is thrown as a
// PlatformException.
QVariant StandardMethodCodec::decodeEnvelope(const QByteArray &bytes)
{
    const QVariant v = StandardMessageCodec::decode(bytes);
    const QVariantList list = v.toList();
    if (v.typeId() != QMetaType::QVariantList || list.isEmpty() || list.at(0).typeId() != QMetaType::Int)
        throw CodecError("not a reply envelope");
    const int kind = list.at(0).toInt();
    if (kind == 0 && list.size() == 2)
        return list.at(1);
    // The code must be a string, but the message may be null, which toString() turns into empty
    // text.
    if (kind == 1 && list.size() == 4 && list.at(1).typeId() == QMetaType::QString &&
        (list.at(2).typeId() == QMetaType::QString || list.at(2).isNull())) {
        throw PlatformException(list.at(1).toString(), list.at(2).toString(), list.at(3));
    }
    throw CodecError("not a reply envelope");
}

PlatformException::PlatformException(QString code, QString message, QVariant details)
    : m_code(std::move(code)), m_message(std::move(message)), m_details(std::move(details))
{
    // Reads the members because the parameters have already been moved from.
    m_what = QStringLiteral("PlatformException(%1, %2)").arg(m_code, m_message).toUtf8();
}

PlatformException::PlatformException(const ChannelError &error)
    : PlatformException(error.code, error.message, error.details)
{
}

// m_what is built from m_message, so m_message must be declared first in the class.
MissingPluginException::MissingPluginException(QString message)
    : m_message(std::move(message)), m_what(m_message.toUtf8())
{
}

} // namespace palvenor::channels
