// The open-source components Palvenor is built from or draws with, and their
// licences: the app's licence page lists them (LicenceListModel for QML).
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

struct OpenSourceComponent
{
    QString name;
    // What the app uses it for.
    QString usage;
    QString copyright;
    // The licence's short name and SPDX identifier.
    QString licence;
    QString spdx;
    QString homepage;
    // The licence text (for the long licences, the notice and where the
    // full text is).
    QString licenceText;
};

// In the order the page shows them: libraries first, then fonts.
const QList<OpenSourceComponent> &openSourceComponents();

// The components as rows (constant: the list is fixed in the app).
class LicenceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        UsageRole,
        CopyrightRole,
        LicenceRole,
        SpdxRole,
        HomepageRole,
        LicenceTextRole,
    };
    Q_ENUM(Role)

    explicit LicenceListModel(QObject *parent = nullptr);

    int count() const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
