/*
 * Judges a sing-box configuration in stages and words a refusal as the command would print it.
 * Checker::run parses the JSON, decodes it recursively against the schema tables, checks how its
 * parts refer to each other, and then gathers the settings needed to run. The first failure ends
 * the check and becomes the result's `fatal` text, while log lines gathered before it stay in the
 * result. Deprecation notes met while decoding are either reported at once or queued in
 * m_createNotes, which createAndStart reports before its own checks. That is why decoding has to
 * come first.
 */
#include "config_check.h"

#include "config_schema.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// Passes the length explicitly because a string_view need not end in a null character.
QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// How a refusal is printed: a decode error carries the file and JSON path,
// the others name the start-up stage they belong to.
struct Failure
{
    QString message; // complete text after "FATAL[0000] "
};

// Names a JSON value's kind as Go's decoder does in its errors. What matches no test, null
// included, comes out as "object".
QString goKind(const Json &value)
{
    if (value.is_string())
        return QStringLiteral("string");
    if (value.is_boolean())
        return QStringLiteral("bool");
    if (value.is_number())
        return QStringLiteral("number");
    if (value.is_array())
        return QStringLiteral("array");
    return QStringLiteral("object");
}

// Dumping gives the number as JSON text, so a type error can read "number 1.5" instead of just
// "number".
QString numberText(const Json &value)
{
    return q(value.dump());
}

bool parseBoolEnv(const QString &value)
{
    // These are the spellings Go's strconv.ParseBool takes as true. Anything else, such as "yes"
    // or an empty value, counts as false here.
    static const QStringList truthy = {"1", "t", "T", "TRUE", "true", "True"};
    return truthy.contains(value);
}

bool isDuration(const QString &text)
{
    // Accepts an optional sign and then either a lone 0 or one or more number and unit pairs:
    // "1h30m", "1.5s" and ".5s" pass, while "10" and an empty text fail. Both Unicode forms of the
    // micro sign are listed. "d" is an extra to the units of Go's own time package.
    static const QRegularExpression pattern(
        QStringLiteral("^[-+]?(0|((\\d+(\\.\\d*)?|\\.\\d+)(ns|us|\u00b5s|\u03bcs|ms|s|m|h|d))+)$"));
    return pattern.match(text).hasMatch();
}

QString childPath(const QString &path, std::string_view key)
{
    // The root has an empty path, so its members read "dns" and not ".dns". Deeper ones join up as
    // in "outbounds[0].type".
    return path.isEmpty() ? q(key) : path + QLatin1Char('.') + q(key);
}

