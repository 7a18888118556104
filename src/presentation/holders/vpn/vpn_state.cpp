/*
 * Names a connection status as text and derives one state from another by value, so the state a
 * copy starts from stays unchanged.
 */
#include "presentation/holders/vpn/vpn_state.h"

QString toText(VpnStatus status)
{
    switch (status) {
    case VpnStatus::disconnected:
        return QStringLiteral("disconnected");
    case VpnStatus::connecting:
        return QStringLiteral("connecting");
    case VpnStatus::connected:
        return QStringLiteral("connected");
    case VpnStatus::disconnecting:
        return QStringLiteral("disconnecting");
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return QStringLiteral("disconnected");
}

VpnState VpnState::copyWith(const Changes &changes) const
{
    VpnState copy = *this;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.server)
        copy.server = changes.server;
    if (changes.connectionTime)
        copy.connectionTime = *changes.connectionTime;
    if (changes.uploadSpeed)
        copy.uploadSpeed = *changes.uploadSpeed;
    if (changes.downloadSpeed)
        copy.downloadSpeed = *changes.downloadSpeed;
    if (changes.totalUpload)
        copy.totalUpload = *changes.totalUpload;
    if (changes.totalDownload)
        copy.totalDownload = *changes.totalDownload;
    // Assigned without a test, unlike the fields above: copying a state that holds an error with
    // only a new uploadSpeed gives a state with no error, so a caller that wants to keep it passes
    // it again.
    copy.error = changes.error;
    copy.notice = changes.notice;
    return copy;
}
