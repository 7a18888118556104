/*
 * Supplies the invitation screen with its record. load() and generateCode() add events whose
 * handlers emit a progress state, wait for the repository and end in InviteLoaded or InviteError.
 * The getters read the current state only, so their figures fall back to zero or nothing while a
 * reload or a new code is under way.
 */
#include "presentation/holders/invite/invite_bloc.h"

#include "core/errors/app_exception.h"

#include <exception>

InviteBloc::InviteBloc(std::shared_ptr<InviteRepository> repository, QObject *parent)
    : Bloc(InviteInitial{}, parent), m_repository(std::move(repository))
{
    on<InviteLoadRequested>([this](const InviteLoadRequested &, Emitter &emitter) -> QCoro::Task<void> {
        emitter(InviteLoading{});
        // Taken before the first wait; after it the coroutine uses only this copy and the emitter,
        // not the holder.
        const std::shared_ptr<InviteRepository> repository = m_repository;
        try {
            const InviteModel invite = co_await repository->getInviteInfo();
            emitter(InviteLoaded{invite});
        } catch (...) {
            emitter(InviteError{extractErrorMessage(std::current_exception())});
        }
    });
    on<InviteGenerateCodeRequested>([this](const InviteGenerateCodeRequested &, Emitter &emitter) -> QCoro::Task<void> {
        emitter(InviteGenerating{});
        const std::shared_ptr<InviteRepository> repository = m_repository;
        try {
            // The new code is not read from this call; the record is fetched again afterwards. A
            // failure of either step ends in InviteError.
            co_await repository->generateInviteCode();
            // A code made before a failed reload stays made.
            const InviteModel invite = co_await repository->getInviteInfo();
            emitter(InviteLoaded{invite});
        } catch (...) {
            emitter(InviteError{extractErrorMessage(std::current_exception())});
        }
    });
}

std::optional<QString> InviteBloc::inviteCode() const
{
    const auto *loaded = stateAs<InviteLoaded>();
    return loaded ? loaded->inviteCode() : std::nullopt;
}

qint64 InviteBloc::invitedCount() const
{
    const auto *loaded = stateAs<InviteLoaded>();
    // Gives 0 in three cases: another state, a record without statistics, or statistics without
    // the count.
    return loaded && loaded->invite.stat ? loaded->invite.stat->registeredCount.value_or(0) : 0;
}

qint64 InviteBloc::pendingHundredths() const
{
    const auto *loaded = stateAs<InviteLoaded>();
    return loaded ? loaded->pendingHundredths() : 0;
}

// With 1250 pending and a balance of 3000 this gives 4250.
qint64 InviteBloc::totalHundredths() const
{
    const auto *loaded = stateAs<InviteLoaded>();
    return loaded ? loaded->totalHundredths() : 0;
}

// The hundredths divided by 100.0, so 1250 pending reads 12.5.
double InviteBloc::pendingCommission() const
{
    const auto *loaded = stateAs<InviteLoaded>();
    return loaded ? loaded->pendingCommission() : 0.0;
}

double InviteBloc::totalCommission() const
{
    const auto *loaded = stateAs<InviteLoaded>();
    return loaded ? loaded->totalCommission() : 0.0;
}

QString InviteBloc::message() const
{
    const auto *error = stateAs<InviteError>();
    return error ? error->message : QString();
}

void InviteBloc::load()
{
    add(InviteLoadRequested{});
}

void InviteBloc::generateCode()
{
    add(InviteGenerateCodeRequested{});
}