QString indexPath(const QString &path, size_t index)
{
    return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// True when the value is what Go would leave as the zero value.
bool isZero(const Json &value)
{
    if (value.is_null())
        return true;
    if (value.is_boolean())
        return !value.get<bool>();
    if (value.is_number())
        return value == 0;
    // Only emptiness counts: an object whose members are all zero, such as {"a": 0}, is not zero
    // itself.
    if (value.is_string() || value.is_array() || value.is_object())
        return value.empty();
    return false;
}

// Absent, of another kind and empty all give an empty string, so callers treat the three alike.
// Decoding has already refused the wrong kinds the schema knows of.
QString stringAt(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return q(it->get<std::string>());
}

bool boolAt(const Json &object, const char *key)
{
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The pointer leads into the document itself, so it holds only while that document lives and is
// not changed.
const Json *objectAt(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object())
        return nullptr;
    return &*it;
}

// Falls back to one shared empty array, so callers can loop over the result without testing for a
// missing key. Otherwise the reference leads into the document.
const Json &arrayAt(const Json &object, const char *key)
{
    static const Json empty = Json::array();
    if (!object.is_object())
        return empty;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return empty;
    return *it;
}

bool isIpLiteral(const QString &text)
{
    // setAddress takes IPv4 and IPv6 literals and looks up no names, so a host name gives false.
    QHostAddress address;
    return address.setAddress(text);
}

// Serves one check only: the result, the reported set and the queued notes build up during run()
// and are not cleared, so each configuration needs a fresh Checker.
class Checker
{
public:
    Checker(QString path, std::function<QString(const QString &)> environment)
        : m_path(std::move(path)), m_environment(std::move(environment))
    {
    }

    CheckResult run(const QByteArray &text);

private:
    std::optional<Failure> decodeObject(const Json &value, std::string_view schemaName, const QString &path);
    std::optional<Failure> decodeValue(const Json &value, const Field &field, const QString &path);
    std::optional<Failure> report(const DeprecationNote &note);
    std::optional<Failure> createAndStart(const Json &root);
    void collectRuntime(const Json &root);

    // Puts the file and, if given, the JSON path before the message. Callers that wrap a typeError
    // pass an empty path, because that text already begins with one and it would otherwise appear
    // twice.
    Failure decodeError(const QString &path, const QString &message) const
    {
        const QString where = path.isEmpty() ? QString() : path + QStringLiteral(": ");
        return {QStringLiteral("decode config at %1: %2%3").arg(m_path, where, message)};
    }
    // `withNumber` is for a number of the wrong range or form, where the value itself is shown:
    // "number 70000" for a uint16. A value of the wrong kind is named by its kind alone.
    static Failure typeError(const QString &path, const QString &goType, const Json &value, bool withNumber = false)
    {
        const QString kind = withNumber ? QStringLiteral("number ") + numberText(value) : goKind(value);
        return {path + QStringLiteral(": json: cannot unmarshal %1 into Go value of type %2").arg(kind, goType)};
    }

    QString m_path;
    std::function<QString(const QString &)> m_environment;
    CheckResult m_result;
    // Holds the `env` names of notes already handled. The views point into the notes, which must
    // therefore outlive the checker.
    std::set<std::string_view> m_reported;
    // Notes for the create stage, in the order decoding met them. The same note may be queued
    // several times; report() lets only the first through.
    std::vector<const DeprecationNote *> m_createNotes;
};

// Handles each note once, keyed by its `env` name. If the matching variable is true the note
// becomes a WARN line and checking goes on; otherwise it becomes an ERROR line and the returned
// failure ends the check.
std::optional<Failure> Checker::report(const DeprecationNote &note)
{
    if (m_reported.count(note.env))
        return std::nullopt;
    m_reported.insert(note.env);
    const QString text = QStringLiteral("%1 is deprecated in sing-box %2 and will be removed in sing-box %3, "
                                        "checkout documentation for migration: %4")
                             .arg(q(note.description), q(note.deprecatedIn), q(note.removedIn), q(note.migrationLink));
    // The name is built from the note: `env` "MISSING_DOMAIN_RESOLVER" asks for
    // ENABLE_DEPRECATED_MISSING_DOMAIN_RESOLVER.
    if (parseBoolEnv(m_environment(QStringLiteral("ENABLE_DEPRECATED_") + q(note.env)))) {
        m_result.lines << logLine(QStringLiteral("WARN"), text);
        return std::nullopt;
    }
    m_result.lines << logLine(QStringLiteral("ERROR"), text);
    return Failure{QStringLiteral("to continuing using this feature, set environment variable "
                                  "ENABLE_DEPRECATED_%1=true")
                       .arg(q(note.env))};
}

// Checks an object in two passes: first the selectors, whose values decide which fields are
// allowed, then each key in turn through decodeValue, which comes back here for nested objects. An
// empty return means accepted. A null value, or a name without a schema, is accepted without a
// look inside.
std::optional<Failure> Checker::decodeObject(const Json &value, std::string_view schemaName, const QString &path)
{
    const Schema *schema = findSchema(schemaName);
    if (!schema)
        return std::nullopt;
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        return decodeError(QString(), typeError(path, QStringLiteral("option.") + q(schemaName), value).message);

    // emplace keeps the first entry for a key, so a field of the schema's own blocks wins over one
    // of the same key that a variant adds later.
    std::map<std::string_view, const Field *> allowed;
    for (const FieldBlock *block : schema->blocks)
        for (const Field &field : *block)
            allowed.emplace(field.key, &field);

    // Serves as a marker, recognised by its address in the loop below: a key mapped to it has had
    // its value checked here already. Being static, it keeps that address through nested calls.
    static const Field selectorField{"", ValueType::String};
    for (const Selector &selector : schema->selectors) {
        // The default stands when the key is absent, null or an empty string.
        std::string chosen(selector.defaultValue);
        const auto it = value.find(std::string(selector.key));
        if (it != value.end() && !it->is_null()) {
            if (!it->is_string())
                return decodeError(QString(), typeError(childPath(path, selector.key), "string", *it).message);
            if (!it->get<std::string>().empty())
                chosen = it->get<std::string>();
        }
        const Variant *variant = nullptr;
        for (const Variant &candidate : selector.variants)
            if (candidate.value == chosen)
                variant = &candidate;
        if (!variant)
            return decodeError(path, q(selector.unknownMessage) + q(chosen));
        if (!variant->removed.empty())
            return decodeError(path, q(variant->removed));
        if (!variant->note.empty()) {
            const DeprecationNote *note = findNote(variant->note);
            // Decode-phase notes are reported on the spot and may end the check here. The others
            // wait, so a decoding error further on is reported before them.
            if (note && note->phase == NotePhase::Decode) {
                if (auto failure = report(*note))
                    return failure;
            } else if (note) {
                m_createNotes.push_back(note);
            }
        }
        // Without this entry the loop below would refuse the selector's own key as unknown, unless
        // a block listed it too.
        allowed.emplace(selector.key, &selectorField);
        for (const FieldBlock *block : variant->blocks)
            for (const Field &field : *block)
                allowed.emplace(field.key, &field);
    }

    // ordered_json keeps the file's order, so of several bad keys in one object the first in the
    // file is reported.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const QString keyPath = childPath(path, it.key());
        const auto found = allowed.find(it.key());
        if (found == allowed.end())
            return decodeError(keyPath, QStringLiteral("json: unknown field \"%1\"").arg(q(it.key())));
        if (found->second == &selectorField)
            continue;
        if (auto failure = decodeValue(it.value(), *found->second, keyPath))
            return failure;
    }
    return std::nullopt;
}

