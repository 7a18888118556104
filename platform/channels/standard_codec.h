#pragma once

#include "channels/channel_error.h"
#include "channels/channels_export.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace palvenor::channels {

// Raised when a value cannot be encoded (a type the codec does not carry) or
// a message cannot be decoded (truncated or malformed bytes).
class PALVENOR_CHANNELS_EXPORT CodecError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The message codec: a QVariant to bytes and back, through QDataStream with a
// tag per value. The types that cross keep their type: null (an invalid
// QVariant), bool, int, qlonglong, double, QString, QByteArray, QVariantList
// and QVariantMap. A double that holds a whole number stays a double.
// Narrower and unsigned integers are widened to int or qlonglong, float to
// double, QStringList to a list and QVariantHash to a map; anything else is a
// CodecError.
class PALVENOR_CHANNELS_EXPORT StandardMessageCodec
{
public:
    static QByteArray encode(const QVariant &value);
    static QVariant decode(const QByteArray &bytes);
};

struct MethodCall;

// The method codec: method calls and reply envelopes on top of the message
// codec. An empty reply means "not implemented" and is never produced by the
// envelope encoders.
class PALVENOR_CHANNELS_EXPORT StandardMethodCodec
{
public:
    static QByteArray encodeMethodCall(const MethodCall &call);
    static MethodCall decodeMethodCall(const QByteArray &bytes);

    static QByteArray encodeSuccessEnvelope(const QVariant &result);
    static QByteArray encodeErrorEnvelope(const ChannelError &error);

    // Decodes a non-empty reply; returns the result or throws
    // PlatformException for an error envelope (CodecError when malformed).
    static QVariant decodeEnvelope(const QByteArray &bytes);
};

} // namespace palvenor::channels
