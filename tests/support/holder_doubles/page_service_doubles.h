// Doubles of what pages use besides the holders, for the Qt Quick tests of the
// screens. Each is the real type (a page's typed property takes it) and does
// nothing outside the test:
//
//     FakeRouter      records navigation instead of doing it:
//                     compare(router.calls, ["push /plans", "pop"])
//     FakeClipboard   keeps its own text instead of the system clipboard's
//     FakeLinkOpener  the real allow-lists over a platform that only records:
//                     compare(links.links, ["https://pay.example/1"]); set
//                     `openable: false` for a platform that cannot open them
#pragma once

#include "presentation/services/clipboard.h"
#include "presentation/services/link_opener.h"

#include "app_router.h"

#include <QStringList>

class FakeRouter : public AppRouter
{
    Q_OBJECT
    // "go <location>", "push <location>" and "pop", in the order asked.
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeRouter(QObject *parent = nullptr);

    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls();

    void go(const QString &location) override;
    void push(const QString &location) override;
    // Always true: the page asking cannot tell it from a real pop.
    bool pop() override;

signals:
    void callsChanged();

private:
    void record(const QString &call);

    QStringList m_calls;
};

class FakeClipboard : public Clipboard
{
    Q_OBJECT

public:
    explicit FakeClipboard(QObject *parent = nullptr);

    QString text() const override { return m_text; }
    void setText(const QString &text) override;

private:
    QString m_text;
};

class FakeLinkOpener : public LinkOpener
{
    Q_OBJECT
    // The links handed to the platform, as it got them.
    Q_PROPERTY(QStringList links READ links NOTIFY linksChanged)
    // What the platform answers when asked whether it can open a link.
    Q_PROPERTY(bool openable READ openable WRITE setOpenable NOTIFY openableChanged)

public:
    explicit FakeLinkOpener(QObject *parent = nullptr);

    QStringList links() const { return m_links; }
    Q_INVOKABLE void clearLinks();
    bool openable() const { return m_openable; }
    void setOpenable(bool openable);

signals:
    void linksChanged();
    void openableChanged();

private:
    QStringList m_links;
    bool m_openable = true;
};

// Registers FakeRouter, FakeClipboard and FakeLinkOpener in "PalvenorTest" 1.0
// (registerHolderDoubles() calls it).
void registerPageServiceDoubles();