// Checks one member against its field's type. The early tests are ordered: a removed field is
// refused even when null, and a null one returns before its deprecation note is considered.
std::optional<Failure> Checker::decodeValue(const Json &value, const Field &field, const QString &path)
{
    using T = ValueType;
    if (field.type == T::Removed)
        return decodeError(path, q(field.ref));
    // Go leaves a field at its zero value on null, so this passes for any type still supported.
    if (value.is_null())
        return std::nullopt;
    if (!field.note.empty()) {
        if (const DeprecationNote *note = findNote(field.note)) {
            if (note->phase == NotePhase::Decode) {
                if (auto failure = report(*note))
                    return failure;
            } else {
                m_createNotes.push_back(note);
            }
        }
    }

    auto fail = [&](const QString &goType, bool withNumber = false) -> std::optional<Failure> {
        return decodeError(QString(), typeError(path, goType, value, withNumber).message);
    };
    // Tells two errors apart: a string is refused by its kind, while a negative, fractional or too
    // large number is refused with its value. For a uint16, 70000 is an unsigned integer above
    // 65535, -1 fails the sign test, and 1.5 is no integer. An integer too big for 64 bits is
    // parsed as a floating-point number, so it fails even for uint64.
    auto checkUnsigned = [&](const Json &item, const QString &goType, quint64 max) -> std::optional<Failure> {
        if (!item.is_number())
            return decodeError(QString(), typeError(path, goType, item).message);
        if (!item.is_number_integer() || (item.is_number_integer() && item < 0) ||
            (item.is_number_unsigned() && item.get<quint64>() > max) ||
            (item.is_number_integer() && !item.is_number_unsigned() && quint64(item.get<qint64>()) > max))
            return decodeError(QString(), typeError(path, goType, item, true).message);
        return std::nullopt;
    };
    // A listable field takes one value or an array of them. An empty array passes, the first bad
    // item ends the loop, and its error carries the field's path without an index.
    auto checkListable = [&](auto &&checkOne) -> std::optional<Failure> {
        if (value.is_array()) {
            for (const Json &item : value)
                if (auto failure = checkOne(item))
                    return failure;
            return std::nullopt;
        }
        return checkOne(value);
    };

    switch (field.type) {
    case T::String:
        return value.is_string() ? std::nullopt : fail(QStringLiteral("string"));
    case T::Bool:
        return value.is_boolean() ? std::nullopt : fail(QStringLiteral("bool"));
    case T::Int:
        if (!value.is_number())
            return fail(QStringLiteral("int"));
        // The parser keeps 1.0 as a floating-point number, so it is refused here although its
        // value is whole.
        return value.is_number_integer() ? std::nullopt : fail(QStringLiteral("int"), true);
    case T::UInt16:
        return checkUnsigned(value, QStringLiteral("uint16"), 65535);
    case T::UInt32:
        return checkUnsigned(value, QStringLiteral("uint32"), 0xffffffffull);
    case T::UInt64:
        return checkUnsigned(value, QStringLiteral("uint64"), ~0ull);
    case T::Duration:
    case T::DurationOrInt:
        // Only DurationOrInt lets an integer through. For a plain Duration, 5 goes on to the
        // string test and is refused as a number.
        if (field.type == T::DurationOrInt && value.is_number_integer())
            return std::nullopt;
        if (!value.is_string())
            return fail(QStringLiteral("string"));
        if (!isDuration(q(value.get<std::string>())))
            return decodeError(path, QStringLiteral("time: invalid duration \"%1\"").arg(q(value.get<std::string>())));
        return std::nullopt;
    case T::Listable:
        return checkListable([&](const Json &item) -> std::optional<Failure> {
            if (item.is_string())
                return std::nullopt;
            return decodeError(QString(), typeError(path, QStringLiteral("string"), item).message);
        });
    case T::ListableInt:
        return checkListable([&](const Json &item) -> std::optional<Failure> {
            if (item.is_number_integer())
                return std::nullopt;
            return decodeError(QString(), typeError(path, QStringLiteral("int32"), item, item.is_number()).message);
        });
    case T::ListableUInt16:
        return checkListable([&](const Json &item) { return checkUnsigned(item, QStringLiteral("uint16"), 65535); });
    case T::Mark:
        if (value.is_number_integer())
            return std::nullopt;
        if (value.is_string()) {
            // `ok` stays false unless the text starts with "0x" and the rest is a hexadecimal
            // number of at most 32 bits. "0x1f" passes, while "31" is refused even though the
            // number 31 is accepted above.
            bool ok = false;
            const QString text = q(value.get<std::string>());
            if (text.startsWith(QLatin1String("0x")))
                text.mid(2).toUInt(&ok, 16);
            if (ok)
                return std::nullopt;
            return decodeError(path, QStringLiteral("invalid routing mark: %1").arg(text));
        }
        return fail(QStringLiteral("uint32"));
    case T::Object:
        return decodeObject(value, field.ref, path);
    case T::ObjectList:
        if (!value.is_array())
            return fail(QStringLiteral("[]option.") + q(field.ref));
        // Adds the index to the path, so an error inside the second item reads like
        // "outbounds[1].type".
        for (size_t i = 0; i < value.size(); ++i)
            if (auto failure = decodeObject(value.at(i), field.ref, indexPath(path, i)))
                return failure;
        return std::nullopt;
    case T::StringOrObject:
        // The short form is accepted whatever its text; only the object form is checked against
        // the schema.
        if (value.is_string())
            return std::nullopt;
        return decodeObject(value, field.ref, path);
    case T::BoolOrObject:
        if (value.is_boolean())
            return std::nullopt;
        return decodeObject(value, field.ref, path);
    case T::StringMap:
        if (!value.is_object())
            return fail(QStringLiteral("map[string]badoption.Listable[string]"));
        for (auto it = value.begin(); it != value.end(); ++it) {
            const Json &item = it.value();
            // Each member may be a string or an array of strings. An empty array passes, since
            // all_of holds for no items.
            const bool ok =
                item.is_string() ||
                (item.is_array() && std::all_of(item.begin(), item.end(), [](const Json &v) { return v.is_string(); }));
            if (!ok)
                return decodeError(QString(),
                                   typeError(childPath(path, it.key()), QStringLiteral("string"), item).message);
        }
        return std::nullopt;
    case T::Enum: {
        if (!value.is_string())
            return fail(QStringLiteral("string"));
        const EnumTable *table = findEnum(field.ref);
        const std::string text = value.get<std::string>();
        // Without a table for `ref`, any string is accepted.
        if (table && std::find(table->values.begin(), table->values.end(), text) == table->values.end())
            return decodeError(path, q(table->unknownMessage) + q(text));
        return std::nullopt;
    }
    case T::Any:
    case T::Removed:
        return std::nullopt;
    }
    return std::nullopt;
}

