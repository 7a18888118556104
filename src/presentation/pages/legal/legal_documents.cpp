/*
 * Builds the privacy policy and the terms of service as lists of headed sections and serves one of
 * them at a time as a flat list model. The setters store the chosen document or app name and then
 * call rebuild, which replaces all the rows inside a model reset. Views then read each row through
 * data, under the role names given by roleNames. The line with the update year is a separate
 * function that works from the date it is given and does not touch the model.
 */
#include "presentation/pages/legal/legal_documents.h"

QList<LegalSection> legal::privacyPolicy()
{
    // The order here is the order of the rows, since the model takes the list as it is.
    return {
        {QStringLiteral("Information We Collect"),
         QStringLiteral("We collect the information you give us directly: when you create an account, make a "
                        "purchase or contact support. This may include your e-mail address and payment "
                        "information.")},
        {QStringLiteral("How We Use Your Information"),
         QStringLiteral("We use the information we collect:\n"
                        "• To provide and maintain our services\n"
                        "• To process your transactions\n"
                        "• To send you technical notices and support messages\n"
                        "• To respond to your comments and questions")},
        {QStringLiteral("Data Security"),
         QStringLiteral("We take reasonable measures to protect your personal information from loss, theft, "
                        "misuse, unauthorised access, disclosure, alteration and destruction.")},
        {QStringLiteral("Data Retention"),
         QStringLiteral("We keep your personal information for as long as the purposes we collected it for "
                        "require, including to meet legal, accounting and reporting requirements.")},
        {QStringLiteral("Your Rights"),
         QStringLiteral("You may access, update or delete your personal information at any time, through your "
                        "account settings or by contacting us.")},
        {QStringLiteral("Contact Us"),
         QStringLiteral("If you have any questions about this privacy policy, please contact us through the "
                        "app's support feature.")},
    };
}

QList<LegalSection> legal::termsOfService(const QString &appName)
{
    // Only the three sections that name the app hold %1 and call arg; a call on a text without a
    // placeholder would make Qt print a warning. The first one adds " VPN" after the name, the
    // other two use the name alone.
    return {
        {QStringLiteral("Acceptance of Terms"),
         QStringLiteral("By using %1 VPN, you agree to be bound by these terms of service. If you do not agree, "
                        "please do not use the service.")
             .arg(appName)},
        {QStringLiteral("Description of Service"),
         QStringLiteral("%1 provides a VPN service that lets you connect to the internet securely, including "
                        "access to our servers and software.")
             .arg(appName)},
        {QStringLiteral("User Conduct"), QStringLiteral("You agree not to use the service:\n"
                                                        "• For any unlawful purpose\n"
                                                        "• To transmit harmful or malicious content\n"
                                                        "• To interfere with or disrupt the service\n"
                                                        "• To attempt to gain unauthorised access to our systems")},
        {QStringLiteral("Subscription and Payment"),
         QStringLiteral("Some features of the service require a paid subscription. Fees are billed in advance "
                        "on a recurring basis. You can cancel your subscription at any time through your "
                        "account settings.")},
        {QStringLiteral("Refund Policy"),
         QStringLiteral("If you are not satisfied with the service, you may request a refund within 7 days of "
                        "purchase. Please contact our support team with your request.")},
        {QStringLiteral("Limitation of Liability"),
         QStringLiteral("%1 shall not be liable for any indirect, incidental, special, consequential or "
                        "punitive damages resulting from your use of, or inability to use, the service.")
             .arg(appName)},
        {QStringLiteral("Changes to Terms"),
         QStringLiteral("We may change these terms at any time. We will announce changes by posting the new "
                        "terms on this page.")},
        {QStringLiteral("Contact Information"),
         QStringLiteral("If you have any questions about these terms, please contact us through the app's "
                        "support feature.")},
    };
}

QString legal::lastUpdatedLine(const QDate &today)
{
    // Only the year is shown, padded with zeros to four digits: a date in 2031 gives "Last
    // updated: 2031". Going through arg with a plain %1 keeps the digits free of locale grouping,
    // so no "2,031" appears. An invalid date has year 0 and gives "0000".
    return QStringLiteral("Last updated: ") + QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
}

LegalDocumentModel::LegalDocumentModel(QObject *parent) : QAbstractListModel(parent)
{
    // Fills the rows at once, so a view attached before any setter runs already finds a document.
    rebuild();
}

void LegalDocumentModel::setDocument(Document document)
{
    // Setting the same document again must not reset the model, because a reset makes views
    // discard their rows and build them anew.
    if (document == m_document)
        return;
    m_document = document;
    rebuild();
}

void LegalDocumentModel::setAppName(const QString &appName)
{
    if (appName == m_appName)
        return;
    m_appName = appName;
    // Runs for either document, although the privacy policy does not use the name; its rows are
    // then replaced by equal ones.
    rebuild();
}

void LegalDocumentModel::rebuild()
{
    // The sections may only be swapped between these two calls, which tell views to drop the
    // indexes and rows they hold. Without them a view could keep asking for rows by the old count:
    // the terms have eight sections, the policy six.
    beginResetModel();
    m_sections = m_document == Document::PrivacyPolicy ? legal::privacyPolicy() : legal::termsOfService(m_appName);
    endResetModel();
    // Sent after the reset has ended, so a listener that reads the model finds the new rows.
    emit documentChanged();
}

int LegalDocumentModel::rowCount(const QModelIndex &parent) const
{
    // In a flat list only the invalid root index has children; answering the full count for a row
    // would make the list look like an endless tree.
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant LegalDocumentModel::data(const QModelIndex &index, int role) const
{
    // Refuses an invalid index, one from another model and a row past the end, which keeps the
    // at() below in range. With the six sections of the policy, row 5 is the last one accepted.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LegalSection &section = m_sections.at(index.row());
    if (role == HeadingRole)
        return section.heading;
    if (role == BodyRole)
        return section.body;
    // Any other role, Qt::DisplayRole included, gets an invalid QVariant.
    return {};
}

QHash<int, QByteArray> LegalDocumentModel::roleNames() const
{
    // QML delegates read the rows by these names, so renaming one here breaks them without a
    // compile error. A new role needs an entry here as well as a branch in data.
    return {{HeadingRole, "heading"}, {BodyRole, "body"}};
}
