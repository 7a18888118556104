// The invitation screen's data: the invitation record with its codes and
// commission figures, and the request for a new code. The "/invite" route
// creates one, sends InviteLoadRequested at once and closes it when it goes.
#pragma once

#include "bloc.h"
#include "domain/repositories/invite_repository.h"
#include "presentation/holders/invite/invite_event.h"
#include "presentation/holders/invite/invite_state.h"

#include <memory>

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class InviteBloc : public BlocFace
#else
class InviteBloc : public Bloc<InviteEvent, InviteState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The fields of InviteLoaded (no code and zeros in other states).
    // The first code of the record; empty without one.
    Q_PROPERTY(bool hasInviteCode READ hasInviteCode NOTIFY stateChanged)
    Q_PROPERTY(QString inviteCode READ inviteCodeText NOTIFY stateChanged)
    // registered_count; 0 when absent.
    Q_PROPERTY(double invitedCount READ invitedCount NOTIFY stateChanged)
    // The commission in the panel's integer hundredths: pending, and pending
    // plus the balance; absent figures count 0.
    Q_PROPERTY(double pendingHundredths READ pendingHundredths NOTIFY stateChanged)
    Q_PROPERTY(double totalHundredths READ totalHundredths NOTIFY stateChanged)
    // The message of InviteError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of InviteState, in its order.
    enum class Kind { Initial, Loading, Generating, Loaded, Error };
    Q_ENUM(Kind)

    Kind kind() const { return static_cast<Kind>(stateIndex()); }

    explicit InviteBloc(std::shared_ptr<InviteRepository> repository, QObject *parent = nullptr);

    std::optional<QString> inviteCode() const;
    bool hasInviteCode() const { return inviteCode().has_value(); }
    QString inviteCodeText() const { return inviteCode().value_or(QString()); }
    qint64 invitedCount() const;
    qint64 pendingHundredths() const;
    qint64 totalHundredths() const;
    // The same in currency units.
    double pendingCommission() const;
    double totalCommission() const;
    QString message() const;

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void load();
    Q_INVOKABLE virtual void generateCode();

private:
    static_assert(std::variant_size_v<InviteState> == 5, "one Kind per state");

    std::shared_ptr<InviteRepository> m_repository;
};