// Tags of the outbounds in document order; an outbound without a tag is known by its index.
std::vector<std::pair<QString, const Json *>> outboundTags(const Json &root)
{
    std::vector<std::pair<QString, const Json *>> tags;
    const Json &outbounds = arrayAt(root, "outbounds");
    for (size_t i = 0; i < outbounds.size(); ++i) {
        QString tag = stringAt(outbounds.at(i), "tag");
        // An untagged first outbound becomes "0", so it clashes with another one explicitly tagged
        // "0". createAndStart then refuses the pair as duplicates.
        if (tag.isEmpty())
            tag = QString::number(i);
        tags.emplace_back(tag, &outbounds.at(i));
    }
    return tags;
}

// A direct outbound with nothing but its type and tag set.
bool isEmptyDirect(const Json &outbound)
{
    if (stringAt(outbound, "type") != QLatin1String("direct"))
        return false;
    // Zero values count as unset: a direct outbound with "detour": "" is still empty.
    for (auto it = outbound.begin(); it != outbound.end(); ++it)
        if (it.key() != "type" && it.key() != "tag" && !isZero(it.value()))
            return false;
    return true;
}

// A rule that sets nothing but "type" and "invert" matches everything by accident.
bool hasConditions(const Json &rule)
{
    // For a logical rule it is enough that the nested list is not empty; the nested rules
    // themselves are not examined.
    if (stringAt(rule, "type") == QLatin1String("logical"))
        return !arrayAt(rule, "rules").empty();
    // Any other key with a non-zero value counts, "action" and "outbound" included.
    for (auto it = rule.begin(); it != rule.end(); ++it)
        if (it.key() != "type" && it.key() != "invert" && !isZero(it.value()))
            return true;
    return false;
}

