// The privacy policy and the terms of service: fixed English texts, the same
// in every language, as a list of sections (a heading and a paragraph). A
// paragraph that lists points has one point a line, each starting with "• ".
#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

struct LegalSection
{
    QString heading;
    QString body;
};

namespace legal {

QList<LegalSection> privacyPolicy();
// `appName` is the brand's display name, written into the terms.
QList<LegalSection> termsOfService(const QString &appName);
// "Last updated: " and the year of `today`, four digits.
QString lastUpdatedLine(const QDate &today);

} // namespace legal

class LegalDocumentModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Document document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString appName READ appName WRITE setAppName NOTIFY documentChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY documentChanged)

public:
    enum class Document { PrivacyPolicy, TermsOfService };
    Q_ENUM(Document)
    enum Role { HeadingRole = Qt::UserRole + 1, BodyRole };

    explicit LegalDocumentModel(QObject *parent = nullptr);

    Document document() const { return m_document; }
    void setDocument(Document document);
    QString appName() const { return m_appName; }
    void setAppName(const QString &appName);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line under the title for the local date of `now`.
    Q_INVOKABLE QString lastUpdated(const QDateTime &now) const
    {
        return legal::lastUpdatedLine(now.toLocalTime().date());
    }

signals:
    void documentChanged();

private:
    void rebuild();

    Document m_document = Document::PrivacyPolicy;
    QString m_appName;
    QList<LegalSection> m_sections;
};
