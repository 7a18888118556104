// What the Zentar account screen shows of the user holder's state, as typed
// properties: the e-mail line, the plan and its test, the traffic figures and
// the expiry. They follow every new state of the holder; the plan test reads
// the holder's clock.
#pragma once

#include "presentation/holders/user/user_bloc.h"
#include "presentation/zentar/logic/zentar_account_logic.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

class ZentarAccountFace : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserBloc *userHolder READ userHolder WRITE setUserHolder NOTIFY userHolderChanged)
    // False: the screen shows "No Data" as the e-mail line.
    Q_PROPERTY(bool hasEmail READ hasEmail NOTIFY figuresChanged)
    Q_PROPERTY(QString email READ email NOTIFY figuresChanged)
    // Empty when the subscription, its plan or the name is absent.
    Q_PROPERTY(QString planName READ planName NOTIFY figuresChanged)
    Q_PROPERTY(bool activePlan READ activePlan NOTIFY figuresChanged)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY figuresChanged)
    Q_PROPERTY(bool showsDataUsage READ showsDataUsage NOTIFY figuresChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY figuresChanged)
    Q_PROPERTY(QString usedText READ usedText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY figuresChanged)
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY figuresChanged)

public:
    explicit ZentarAccountFace(QObject *parent = nullptr);

    UserBloc *userHolder() const { return m_user; }
    void setUserHolder(UserBloc *holder);

    bool hasEmail() const { return m_figures.email.has_value(); }
    QString email() const { return m_figures.email.value_or(QString()); }
    QString planName() const { return m_figures.planName.value_or(QString()); }
    bool activePlan() const { return m_figures.activePlan; }
    bool showsBadge() const { return m_figures.showsBadge; }
    bool showsDataUsage() const { return m_figures.showsDataUsage; }
    double fraction() const { return m_figures.fraction; }
    QString usedText() const { return m_figures.usedText; }
    QString totalText() const { return m_figures.totalText; }
    QString expiryText() const { return m_figures.expiryText; }

    // The avatar's letter for the e-mail line as shown.
    Q_INVOKABLE QString avatarLetter(const QString &emailLine) const { return zentar::avatarLetter(emailLine); }

signals:
    void userHolderChanged();
    void figuresChanged();

private:
    void update();

    QPointer<UserBloc> m_user;
    QMetaObject::Connection m_stateConnection;
    zentar::AccountFigures m_figures;
};