QString legacyDnsScheme(const QString &address)
{
    if (address == QLatin1String("local") || address == QLatin1String("fakeip"))
        return {};
    const int schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return {};
    return address.left(schemeEnd);
}

// Runs the checks that need the whole document, in a fixed order: queued notes, inbounds,
// outbounds, DNS servers, DNS rules, route rules, and then the start stage. With several mistakes
// present, that order decides which one is reported.
std::optional<Failure> Checker::createAndStart(const Json &root)
{
    for (const DeprecationNote *note : m_createNotes)
        if (auto failure = report(*note))
            return failure;

    // Builds texts such as "create service: initialize outbound[0]: TLS required"; an empty stage
    // is left out together with its colon.
    auto create = [](const QString &stage, const QString &message) {
        return Failure{QStringLiteral("create service: ") +
                       (stage.isEmpty() ? QString() : stage + QStringLiteral(": ")) + message};
    };
    auto start = [](const QString &stage, const QString &message) {
        return Failure{QStringLiteral("start service: ") +
                       (stage.isEmpty() ? QString() : stage + QStringLiteral(": ")) + message};
    };

    // Holds pointers into `root`, which must stay unchanged until this method returns.
    const auto tags = outboundTags(root);
    auto findOutbound = [&](const QString &tag) -> const Json * {
        // Returns the first match. The lookups come after the duplicate check on outbounds, so by
        // then a tag names just one.
        for (const auto &[known, outbound] : tags)
            if (known == tag)
                return outbound;
        return nullptr;
    };

    // Inbounds.
    {
        std::set<QString> seen;
        const Json &inbounds = arrayAt(root, "inbounds");
        for (size_t i = 0; i < inbounds.size(); ++i) {
            const QString tag = stringAt(inbounds.at(i), "tag");
            // Untagged inbounds are skipped, so several may be present; unlike outbounds they get
            // no index as a tag.
            if (!tag.isEmpty() && !seen.insert(tag).second)
                return create(QString(), QStringLiteral("duplicate inbound tag: ") + tag);
        }
    }

    // Outbounds.
    const Json *dns = objectAt(root, "dns");
    const Json *route = objectAt(root, "route");
    // An empty string or object counts as no default resolver.
    const bool haveDefaultResolver =
        route && route->contains("default_domain_resolver") && !isZero(route->at("default_domain_resolver"));
    const size_t dnsServerCount = dns ? arrayAt(*dns, "servers").size() : 0;
    {
        std::set<QString> seen;
        for (size_t i = 0; i < tags.size(); ++i) {
            const Json &outbound = *tags[i].second;
            const QString stage = QStringLiteral("initialize outbound[%1]").arg(i);
            const QString type = stringAt(outbound, "type");
            // Comes before the skips by type below, so block and direct outbounds need unique tags
            // too.
            if (!seen.insert(tags[i].first).second)
                return create(stage, QStringLiteral("duplicate outbound/endpoint tag: ") + tags[i].first);
            if (type == QLatin1String("block"))
                continue;
            if (type == QLatin1String("direct")) {
                if (!stringAt(outbound, "detour").isEmpty())
                    return create(stage, QStringLiteral("`detour` is not supported in direct context"));
                continue;
            }
            const Json *tls = objectAt(outbound, "tls");
            const bool tlsEnabled = tls && boolAt(*tls, "enabled");
            if ((type == QLatin1String("hysteria") || type == QLatin1String("hysteria2")) && !tlsEnabled)
                return create(stage, QStringLiteral("TLS required"));
            if (tlsEnabled) {
                const QString server = stringAt(outbound, "server");
                // The name is demanded only when the server is an IP literal. With a host name, or
                // with `insecure` set, it may be left out.
                if (stringAt(*tls, "server_name").isEmpty() && !boolAt(*tls, "insecure") && isIpLiteral(server))
                    return create(stage, QStringLiteral("missing server_name or insecure=true"));
                const Json *reality = objectAt(*tls, "reality");
                const Json *utls = objectAt(*tls, "utls");
                if (reality && boolAt(*reality, "enabled") && !(utls && boolAt(*utls, "enabled")))
                    return create(stage, QStringLiteral("uTLS is required by reality client"));
            }
            if (type == QLatin1String("hysteria2")) {
                if (const Json *obfs = objectAt(outbound, "obfs")) {
                    const QString obfsType = stringAt(*obfs, "type");
                    // An empty type skips both tests, so an `obfs` object without one is accepted,
                    // password or not.
                    if (!obfsType.isEmpty() && obfsType != QLatin1String("salamander"))
                        return create(stage, QStringLiteral("unknown obfs type: ") + obfsType);
                    if (!obfsType.isEmpty() && stringAt(*obfs, "password").isEmpty())
                        return create(stage, QStringLiteral("missing obfs password"));
                }
            }
            const QString server = stringAt(outbound, "server");
            const bool ownResolver = outbound.contains("domain_resolver") && !isZero(outbound.at("domain_resolver"));
            // The note applies when a server given by name could be resolved by more than one DNS
            // server and nothing says which. With a single DNS server, or none, it is not raised.
            if (!server.isEmpty() && !isIpLiteral(server) && !ownResolver && !haveDefaultResolver &&
                dnsServerCount > 1) {
                // The note table must keep this entry, since the pointer is dereferenced directly.
                // If the environment allows the feature, the first such outbound gives the warning
                // and later ones pass silently.
                if (auto failure = report(*findNote("MISSING_DOMAIN_RESOLVER")))
                    return failure;
            }
        }
    }

    // DNS servers.
    std::set<QString> dnsTags;
    if (dns) {
        const Json &servers = arrayAt(*dns, "servers");
        for (size_t i = 0; i < servers.size(); ++i) {
            const Json &server = servers.at(i);
            // An untagged server is known by its index, as outbounds are. The set has to be
            // complete before the DNS rules and the start stage look names up in it.
            dnsTags.insert(stringAt(server, "tag").isEmpty() ? QString::number(i) : stringAt(server, "tag"));
            const QString type = stringAt(server, "type");
            // A server without a type is in the older form, described by one `address` instead of
            // by `type` and `server`.
            const bool legacy = type.isEmpty() || type == QLatin1String("legacy");
            if (legacy) {
                const QString address = stringAt(server, "address");
                if (address.isEmpty())
                    return create(QStringLiteral("initialize DNS server[%1]").arg(i),
                                  QStringLiteral("missing address"));
                static const QStringList schemes = {"udp", "tcp", "tls", "quic", "https", "h3", "rcode", "dhcp"};
                const QString scheme = legacyDnsScheme(address);
                // Only an explicit scheme is checked; a bare address passes.
                if (!scheme.isEmpty() && !schemes.contains(scheme))
                    return create(QStringLiteral("initialize DNS server[%1]").arg(i),
                                  QStringLiteral("unsupported DNS server scheme: ") + scheme);
            } else if (QStringList{"udp", "tcp", "tls", "quic", "https", "h3"}.contains(type) &&
                       stringAt(server, "server").isEmpty()) {
                return create(QStringLiteral("initialize DNS server[%1]").arg(i), QStringLiteral("missing server"));
            }
        }
    }

    // DNS rules.
    if (dns) {
        const Json &rules = arrayAt(*dns, "rules");
        for (size_t i = 0; i < rules.size(); ++i) {
            const Json &rule = rules.at(i);
            const QString stage = QStringLiteral("initialize DNS rule[%1]").arg(i);
            if (!hasConditions(rule))
                return create(stage, QStringLiteral("missing conditions"));
            const QString action = stringAt(rule, "action");
            // An absent action means "route", so such a rule must name a server. Other actions
            // need none.
            if (action.isEmpty() || action == QLatin1String("route")) {
                const QString server = stringAt(rule, "server");
                if (server.isEmpty())
                    return create(stage, QStringLiteral("missing server field"));
                if (!dnsTags.count(server))
                    return create(stage, QStringLiteral("server not found: ") + server);
            }
        }
    }

    // Route rules.
    if (route) {
        const Json &rules = arrayAt(*route, "rules");
        for (size_t i = 0; i < rules.size(); ++i) {
            const Json &rule = rules.at(i);
            const QString stage = QStringLiteral("initialize rule[%1]").arg(i);
            if (!hasConditions(rule))
                return create(stage, QStringLiteral("missing conditions"));
            if (stringAt(rule, "type") == QLatin1String("logical")) {
                const QString mode = stringAt(rule, "mode");
                // A missing mode is refused as well, since it reads as an empty text.
                if (mode != QLatin1String("and") && mode != QLatin1String("or"))
                    return create(stage, QStringLiteral("unknown logical mode: ") + mode);
            }
            const QString action = stringAt(rule, "action");
            if (action.isEmpty() || action == QLatin1String("route") || action == QLatin1String("bypass")) {
                const QString outbound = stringAt(rule, "outbound");
                // A bypass rule may leave the outbound out, but one that it does name must exist,
                // as for a route rule.
                if (outbound.isEmpty() && action != QLatin1String("bypass"))
                    return create(stage, QStringLiteral("missing outbound field"));
                if (!outbound.isEmpty() && !findOutbound(outbound))
                    return create(QString(),
                                  QStringLiteral("outbound not found for rule[%1]: %2").arg(i).arg(outbound));
            }
            if (action == QLatin1String("route-options")) {
                bool any = false;
                // At least one option must differ from its zero value: "udp_connect": false alone
                // still counts as empty.
                for (const char *key : {"override_address", "override_port", "network_strategy", "fallback_delay",
                                        "udp_disable_domain_unmapping", "udp_connect", "udp_timeout", "tls_fragment",
                                        "tls_fragment_fallback_delay", "tls_record_fragment"})
                    any = any || (rule.contains(key) && !isZero(rule.at(key)));
                if (!any)
                    return create(stage, QStringLiteral("empty route option action"));
            }
        }
    }

    // Start stage: defaults and detours must resolve.
    if (route) {
        // From here on failures say "start service". These checks come last, so any creation error
        // above takes precedence.
        const QString final = stringAt(*route, "final");
        if (!final.isEmpty() && !findOutbound(final))
            return start(QString(), QStringLiteral("default outbound not found: ") + final);
        // The resolver may be a plain tag or an object naming it in `server`. stringAt gives an
        // empty text for the object form, which the next step then fills in.
        QString resolver = stringAt(*route, "default_domain_resolver");
        if (const Json *object = objectAt(*route, "default_domain_resolver"))
            resolver = stringAt(*object, "server");
        // Without a `dns` section the set is empty, so any named resolver is refused.
        if (!resolver.isEmpty() && !dnsTags.count(resolver))
            return start(QString(), QStringLiteral("default domain resolver not found: ") + resolver);
    }
    if (dns) {
        const QString final = stringAt(*dns, "final");
        if (!final.isEmpty() && !dnsTags.count(final))
            return start(QString(), QStringLiteral("default DNS server not found: ") + final);
        const Json &servers = arrayAt(*dns, "servers");
        for (size_t i = 0; i < servers.size(); ++i) {
            const Json &server = servers.at(i);
            const QString detour = stringAt(server, "detour");
            if (detour.isEmpty())
                continue;
            QString type = stringAt(server, "type");
            const bool legacy = type.isEmpty() || type == QLatin1String("legacy");
            if (legacy) {
                const QString scheme = legacyDnsScheme(stringAt(server, "address"));
                type = scheme.isEmpty() ? QStringLiteral("udp") : scheme;
            }
            const QString stage = QStringLiteral("start dns/%1[%2]").arg(type, stringAt(server, "tag"));
            const Json *outbound = findOutbound(detour);
            if (!outbound)
                return start(stage, QStringLiteral("outbound detour not found: ") + detour);
            // Applies to typed servers only; one in the older form may point at an empty direct
            // outbound.
            if (!legacy && isEmptyDirect(*outbound))
                return start(stage, QStringLiteral("detour to an empty direct outbound makes no sense"));
        }
    }
    for (const auto &[tag, outbound] : tags) {
        // A direct outbound with a detour was already refused in the create stage, so this
        // concerns the other types.
        const QString detour = stringAt(*outbound, "detour");
        if (!detour.isEmpty() && !findOutbound(detour))
            return start(QStringLiteral("start outbound/%1[%2]").arg(stringAt(*outbound, "type"), tag),
                         QStringLiteral("outbound detour not found: ") + detour);
    }
    return std::nullopt;
}

