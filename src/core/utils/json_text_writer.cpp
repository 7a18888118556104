/*
 * Builds compact UTF-8 JSON by appending to one byte array. Containers, names and scalars share
 * one flag, m_needComma, which tells whether the next item at the current level needs a comma
 * before it. Lists, objects and QJsonValue trees are broken down recursively into these same
 * calls, and all text passes through string() for escaping. Nothing checks the nesting, so callers
 * must pair each begin with its end and write a key before each member's value.
 */
#include "core/utils/json_text_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Once an item is announced the flag stays set, so the next one gets the comma. Opening a
// container or writing a name clears it: for {"a":1,"b":2} only the second name finds it set.
void JsonTextWriter::separate()
{
    if (m_needComma)
        m_out.append(',');
    m_needComma = true;
}

void JsonTextWriter::beginObject()
{
    separate();
    m_out.append('{');
    m_needComma = false;
}

void JsonTextWriter::endObject()
{
    m_out.append('}');
    // The closed container is itself a finished item of its parent, so a sibling after it needs a
    // comma, even when the container was empty.
    m_needComma = true;
}

void JsonTextWriter::beginArray()
{
    separate();
    m_out.append('[');
    m_needComma = false;
}

void JsonTextWriter::endArray()
{
    m_out.append(']');
    m_needComma = true;
}

void JsonTextWriter::key(const char *latin1Key)
{
    separate();
    m_out.append('"');
    m_out.append(latin1Key); // our own keys: plain ASCII, nothing to escape
    m_out.append("\":", 2);
    m_needComma = false;
}

void JsonTextWriter::null()
{
    separate();
    m_out.append("null", 4);
}

void JsonTextWriter::value(qint64 number)
{
    separate();
    // The longest qint64, -9223372036854775808, takes 20 characters. to_chars adds no terminator,
    // so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr - buffer);
}

void JsonTextWriter::value(double number)
{
    // Tested before separate(), because null() calls it too and a second call would add a stray
    // comma.
    if (!std::isfinite(number)) {
        null();
        return;
    }
    separate();
    char buffer[32];
    // Shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr - buffer);
}

void JsonTextWriter::value(bool flag)
{
    separate();
    if (flag)
        m_out.append("true", 4);
    else
        m_out.append("false", 5);
}

void JsonTextWriter::value(const QString &text)
{
    separate();
    string(text);
}

void JsonTextWriter::value(const QStringList &texts)
{
    beginArray();
    for (const QString &text : texts)
        value(text);
    endArray();
}

void JsonTextWriter::value(const QJsonObject &json)
{
    beginObject();
    for (auto it = json.begin(); it != json.end(); ++it) {
        separate();
        // These names come from data and may hold quotes or non-ASCII characters, so they are
        // escaped here instead of going through key(), which copies its bytes unchanged.
        string(it.key());
        m_out.append(':');
        m_needComma = false;
        value(it.value());
    }
    endObject();
}

void JsonTextWriter::value(const QJsonArray &json)
{
    beginArray();
    for (const QJsonValue &element : json)
        value(element);
    endArray();
}

void JsonTextWriter::value(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        null();
        return;
    case QJsonValue::Bool:
        value(json.toBool());
        return;
    case QJsonValue::Double: {
        const double real = json.toDouble();
        if (std::isfinite(real)) {
            // Integers keep all 64 bits (a double would round them above 2^53).
            const qint64 exact = json.toInteger(0);
            // A stored 0 answers 0 to both fallbacks and is written as an integer. 1.5 answers 0
            // and then 1, so it goes on to the double form.
            if (exact != 0 || json.toInteger(1) == 0) {
                value(exact);
                return;
            }
        }
        value(real);
        return;
    }
    case QJsonValue::String:
        value(json.toString());
        return;
    case QJsonValue::Array:
        value(json.toArray());
        return;
    case QJsonValue::Object:
        value(json.toObject());
        return;
    }
}

void JsonTextWriter::string(const QString &text)
{
    static const char kHex[] = "0123456789abcdef";
    // Worst case per UTF-16 unit: a six-character \u escape; plus the quotes.
    const qsizetype start = m_out.size();
    const qsizetype needed = start + text.size() * 6 + 2;
    // Growing at least twofold keeps a long run of short texts from reallocating each time.
    if (needed > m_out.capacity())
        m_out.reserve(std::max(needed, m_out.capacity() * 2));
    // The array is sized for the worst case before the raw pointer is taken, since resizing may
    // move the data. Two code units reserve 14 bytes.
    m_out.resize(needed);
    char *out = m_out.data() + start;
    *out++ = '"';
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = p + text.size();
    while (p != end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *out++ = char(c);
                continue;
            }
            *out++ = '\\';
            switch (c) {
            case '"':
                *out++ = '"';
                break;
            case '\\':
                *out++ = '\\';
                break;
            case '\n':
                *out++ = 'n';
                break;
            case '\r':
                *out++ = 'r';
                break;
            case '\t':
                *out++ = 't';
                break;
            case '\b':
                *out++ = 'b';
                break;
            case '\f':
                *out++ = 'f';
                break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = kHex[c >> 4];
                *out++ = kHex[c & 0xF];
                break;
            }
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF) {
            // Joins both halves and steps past the second: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600, written as four bytes.
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form: it becomes U+FFFD.
            const char32_t cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
            *out++ = char(0xE0 | (cp >> 12));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        }
    }
    *out++ = '"';
    // Drops the unused part of the worst-case space.
    m_out.truncate(out - m_out.constData());
}
