/*
 * Decides how support tickets are labelled and what may be sent. Levels become a Priority first,
 * and the text key and colour are both derived from that, so they stay in step. Typed text is
 * trimmed before it is judged, and an empty result stands for nothing to send. The SupportLogic
 * methods only unwrap QML values and call the support functions, keeping no state.
 */
#include "presentation/pages/support/support_logic.h"

#include "presentation/theme/palvenor_theme.h"

namespace support {

Priority priorityOf(std::optional<qint64> level)
{
    // A missing level counts as 0 and so as Low, while a number outside 0 to 2, such as 3 or -1,
    // is Unknown.
    switch (level.value_or(0)) {
    case 0:
        return Priority::Low;
    case 1:
        return Priority::Medium;
    case 2:
        return Priority::High;
    default:
        return Priority::Unknown;
    }
}

QString priorityKey(Priority priority)
{
    switch (priority) {
    case Priority::Low:
        return QStringLiteral("supportPriorityLow");
    case Priority::Medium:
        return QStringLiteral("supportPriorityMedium");
    case Priority::High:
        return QStringLiteral("supportPriorityHigh");
    case Priority::Unknown:
        // Leaves the switch so that the final return also covers a value outside the enum.
        break;
    }
    return QStringLiteral("supportPriorityUnknown");
}

QColor priorityColor(Priority priority)
{
    switch (priority) {
    case Priority::Low:
        return PalvenorColors::secondary();
    case Priority::Medium:
        return PalvenorColors::warning();
    case Priority::High:
        return PalvenorColors::error();
    case Priority::Unknown:
        break;
    }
    return PalvenorColors::grey();
}

NewTicket newTicketOf(const QString &subject, const QString &message)
{
    // Trimming comes before the test, so a subject of " Help " with a message of only spaces
    // becomes "Help" and "", and sendable stays false.
    NewTicket ticket{subject.trimmed(), message.trimmed(), false};
    ticket.sendable = !ticket.subject.isEmpty() && !ticket.message.isEmpty();
    return ticket;
}

QString replyOf(const TicketItem &ticket, const QString &text)
{
    // A ticket without an id gives the same empty string as a blank reply, so callers need only
    // one test.
    return ticket.hasId() ? text.trimmed() : QString();
}

} // namespace support

SupportLogic::SupportLogic(QObject *parent) : QObject(parent) {}

SupportLogic::Action SupportLogic::actionOf(const QVariantMap &query) const
{
    const QVariant action = query.value(QStringLiteral("action"));
    // The type is tested first because toString also converts other types: a list holding just
    // "new" would otherwise match. The comparison is case-sensitive, and a missing key gives
    // NoAction.
    return action.typeId() == QMetaType::QString && action.toString() == u"new" ? Action::NewTicket : Action::NoAction;
}

QString SupportLogic::priorityKey(const TicketItem &ticket) const
{
    // An item without a ticket is treated like a ticket without a level, so it reads as Low, not
    // Unknown.
    return support::priorityKey(support::priorityOf(ticket.ticket() ? ticket.ticket()->level : std::nullopt));
}

QColor SupportLogic::priorityColor(const TicketItem &ticket) const
{
    return support::priorityColor(support::priorityOf(ticket.ticket() ? ticket.ticket()->level : std::nullopt));
}

QString SupportLogic::priorityKeyOfLevel(int level) const
{
    return support::priorityKey(support::priorityOf(level));
}

QColor SupportLogic::priorityColorOfLevel(int level) const
{
    return support::priorityColor(support::priorityOf(level));
}

QStringList SupportLogic::newTicket(const QString &subject, const QString &message) const
{
    const support::NewTicket ticket = support::newTicketOf(subject, message);
    // The list always has two entries, so indexing it is valid. If either part is blank both come
    // back empty: "Help" with a blank message does not return "Help".
    return ticket.sendable ? QStringList{ticket.subject, ticket.message} : QStringList{QString(), QString()};
}

QString SupportLogic::reply(const TicketItem &ticket, const QString &text) const
{
    return support::replyOf(ticket, text);
}
