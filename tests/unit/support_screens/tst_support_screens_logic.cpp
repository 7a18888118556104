// The rules of the support, invitation, password-reset and import screens
// as tables: priorities and their colours, what a form or a reply sends, the
// commission text, the reset's field checks and step machine, and the blank
// link.
#include "presentation/pages/auth/forgot_password_form.h"
#include "presentation/pages/import/import_logic.h"
#include "presentation/pages/invite/invite_logic.h"
#include "presentation/pages/support/support_logic.h"
#include "presentation/theme/palvenor_theme.h"

#include <QTest>

#include <limits>

// Lets an optional number be a table column, so that a row can tell a missing value from 0.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(forgot_password::Action)

class TestSupportScreensLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priorities_data()
    {
        QTest::addColumn<std::optional<qint64>>("level");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("color");
        // A missing level counts as 0, the low priority. The expected colours of the known levels
        // are taken from the palette, so these rows check the mapping and not the colour values.
        QTest::newRow("no level") << std::optional<qint64>() << "supportPriorityLow" << PalvenorColors::secondary();
        QTest::newRow("0") << std::optional<qint64>(0) << "supportPriorityLow" << PalvenorColors::secondary();
        QTest::newRow("1") << std::optional<qint64>(1) << "supportPriorityMedium" << PalvenorColors::warning();
        QTest::newRow("2") << std::optional<qint64>(2) << "supportPriorityHigh" << PalvenorColors::error();
        // Levels outside 0 to 2 are not clamped to the nearest priority: 3 does not become high
        // and -1 does not become low. Both get the unknown key and a grey of its own.
        QTest::newRow("3") << std::optional<qint64>(3) << "supportPriorityUnknown" << QColor(0xFF7587A0);
        QTest::newRow("-1") << std::optional<qint64>(-1) << "supportPriorityUnknown" << QColor(0xFF7587A0);
    }

    void priorities()
    {
        QFETCH(std::optional<qint64>, level);
        QFETCH(QString, key);
        QFETCH(QColor, color);
        TicketModel ticket;
        ticket.level = level;
        SupportLogic logic;
        QCOMPARE(logic.priorityKey(TicketItem(ticket)), key);
        QCOMPARE(logic.priorityColor(TicketItem(ticket)), color);
    }

    void ticketFlags_data()
    {
        QTest::addColumn<std::optional<qint64>>("status");
        QTest::addColumn<std::optional<qint64>>("replyStatus");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("newReply");
        // Status 0 means open, and reply status 1 means there is an answer to read. The two flags
        // are independent of each other.
        QTest::newRow("open, answered") << std::optional<qint64>(0) << std::optional<qint64>(1) << true << true;
        QTest::newRow("closed, read") << std::optional<qint64>(1) << std::optional<qint64>(0) << false << false;
        // A missing status does not count as 0 here, unlike a missing priority level: such a
        // ticket is not open.
        QTest::newRow("no status, no reply status")
            << std::optional<qint64>() << std::optional<qint64>() << false << false;
        // Reply status has to be exactly 1. Testing for "not 0" would wrongly report a new reply
        // for 2.
        QTest::newRow("reply status 2") << std::optional<qint64>(0) << std::optional<qint64>(2) << true << false;
    }

    void ticketFlags()
    {
        QFETCH(std::optional<qint64>, status);
        QFETCH(std::optional<qint64>, replyStatus);
        QFETCH(bool, open);
        QFETCH(bool, newReply);
        TicketModel ticket;
        ticket.status = status;
        ticket.replyStatus = replyStatus;
        QCOMPARE(TicketItem(ticket).isOpen(), open);
        QCOMPARE(TicketItem(ticket).hasNewReply(), newReply);
    }

    void newTicket_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sendable");
        QTest::addColumn<QString>("sentSubject");
        QTest::addColumn<QString>("sentMessage");
        // Spaces, line breaks and tabs are cut from both ends, while the spaces inside the message
        // stay.
        QTest::newRow("trimmed") << "  Slow  "
                                 << "\n It is slow\t" << true << "Slow"
                                 << "It is slow";
        // The trimmed texts are filled in even when the ticket cannot be sent, so callers must
        // look at sendable and not at one of the texts.
        QTest::newRow("blank subject") << "   "
                                       << "Body" << false << ""
                                       << "Body";
        QTest::newRow("blank message") << "Subject"
                                       << " \n " << false << "Subject"
                                       << "";
        QTest::newRow("both empty") << ""
                                    << "" << false << ""
                                    << "";
    }

    void newTicket()
    {
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(bool, sendable);
        QFETCH(QString, sentSubject);
        QFETCH(QString, sentMessage);
        const support::NewTicket ticket = support::newTicketOf(subject, message);
        QCOMPARE(ticket.sendable, sendable);
        QCOMPARE(ticket.subject, sentSubject);
        QCOMPARE(ticket.message, sentMessage);
    }

    void reply()
    {
        TicketModel withId;
        withId.id = 4;
        // An empty result stands for "nothing to send". It comes from a blank text and equally
        // from a ticket without an id, since such a reply has no ticket to go to.
        QCOMPARE(support::replyOf(TicketItem(withId), QStringLiteral("  thanks \n")), QStringLiteral("thanks"));
        QCOMPARE(support::replyOf(TicketItem(withId), QStringLiteral(" \n\t")), QString());
        QCOMPARE(support::replyOf(TicketItem(TicketModel{}), QStringLiteral("thanks")), QString());
    }

    void commission_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "¥0.00";
        QTest::newRow("5") << qint64(5) << "¥0.05";
        QTest::newRow("1234") << qint64(1234) << "¥12.34";
        // The function formats one figure, so pending and balance are added beforehand: 500 + 1500
        // = 2000 hundredths, or 20.00.
        QTest::newRow("pending 500 + balance 1500") << qint64(2000) << "¥20.00";
        // The sign needs care, because -5 / 100 is 0 in whole numbers and the minus would be lost
        // if it came from the whole part alone. The fraction is padded to two digits.
        QTest::newRow("negative") << qint64(-5) << "¥-0.05";
        // Whole numbers all the way: no rounding of a large figure.
        QTest::newRow("large") << qint64(900719925474099312) << "¥9007199254740993.12";
        // The magnitude of this value is one above the largest qint64, so simply negating it would
        // overflow. Split by 100 it gives 92233720368547758 and a rest of 08.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "¥-92233720368547758.08";
    }

    void commission()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, text);
        QCOMPARE(invite::commissionText(hundredths), text);
    }

    void emailChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << "forgotEmailRequired";
        QTest::newRow("plain") << "user@example.com"
                               << "";
        // The part after the @ needs a dot with something behind it, so "example" fails here and
        // "example." fails below.
        QTest::newRow("no dot after the @") << "user@example"
                                            << "forgotEmailInvalid";
        // Exactly one @ is accepted. Splitting at the last one alone would let this address
        // through.
        QTest::newRow("two @") << "a@b@example.com"
                               << "forgotEmailInvalid";
        QTest::newRow("nothing before the @") << "@example.com"
                                              << "forgotEmailInvalid";
        QTest::newRow("dot at the end") << "user@example."
                                        << "forgotEmailInvalid";
        // The address is checked as typed, without trimming, and white space does not make it
        // invalid.
        QTest::newRow("white space allowed") << " user name@example.com "
                                             << "";
        // Only a truly empty text counts as missing. Three spaces are an entry without an @, hence
        // the other error key.
        QTest::newRow("only spaces") << "   "
                                     << "forgotEmailInvalid";
    }

    void emailChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, error);
        QCOMPARE(forgot_password::emailError(email), error);
    }

    void otherChecks()
    {
        using namespace forgot_password;
        // An empty field has its own key and is checked before the length. The limits are tested
        // from both sides: 3 characters fail and 4 pass for the code, 5 fail and 6 pass for the
        // password. An empty result means no error.
        QCOMPARE(codeError(QString()), QStringLiteral("forgotCodeRequired"));
        QCOMPARE(codeError(QStringLiteral("123")), QStringLiteral("forgotCodeInvalid"));
        QCOMPARE(codeError(QStringLiteral("1234")), QString());
        QCOMPARE(passwordError(QString()), QStringLiteral("forgotPasswordRequired"));
        QCOMPARE(passwordError(QStringLiteral("12345")), QStringLiteral("forgotPasswordTooShort"));
        QCOMPARE(passwordError(QStringLiteral("123456")), QString());
        // The confirmation comes first and the password second. Swapping them would go unnoticed
        // in the mismatch case but not here, where the confirmation is the empty one.
        QCOMPARE(confirmationError(QString(), QStringLiteral("secret1")), QStringLiteral("forgotConfirmRequired"));
        QCOMPARE(confirmationError(QStringLiteral("secret2"), QStringLiteral("secret1")),
                 QStringLiteral("forgotConfirmMismatch"));
        QCOMPARE(confirmationError(QStringLiteral("secret1"), QStringLiteral("secret1")), QString());
    }

    void steps_data()
    {
        using forgot_password::Action;
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<Action>("action");
        // The fields stand in the order e-mail, code, password, confirmation. Step 0 checks the
        // first, step 1 the second and step 2 the last two.
        const QStringList good{"a@b.co", "1234", "secret1", "secret1"};
        QTest::newRow("0 sends a code") << 0 << good << Action::SendCode;
        QTest::newRow("0 bad e-mail") << 0 << QStringList{"ab.co", "", "", ""} << Action::None;
        // The empty e-mail shows that a step looks at its own field alone and does not check
        // earlier ones again.
        QTest::newRow("1 moves on") << 1 << QStringList{"", "1234", "", ""} << Action::ShowPassword;
        QTest::newRow("1 three characters") << 1 << QStringList{"a@b.co", "123", "", ""} << Action::None;
        QTest::newRow("2 resets") << 2 << good << Action::ResetPassword;
        QTest::newRow("2 five characters") << 2 << QStringList{"a@b.co", "1234", "12345", "12345"} << Action::None;
        // Each password is long enough by itself, so it is the difference between them that stops
        // the reset.
        QTest::newRow("2 different confirmation")
            << 2 << QStringList{"a@b.co", "1234", "secret1", "secret2"} << Action::None;
        // A step number past the last one does nothing, even with good fields, rather than being
        // treated as the last step.
        QTest::newRow("outside the steps") << 3 << good << Action::None;
    }

    void steps()
    {
        QFETCH(int, step);
        QFETCH(QStringList, fields);
        QFETCH(forgot_password::Action, action);
        // The fields are read by index, so each row of the table has to supply four entries, empty
        // ones included.
        QCOMPARE(forgot_password::continueAction(step, {fields[0], fields[1], fields[2], fields[3]}), action);
    }

    void stepBack()
    {
        // The first step is the floor: going back from 0 stays at 0 instead of turning negative.
        QCOMPARE(forgot_password::stepBack(0), 0);
        QCOMPARE(forgot_password::stepBack(1), 0);
        QCOMPARE(forgot_password::stepBack(2), 1);
    }

    void blankLink()
    {
        // A null string and one made of white space are both blank. One other character is enough
        // to make the link worth trying, whatever surrounds it.
        QVERIFY(link_import::isBlankLink(QString()));
        QVERIFY(link_import::isBlankLink(QStringLiteral(" \n\t \r\n")));
        QVERIFY(!link_import::isBlankLink(QStringLiteral(" x ")));
    }
};

// Starts a QCoreApplication without a GUI. QColor is a plain value class, so the colour checks
// work without one.
QTEST_GUILESS_MAIN(TestSupportScreensLogic)
#include "tst_support_screens_logic.moc"
