// Counts the sign-outs (and failed token checks) of the process. The user and
// server repositories tag their in-memory copies with it: a new epoch drops
// them, and a fetch that started in an older epoch does not write its result
// into the caches.
#pragma once

#include <QtGlobal>

class SessionEpoch
{
public:
    quint64 value() const { return m_value; }
    void advance() { ++m_value; }

private:
    quint64 m_value = 0;
};
