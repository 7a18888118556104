// The decisions and texts of the help and support screen, as plain functions
// over the ticket records the ticket holder publishes, and the QML singleton
// that hands them to the screen.
#pragma once

#include "presentation/holders/ticket/ticket_item.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace support {

enum class Priority { Low, Medium, High, Unknown };

// 0 or no level: low; 1 medium; 2 high; any other number unknown.
Priority priorityOf(std::optional<qint64> level);
// The text key of a priority.
QString priorityKey(Priority priority);
// Its colour from the theme's palette: low blue (the brand's secondary
// blue), medium orange (the palette's warning amber), high red (the error
// red), unknown grey.
QColor priorityColor(Priority priority);

// A new ticket's fields as sent: both trimmed; nothing is sent when either
// is blank.
struct NewTicket
{
    QString subject;
    QString message;
    bool sendable = false;
};
NewTicket newTicketOf(const QString &subject, const QString &message);

// The reply as sent: the trimmed text; empty (nothing sent) when blank or
// when the ticket has no id.
QString replyOf(const TicketItem &ticket, const QString &text);

} // namespace support

class SupportLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the route asks the screen to do when it opens.
    enum class Action { NoAction, NewTicket };
    Q_ENUM(Action)

    explicit SupportLogic(QObject *parent = nullptr);

    // The route's query: "action" "new" opens the new-ticket form; any other
    // value, or none, nothing. Other parameters ("tab") have no effect.
    Q_INVOKABLE SupportLogic::Action actionOf(const QVariantMap &query) const;

    Q_INVOKABLE QString priorityKey(const TicketItem &ticket) const;
    Q_INVOKABLE QColor priorityColor(const TicketItem &ticket) const;
    // The priority choices of the form (0, 1, 2).
    Q_INVOKABLE QString priorityKeyOfLevel(int level) const;
    Q_INVOKABLE QColor priorityColorOfLevel(int level) const;
    // The new-ticket form's trimmed subject and message; both empty when the
    // form may not be sent.
    Q_INVOKABLE QStringList newTicket(const QString &subject, const QString &message) const;
    Q_INVOKABLE QString reply(const TicketItem &ticket, const QString &text) const;
    // "No ticket", for a sheet without one.
    Q_INVOKABLE TicketItem noTicket() const { return {}; }
};
