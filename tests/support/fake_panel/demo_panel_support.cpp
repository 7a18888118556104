// The demo panel's support tickets, invitation codes and password reset.
#include "demo_panel.h"

#include <QTimer>
#include <QUuid>

namespace palvenor::testing {

namespace {

// Wraps a successful result as {"data": ...} with status 200. The code and message keys are left
// out, so ok(true) sends {"data":true}.
PanelReply ok(const QJsonValue &data)
{
    return PanelReply::envelope(data);
}

// A refusal carries a message and no data key. The status defaults to 400; the handlers below pass
// 422 where a field of the body is empty or too short.
PanelReply failed(const QString &message, int status = 400)
{
    return PanelReply::json(QJsonObject{{"message", message}}, status);
}

} // namespace

// Linear search by the ticket's own id, which differs from its position in the array: the first
// ticket has index 0. Returns -1 when no ticket matches, and callers must test for that before
// they use m_tickets.at().
qsizetype DemoPanel::ticketIndex(qint64 id) const
{
    for (qsizetype i = 0; i < m_tickets.size(); ++i) {
        if (m_tickets.at(i).toObject().value("id").toInteger() == id)
            return i;
    }
    return -1;
}

// Needs a valid index. QJsonArray::at() and toObject() hand out copies, so the edits reach
// m_tickets only through the replace() at the end.
void DemoPanel::appendTicketMessage(qsizetype index, const QString &text, bool fromUser)
{
    QJsonObject ticket = m_tickets.at(index).toObject();
    QJsonArray messages = ticket.value("message").toArray();
    // The message id is the old count plus one: in a ticket with two messages the next one gets id
    // 3. The user writes as user_id 1 and support as 0.
    messages.append(QJsonObject{{"id", messages.size() + 1},
                                {"user_id", fromUser ? 1 : 0},
                                {"ticket_id", ticket.value("id")},
                                {"message", text},
                                {"is_me", fromUser},
                                {"created_at", m_now}});
    ticket.insert("message", messages);
    // 1: an answer the user has not read yet.
    ticket.insert("reply_status", fromUser ? 0 : 1);
    ticket.insert("updated_at", m_now);
    m_tickets.replace(index, ticket);
}

// Schedules one answer per call, so two messages sent within the delay get two answers. The lambda
// keeps the ticket id rather than its index and looks the ticket up again when the timer fires,
// because the ticket may have changed by then.
void DemoPanel::answerLater(qint64 ticketId)
{
    QTimer::singleShot(kSupportReplyMs, &m_answers, [this, ticketId] {
        const qsizetype index = ticketIndex(ticketId);
        // A ticket closed meanwhile gets no answer.
        if (index < 0 || m_tickets.at(index).toObject().value("status").toInt() != 0)
            return;
        appendTicketMessage(index,
                            QStringLiteral("Thanks for writing. We are looking into it and will get back to you "
                                           "here."),
                            false);
    });
}

// Registers the routes on the panel. The handlers capture this and work on the members directly,
// so a change made by one request shows in the next. All but the password reset go through
// guarded().
void DemoPanel::installSupport()
{
    FakePanel &p = m_panel;
    const QString v1 = QStringLiteral("/api/v1");

    // The password reset: the demo account, the demo e-mail code and a
    // password of at least 8 characters; the new password holds from then on.
    p.on("POST", v1 + "/passport/auth/forget", [this](const PanelRequest &r) {
        // A body that is not a JSON object becomes an empty object here, so its fields read as
        // empty strings and the first check refuses it.
        const QJsonObject body = r.json().toObject();
        if (body.value("email_code").toString() != QLatin1String(kEmailCode))
            return failed("Incorrect email verification code");
        if (body.value("email").toString() != QLatin1String(kEmail))
            return failed("This email is not registered in the system");
        const QString password = body.value("password").toString();
        // QString::size() counts UTF-16 units: seven plain letters are refused with 422, eight
        // pass.
        if (password.size() < 8)
            return failed("The password must be at least 8 characters.", 422);
        m_password = password;
        return ok(true);
    });

    p.on("GET", v1 + "/user/invite/fetch", [this](const PanelRequest &r) {
        return guarded(r, [this] {
            // The code list is live, but the stat numbers are constants and do not move when codes
            // are added.
            return ok(QJsonObject{{"codes", m_inviteCodes},
                                  {"stat", QJsonObject{{"commission_pending_balance", 1250},
                                                       {"commission_balance", 3400},
                                                       {"registered_count", 3}}}});
        });
    });
    // A new code goes first: the screen shows the first code of the list.
    p.on("GET", v1 + "/user/invite/save", [this](const PanelRequest &r) {
        return guarded(r, [this] {
            // Taken before the prepend, so with two codes in the list the new one gets id 3.
            const int id = int(m_inviteCodes.size()) + 1;
            m_inviteCodes.prepend(QJsonObject{{"id", id},
                                              {"user_id", 1},
                                              {"code", QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper()},
                                              {"status", 0},
                                              {"pv", 0},
                                              {"created_at", m_now},
                                              {"updated_at", m_now}});
            return ok(true);
        });
    });

    p.on("GET", v1 + "/user/ticket/fetch", [this](const PanelRequest &r) {
        // One path serves two requests: without an id in the query it gives the list, with one it
        // gives a single conversation.
        return guarded(r, [this, r] {
            if (!r.query.hasQueryItem("id")) {
                // The list, newest first, without the conversations.
                QJsonArray list;
                // New tickets are appended, so walking backwards puts them first. The message
                // array is removed from a copy; the stored ticket keeps it.
                for (qsizetype i = m_tickets.size() - 1; i >= 0; --i) {
                    QJsonObject ticket = m_tickets.at(i).toObject();
                    ticket.remove("message");
                    list.append(ticket);
                }
                return ok(list);
            }
            const qsizetype index = ticketIndex(r.query.queryItemValue("id").toLongLong());
            if (index < 0)
                return failed("Ticket does not exist");
            // Reading the conversation marks the answer read.
            QJsonObject ticket = m_tickets.at(index).toObject();
            // The copy is taken before reply_status is cleared. A ticket with an unread answer is
            // therefore still returned with reply_status 1 this time, and the next fetch shows 0.
            const QJsonObject shown = ticket;
            ticket.insert("reply_status", 0);
            m_tickets.replace(index, ticket);
            return ok(shown);
        });
    });
    p.on("POST", v1 + "/user/ticket/save", [this](const PanelRequest &r) {
        return guarded(r, [this, r] {
            // The presence of an id decides between a reply and a new ticket. The message is
            // checked first because both need it; the subject matters only for a new ticket.
            const QJsonObject body = r.json().toObject();
            const QString message = body.value("message").toString();
            if (message.isEmpty())
                return failed("Message cannot be empty", 422);
            if (body.contains("id")) { // a reply
                const qint64 id = body.value("id").toInteger();
                const qsizetype index = ticketIndex(id);
                if (index < 0)
                    return failed("Ticket does not exist");
                // Status 0 is open. The check must come before the append, or a closed ticket
                // would still gain a message.
                if (m_tickets.at(index).toObject().value("status").toInt() != 0)
                    return failed("The ticket is closed and cannot be replied to");
                appendTicketMessage(index, message, true);
                answerLater(id);
                return ok(true);
            }
            if (body.value("subject").toString().isEmpty())
                return failed("Subject cannot be empty", 422);
            // Closing a ticket leaves it in the array, so the count still grows by one with each
            // new ticket: after two tickets, closed or not, the next id is 3.
            const int id = int(m_tickets.size()) + 1;
            m_tickets.append(QJsonObject{{"id", id},
                                         {"user_id", 1},
                                         {"subject", body.value("subject")},
                                         {"level", body.value("level")},
                                         {"status", 0},
                                         {"reply_status", 0},
                                         {"created_at", m_now},
                                         {"updated_at", m_now},
                                         {"message", QJsonArray{}}});
            // The ticket starts with an empty conversation and its first message goes through the
            // same function as replies, so numbering and reply_status follow one rule. The new
            // ticket is the last element, hence size() - 1.
            appendTicketMessage(m_tickets.size() - 1, message, true);
            answerLater(id);
            return ok(true);
        });
    });
    p.on("POST", v1 + "/user/ticket/close", [this](const PanelRequest &r) {
        return guarded(r, [this, r] {
            const qsizetype index = ticketIndex(r.json().toObject().value("id").toInteger());
            if (index < 0)
                return failed("Ticket does not exist");
            QJsonObject ticket = m_tickets.at(index).toObject();
            // Status 1 refuses further replies and makes a pending support answer drop out when
            // its timer fires. Closing a closed ticket again also answers true.
            ticket.insert("status", 1);
            m_tickets.replace(index, ticket);
            return ok(true);
        });
    });
}

} // namespace palvenor::testing
