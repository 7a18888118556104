// Arbitrary bytes through everything panel data meets before a screen shows
// it: the JSON parser, every record decoder (objects and lists), both
// encoders and the round trip through stored text, the derived values, the
// formatters and the two error mappers.
//
// Besides crashes and sanitizer findings, it stops on broken properties:
// - a decoding failure is a FormatException and nothing else;
// - a decoded record, encoded and decoded again, is the same record;
// - the text encoder and the object encoder write the same JSON.
#include "core/errors/error_message_mapper.h"
#include "core/errors/format_exception.h"
#include "core/errors/localized_error_mapper.h"
#include "core/utils/app_date_utils.h"
#include "core/utils/clock.h"
#include "core/utils/currency_utils.h"
#include "core/utils/json_fields.h"
#include "core/utils/traffic_utils.h"
#include "data/models/auth_models.h"
#include "data/models/notice_model.h"
#include "domain/models/invite_model.h"
#include "domain/models/knowledge_model.h"
#include "domain/models/order_model.h"
#include "domain/models/plan_model.h"
#include "domain/models/server_model.h"
#include "domain/models/subscribe_model.h"
#include "domain/models/ticket_model.h"
#include "domain/models/user_model.h"
#include "l10n/app_localizations.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Aborting makes the fuzzer treat the input as a crash and keep it. As this never returns, callers
// can go on as if the property held.
[[noreturn]] void broken(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.constData());
    std::abort();
}

// Lone UTF-16 surrogates (only reachable through \u escapes) have no UTF-8
// form; the writers replace them, so exact round trips are checked only
// without them.
bool mayHoldLoneSurrogates(const QByteArray &input)
{
    return input.contains("\\ud") || input.contains("\\uD");
}

QJsonObject throughQtText(const QJsonObject &json)
{
    // Writes and parses the object as stored text would be, so values are compared as they come
    // back from text and not as they sat in memory.
    return QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact)).object();
}

// The useDerived overloads call what a screen would ask of a record and mostly drop the results,
// since crashes and sanitizer reports are the point. A type with its own overload gets it in
// preference to the template below.
void useDerived(const UserModel &) {}
void useDerived(const PlanModel &p)
{
    if (p.monthPrice)
        CurrencyUtils::formatPrice(*p.monthPrice);
}
void useDerived(const SubscribeModel &s)
{
    s.isExpired(Clock::system());
    // The fixed clock takes its time from another field of the same record, so the input controls
    // both sides of the expiry comparison and can reach extreme values.
    s.isExpired(FixedClock(s.u.value_or(0)));
    s.remainingTraffic();
    s.usagePercent();
    TrafficUtils::formatBytes(s.transferEnable.value_or(0));
    AppDateUtils::formatConnectionTime(s.d.value_or(0));
}
void useDerived(const ServerModel &s)
{
    s.rateDisplay();
    // The port serves as an arbitrary latency taken from the input. The second copy names only
    // isFavorite, so the latency has to carry over: port 443 must still read 443, and a missing
    // port -1.
    const ServerModel copy = s.copyWith({.isFavorite = true, .latency = s.port.value_or(-1)});
    if (copy.copyWith({.isFavorite = false}).latency != s.port.value_or(-1))
        broken("copyWith lost the latency");
}
void useDerived(const OrderModel &o)
{
    o.orderStatus();
    o.createDate();
    o.formattedDate();
    o.periodDisplay();
    CurrencyUtils::formatPrice(o.totalAmount.value_or(0));
}
void useDerived(const NoticeModel &n)
{
    n.createDate();
    n.formattedDate();
}
void useDerived(const InviteModel &i)
{
    i.availableCode();
    // The statistics are optional within an invite record, so they are tested before use.
    if (i.stat)
        i.stat->totalBalanceYuan();
}
void useDerived(const InviteStatModel &s)
{
    s.totalBalanceYuan();
}
void useDerived(const AuthResponse &a)
{
    a.tokenToKeep();
}
// Fallback for records without derived values to call, such as OrderPlanModel or TicketModel; it
// lets checkRecord treat every type alike.
template <class T>
void useDerived(const T &)
{
}

