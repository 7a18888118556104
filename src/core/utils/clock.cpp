/*
 * Supplies one shared Clock backed by the system time, created on first use.
 */
#include "core/utils/clock.h"

namespace {

class SystemClock final : public Clock
{
public:
    qint64 nowMsecsSinceEpoch() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

} // namespace

const Clock &Clock::system()
{
    static const SystemClock clock;
    return clock;
}