// Called only once every check has passed, so a refused configuration leaves these parts of the
// result at their defaults.
void Checker::collectRuntime(const Json &root)
{
    if (const Json *log = objectAt(root, "log")) {
        m_result.log.disabled = boolAt(*log, "disabled");
        m_result.log.timestamp = boolAt(*log, "timestamp");
    }
    const Json &inbounds = arrayAt(root, "inbounds");
    // Records every inbound in document order without looking at its type.
    for (const Json &inbound : inbounds) {
        MixedInboundSettings settings;
        settings.tag = stringAt(inbound, "tag");
        settings.listen = stringAt(inbound, "listen");
        if (settings.listen.isEmpty())
            settings.listen = QStringLiteral("127.0.0.1");
        // The cast keeps just the low 16 bits, so the range has to be held by the schema's type
        // for this field. If the port is absent, the struct's default remains.
        if (inbound.contains("listen_port") && inbound.at("listen_port").is_number_unsigned())
            settings.port = quint16(inbound.at("listen_port").get<unsigned>());
        for (const Json &user : arrayAt(inbound, "users"))
            settings.users.append({stringAt(user, "username"), stringAt(user, "password")});
        m_result.inbounds.append(settings);
    }
    if (const Json *experimental = objectAt(root, "experimental")) {
        if (const Json *clash = objectAt(*experimental, "clash_api")) {
            const QString address = stringAt(*clash, "external_controller");
            if (!address.isEmpty()) {
                ControllerSettings controller;
                // The last colon separates the port, which leaves those of an IPv6 host alone:
                // "[::1]:9090" gives "[::1]" and 9090, and the brackets are then removed.
                const int colon = address.lastIndexOf(QLatin1Char(':'));
                controller.host = colon < 0 ? address : address.left(colon);
                if (controller.host.startsWith(QLatin1Char('[')) && controller.host.endsWith(QLatin1Char(']')))
                    controller.host = controller.host.mid(1, controller.host.size() - 2);
                bool ok = false;
                // Without a colon `ok` stays false, so the address is treated like one with a bad
                // port. "host:70000" parses but is out of range: the port becomes 0 and the host
                // "!host:70000".
                const uint port = colon < 0 ? 0 : address.mid(colon + 1).toUInt(&ok);
                controller.port = ok && port <= 65535 ? quint16(port) : 0;
                if (!ok || port > 65535)
                    controller.host = QStringLiteral("!") + address; // reported when listening
                controller.secret = stringAt(*clash, "secret");
                m_result.controller = controller;
            }
        }
    }
}