template <class T>
void checkRecord(const QJsonObject &json, bool exact, const char *name)
{
    // Declared outside the try block so that only the decoding is guarded. A FormatException
    // thrown by any later step outside a try block escapes and stops the run.
    T record;
    try {
        record = T::fromJson(json);
    } catch (const FormatException &) {
        // checkObject offers the same object to every record type, so many of these attempts are
        // bound to fail and the failure is no finding.
        return; // a wrong kind somewhere: the expected failure
    }
    useDerived(record);

    // The record is written twice, once as an object and once directly as text, so that the two
    // encoders can be held against each other below.
    const QJsonObject encoded = record.toJson();
    const QByteArray text = jsonfields::toJsonText(record);
    QJsonParseError error;
    const QJsonDocument fromText = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !fromText.isObject())
        broken(name, "text encoder wrote invalid JSON: " + text);

    T again;
    try {
        // A record that was accepted once must be accepted in its own encoding, so here a
        // FormatException counts as a broken property, unlike in the first decoding.
        again = T::fromJson(throughQtText(encoded));
    } catch (const FormatException &) {
        broken(name, "own encoding does not decode: " + QJsonDocument(encoded).toJson());
    }
    if (exact) {
        // Needs exact input: a lone surrogate would still be in the object but already replaced in
        // the text, and the two would differ without any error in the encoders.
        if (fromText.object() != encoded)
            broken(name, "text and object encoders differ: " + text);
        if (!(again == record))
            broken(name, "round trip changed the record: " + text);
    }
    // Whatever the input, the second trip is a fixed point.
    if (!(T::fromJson(throughQtText(again.toJson())) == again))
        broken(name, "second round trip changed the record");
}

template <class T>
void checkList(const QJsonArray &array, bool exact, const char *name)
{
    QList<T> records;
    try {
        records = jsonfields::decodeList<T>(array);
    } catch (const FormatException &) {
        // A list that cannot be decoded ends the check here, as with single records.
        return;
    }
    const QByteArray text = jsonfields::listToJsonText(records);
    QJsonParseError error;
    const QJsonDocument back = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !back.isArray())
        broken(name, "list text invalid: " + text);
    // The text is decoded outside the try block above, so a list that does not read back stops the
    // run just like one that reads back differently.
    if (exact && jsonfields::decodeList<T>(back.array()) != records)
        broken(name, "list round trip changed the records: " + text);
}

void checkObject(const QJsonObject &json, bool exact)
{
    // The types are tried one after another whatever the object looks like; a failure in one
    // returns from its own checkRecord and does not keep the next from running.
    checkRecord<UserModel>(json, exact, "UserModel");
    checkRecord<SubscribeModel>(json, exact, "SubscribeModel");
    checkRecord<PlanModel>(json, exact, "PlanModel");
    checkRecord<ServerModel>(json, exact, "ServerModel");
    checkRecord<OrderModel>(json, exact, "OrderModel");
    checkRecord<OrderPlanModel>(json, exact, "OrderPlanModel");
    checkRecord<PaymentMethodModel>(json, exact, "PaymentMethodModel");
    checkRecord<TicketModel>(json, exact, "TicketModel");
    checkRecord<TicketMessageModel>(json, exact, "TicketMessageModel");
    checkRecord<InviteModel>(json, exact, "InviteModel");
    checkRecord<InviteCodeModel>(json, exact, "InviteCodeModel");
    checkRecord<InviteStatModel>(json, exact, "InviteStatModel");
    checkRecord<KnowledgeModel>(json, exact, "KnowledgeModel");
    checkRecord<NoticeModel>(json, exact, "NoticeModel");
    checkRecord<AuthResponse>(json, exact, "AuthResponse");
    try {
        // A checkout reply is only decoded and written, with no comparison afterwards; this looks
        // for crashes and for exceptions other than FormatException.
        const CheckoutResponse checkout = CheckoutResponse::fromReply(json);
        jsonfields::toJsonText(checkout);
    } catch (const FormatException &) {
    }
}

