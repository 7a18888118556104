// Doubles of the app-wide holders for the Qt Quick tests of the screens.
// Each one is the real holder type (so a page's typed holder property takes
// it), never runs a handler, records every event method called on it and
// shows whatever state a test gives it:
//
//     nodes.setState("NodeLoaded", { servers: [{ id: 1, name: "Tokyo" }], selectedServer: null })
//     compare(nodes.names(), ["select"]); compare(nodes.events[0].arg.id, 1)
//
// A state is named by its struct ("AuthError", "NodeLoaded", "VpnState");
// its fields come as panel maps and plain values (the connection's status as
// VpnBloc.Connected, ...); a field left out keeps its value when the state
// stays of the same kind.
#pragma once

#include "event_recorder.h"
#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/locale/locale_bloc.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/theme/theme_bloc.h"
#include "presentation/holders/user/user_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"

class FakeAuthBloc : public AuthBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeAuthBloc(QObject *parent = nullptr);
    Q_INVOKABLE void setState(const QString &kind, const QString &message = QString());

    void checkAuth() override;
    void login(const QString &email, const QString &password) override;
    void registerAccount(const QString &email, const QString &password, const QString &emailCode,
                         const QVariant &inviteCode) override;
    void logout() override;
    void logoutExpiredSession() override;
    void sendCode(const QString &email) override;
    void forgotPassword(const QString &email, const QString &emailCode, const QString &password) override;
};

class FakeUserBloc : public UserBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    // The plan test's clock stands at 2025-01-01 00:00:00 UTC.
    explicit FakeUserBloc(QObject *parent = nullptr);
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    void load() override;
};

class FakeNodeBloc : public NodeBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeNodeBloc(QObject *parent = nullptr);
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    void load() override;
    void refresh() override;
    void pingAll() override;
    void toggleFavorite(qint64 serverId) override;
    void select(const NodeItem &server) override;
};

class FakeVpnBloc : public VpnBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeVpnBloc(QObject *parent = nullptr);
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    void connectTo(const NodeItem &server) override;
    void disconnectVpn() override;
};

class FakeLocaleBloc : public LocaleBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeLocaleBloc(QObject *parent = nullptr);
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    void loadLocale() override;
    void changeLocale(const QString &locale) override;
};

class FakeThemeBloc : public ThemeBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeThemeBloc(QObject *parent = nullptr);
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    void initialize() override;
    void changeTheme(ThemeBloc::Mode themeMode) override;
};

// Registers the doubles as QML types in "PalvenorTest" 1.0 (FakeAuthBloc,
// FakeUserBloc, ..., and the page services' FakeRouter, FakeClipboard and
// FakeLinkOpener).
void registerHolderDoubles();
