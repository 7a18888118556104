// The invitation screen's data: the invitation record with its codes and
// commission figures, and the request for a new code. The "/invite" route
// creates one, sends InviteLoadRequested at once and closes it when it goes.
#pragma once

#include "bloc.h"
#include "domain/repositories/invite_repository.h"
#include "presentation/blocs/invite/invite_event.h"
#include "presentation/blocs/invite/invite_state.h"

#include <QVariant>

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
    // The record's JSON map while loaded, else null.
    Q_PROPERTY(QVariant invite READ invite NOTIFY stateChanged)
    // Null without a code.
    Q_PROPERTY(QVariant inviteCode READ inviteCode NOTIFY stateChanged)
    Q_PROPERTY(double pendingCommission READ pendingCommission NOTIFY stateChanged)
    Q_PROPERTY(double totalCommission READ totalCommission NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of InviteState, in its order.
    enum class Kind { Initial, Loading, Generating, Loaded, Error };
    Q_ENUM(Kind)

    Kind kind() const { return static_cast<Kind>(stateIndex()); }

    explicit InviteBloc(std::shared_ptr<InviteRepository> repository, QObject *parent = nullptr);

    QVariant invite() const;
    QVariant inviteCode() const;
    double pendingCommission() const;
    double totalCommission() const;
    QString message() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void generateCode();

private:
    static_assert(std::variant_size_v<InviteState> == 5, "one Kind per state");

    std::shared_ptr<InviteRepository> m_repository;
};