void checkArray(const QJsonArray &array, bool exact)
{
    checkList<ServerModel>(array, exact, "list of ServerModel");
    checkList<OrderModel>(array, exact, "list of OrderModel");
    checkList<PlanModel>(array, exact, "list of PlanModel");
    checkList<TicketModel>(array, exact, "list of TicketModel");
    checkList<NoticeModel>(array, exact, "list of NoticeModel");
    checkList<KnowledgeModel>(array, exact, "list of KnowledgeModel");
    checkList<PaymentMethodModel>(array, exact, "list of PaymentMethodModel");
    // Elements are also checked one by one, because one bad element can spoil a whole list while
    // its neighbours still decode. Elements that are not objects meet only the list decoders.
    for (const QJsonValue &element : array) {
        if (element.isObject())
            checkObject(element.toObject(), exact);
    }
}

void checkMappers(const QByteArray &input)
{
    // Static, so the three localizations are built once per process and not for each input.
    static const AppLocalizationsEn en;
    static const AppLocalizationsRu ru;
    static const AppLocalizationsZhTw zh;
    // Bytes that are not valid UTF-8 become replacement characters, so the mappers always get a
    // well-formed string.
    const QString text = QString::fromUtf8(input);
    const QString key = ErrorMessageMapper::map(text);
    // Any input with visible text must map to some key; blank input is exempt.
    if (key.isEmpty() && !text.trimmed().isEmpty())
        broken("ErrorMessageMapper gave an empty key", input);
    for (const AppLocalizations *l10n :
         {static_cast<const AppLocalizations *>(&en), static_cast<const AppLocalizations *>(&ru),
          static_cast<const AppLocalizations *>(&zh)}) {
        LocalizedErrorMapper::getLocalizedError(*l10n, text);
        // The key goes through the mapper again, as when a stored key is shown later, and must
        // give a text in each of the three languages. The result for the raw text above is only
        // computed, not judged.
        if (LocalizedErrorMapper::getLocalizedError(*l10n, key).isEmpty())
            broken("no text for a mapped key", key.toUtf8());
    }
}

void checkFormatters(const uint8_t *data, size_t size)
{
    qint64 number = 0;
    // Up to eight bytes become the number and a shorter input leaves the rest zero: on a
    // little-endian machine the single byte 5 gives 5. Full-length inputs reach negative numbers
    // and both ends of the range. memcpy avoids reading through a misaligned pointer.
    std::memcpy(&number, data, std::min(size, sizeof number));
    CurrencyUtils::formatPrice(number);
    for (CurrencyType type : CurrencyUtils::allTypes)
        CurrencyUtils::formatPriceWith(CurrencyUtils::configOf(type), number);
    TrafficUtils::formatBytes(number);
    AppDateUtils::formatConnectionTime(number);
    // Latin-1 turns every byte into one character, so the separator code meets any length and any
    // characters, not just digits.
    CurrencyUtils::_addThousandsSeparator(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A zone with a long history of changes makes local dates more interesting.
    setenv("TZ", "Europe/Moscow", 1);
    // Makes the C library take up the changed TZ before the first input is run.
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // The formatters and mappers run ahead of the parser, so inputs that are not JSON still
    // exercise them.
    checkFormatters(data, size);
    checkMappers(input);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    // Decided on the raw bytes, because after parsing the escapes are gone and can no longer be
    // searched for.
    const bool exact = !mayHoldLoneSurrogates(input);
    if (document.isObject()) {
        const QJsonObject object = document.object();
        // The outer object is checked as a record itself before its payload, so a reply such as
        // {"data": {...}} passes through the decoders twice, once at each level.
        checkObject(object, exact);
        // Panel replies carry their payload under "data".
        const QJsonValue payload = object.value(QLatin1String("data"));
        if (payload.isObject())
            checkObject(payload.toObject(), exact);
        else if (payload.isArray())
            checkArray(payload.toArray(), exact);
    } else if (document.isArray()) {
        checkArray(document.array(), exact);
    }
    return 0;
}
