#pragma once

#include <QMetaType>
#include <QString>

#include <string_view>
#include <variant>

// Readable type names for logs, error texts and the QML `kind` property.
namespace type_name {

// Fully qualified name of T, e.g. "palvenor::AuthLoading".
template <typename T>
QString qualified()
{
    return QString::fromLatin1(QMetaType::fromType<T>().name());
}

// Drops the namespace qualifiers outside template arguments:
// "a::b::Foo<c::Bar>" becomes "Foo<c::Bar>".
inline QString unqualified(const QString &name)
{
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'<' || c == u'(') {
            ++depth;
        } else if (c == u'>' || c == u')') {
            --depth;
        } else if (depth == 0 && c == u':' && i + 1 < name.size() && name.at(i + 1) == u':') {
            start = i + 2;
            ++i;
        }
    }
    return name.mid(start);
}

// The class name of T without namespaces, e.g. "AuthLoading".
template <typename T>
QString className()
{
    return unqualified(qualified<T>());
}

template <typename T>
struct IsVariant : std::false_type
{
};
template <typename... Ts>
struct IsVariant<std::variant<Ts...>> : std::true_type
{
};

// The class name of a value: for a std::variant, the name of the alternative
// it holds; for any other type, the name of the type itself.
template <typename T>
QString classNameOf(const T &value)
{
    if constexpr (IsVariant<T>::value) {
        return std::visit([](const auto &alternative) { return className<std::decay_t<decltype(alternative)>>(); },
                          value);
    } else {
        (void)value;
        return className<T>();
    }
}

} // namespace type_name