CheckResult Checker::run(const QByteArray &text)
{
    Json root;
    try {
        root = Json::parse(text.constData(), text.constData() + text.size());
    } catch (const Json::parse_error &error) {
        QString message = QString::fromUtf8(error.what());
        // The library's messages open with a bracketed exception name, which is cut off so that
        // only the description follows the file name.
        const int bracket = message.indexOf(QLatin1String("] "));
        if (message.startsWith(QLatin1Char('[')) && bracket > 0)
            message = message.mid(bracket + 2);
        m_result.fatal = QStringLiteral("decode config at %1: %2").arg(m_path, message);
        return m_result;
    }
    if (!root.is_object()) {
        m_result.fatal = QStringLiteral("decode config at %1: json: cannot unmarshal %2 into Go value of type "
                                        "option._Options")
                             .arg(m_path, goKind(root));
        return m_result;
    }
    // Has to run before createAndStart, which relies on the notes queued here and on the kinds of
    // value already checked.
    if (auto failure = decodeObject(root, "root", QString())) {
        m_result.fatal = failure->message;
        return m_result;
    }
    if (auto failure = createAndStart(root)) {
        m_result.fatal = failure->message;
        return m_result;
    }
    collectRuntime(root);
    return m_result;
}

} // namespace

// The counter is fixed at 0000, so output does not vary between runs: level WARN gives "WARN[0000]
// " and the message.
QString logLine(const QString &level, const QString &message)
{
    return QStringLiteral("%1[0000] %2").arg(level, message);
}

CheckResult checkConfig(const QString &path, const QByteArray &text,
                        const std::function<QString(const QString &)> &environment)
{
    // `path` is used only in messages; the text to check comes from the caller, and no file is
    // read here.
    return Checker(path, environment).run(text);
}

} // namespace standin
