#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcHolder)

// The QObject side of every state holder, the part QML binds to.
//
// `stateChanged` fires once per new state, never for the state a binding or
// listener finds when it starts. A concrete holder adds its state's kind as a
// typed enum property `kind` (for a family of state structs: one enumerator
// per alternative, in the family's order), its state's fields as read-only
// typed properties notified by `stateChanged`, and one Q_INVOKABLE per event;
// QML reacts to new states with
// `Connections { function onStateChanged() { ... } }`.
//
// stateName() is the class name of the current state ("AuthLoading",
// "NodeLoaded", ...), for logs and test messages only.
class BlocFace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)

public:
    ~BlocFace() override;

    QString stateName() const { return m_kind; }
    bool isClosed() const { return m_closed; }

signals:
    void stateChanged();
    void closedChanged();

protected:
    explicit BlocFace(const QString &initialKind, QObject *parent = nullptr);

    // Records the kind of the state just published and tells the listeners.
    void publishState(const QString &kind);
    // Marks the face closed (once) and signals it.
    void markClosed();

private:
    QString m_kind;
    bool m_closed = false;
};
