// Failures of configuration generation. Callers tell them apart by type (or by
// `kind()`); neither is worth retrying, since the same node fails the same way.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

class ConfigGenerationError : public std::runtime_error
{
public:
    enum class Kind { UnsupportedProtocol, InvalidValueType, ValueOutOfRange };

    Kind kind() const noexcept { return m_kind; }

protected:
    ConfigGenerationError(Kind kind, const std::string &message) : std::runtime_error(message), m_kind(kind) {}

private:
    Kind m_kind;
};

// The node's protocol is none the generator can build.
// Message: "Unsupported protocol type: " followed by the lower-cased type.
class UnsupportedProtocolError final : public ConfigGenerationError
{
public:
    explicit UnsupportedProtocolError(const std::string &lowerCasedType)
        : ConfigGenerationError(Kind::UnsupportedProtocol, "Unsupported protocol type: " + lowerCasedType)
    {
    }
};

// A value of the server map has another kind than the one read (a text where
// an integer belongs, an "alpn" that is not a list, ...).
class InvalidValueTypeError final : public ConfigGenerationError
{
public:
    InvalidValueTypeError(const std::string &key, const std::string &expected, const std::string &actual)
        : ConfigGenerationError(Kind::InvalidValueType,
                                "Invalid value for \"" + key + "\": expected " + expected + ", got " + actual),
          m_key(key)
    {
    }

    const std::string &key() const noexcept { return m_key; }

private:
    std::string m_key;
};

// A value of the right kind that the core cannot take (a port outside
// 1-65535). Message: "Invalid value for "<key>": <value> is outside <range>".
class ValueOutOfRangeError final : public ConfigGenerationError
{
public:
    ValueOutOfRangeError(const std::string &key, long long value, const std::string &range)
        : ConfigGenerationError(Kind::ValueOutOfRange,
                                "Invalid value for \"" + key + "\": " + std::to_string(value) + " is outside " + range),
          m_key(key)
    {
    }

    const std::string &key() const noexcept { return m_key; }

private:
    std::string m_key;
};

} // namespace corvane
