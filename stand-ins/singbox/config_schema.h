// The option tables of the core's configuration document: for every object
// kind, the keys it accepts and what each key holds. The checker walks a
// document against these tables; nothing else knows the key names.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

enum class ValueType {
    String,
    Bool,
    Int, // any integer
    UInt16,
    UInt32,
    UInt64,
    Duration,      // "30s", "1m30s"
    DurationOrInt, // a duration text, or a number (seconds / milliseconds)
    Listable,      // one string or an array of strings
    ListableInt,   // one integer or an array of integers
    ListableUInt16,
    Mark,           // an integer or a "0x..." text
    Object,         // `ref` names the schema
    ObjectList,     // array of `ref` objects
    StringOrObject, // a string, or a `ref` object
    BoolOrObject,   // a bool, or a `ref` object
    StringMap,      // object whose values are strings or string arrays
    Enum,           // a string from the `ref` enum table
    Any,            // accepted as it is (parts the stand-in does not model)
    Removed,        // any value is an error; `ref` is the error text
};

// When a deprecated option is reported: while the document is decoded, or
// while the services are created from it (after the whole document decoded).
enum class NotePhase { Decode, Create };

struct DeprecationNote
{
    std::string_view env; // ENABLE_DEPRECATED_<env>
    std::string_view description;
    std::string_view deprecatedIn;
    std::string_view removedIn;
    std::string_view migrationLink;
    NotePhase phase;
};

struct Field
{
    std::string_view key;
    ValueType type;
    std::string_view ref = {};
    std::string_view note = {}; // env name of a deprecation note fired when the key is present
};

using FieldBlock = std::vector<Field>;

// One value of a selector key ("type", "action") and the key blocks it adds.
struct Variant
{
    std::string_view value;
    std::vector<const FieldBlock *> blocks;
    std::string_view note = {};    // deprecation note fired when this variant is chosen
    std::string_view removed = {}; // when set, choosing the variant is this error
};

struct Selector
{
    std::string_view key;
    std::string_view defaultValue; // used when the key is absent or empty
    std::vector<Variant> variants;
    std::string_view unknownMessage; // followed by the value
};

struct Schema
{
    std::vector<const FieldBlock *> blocks;
    std::vector<Selector> selectors;
};

struct EnumTable
{
    std::vector<std::string_view> values;
    std::string_view unknownMessage; // followed by the value
};

const Schema *findSchema(std::string_view name);
const EnumTable *findEnum(std::string_view name);
const DeprecationNote *findNote(std::string_view env);

} // namespace standin
