// Makes the session's secret service ready for the credential-store tests:
// waits for the service to answer, then makes sure its default collection
// exists and is unlocked. Exit status 0 when it is usable, 1 (with the reason
// on standard error) when it is not after a few seconds.
#include "test_keyring.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The daemon may still be starting when the test command runs this.
    const QString problem = palvenor::testing::waitForDefaultKeyringCollection();
    if (problem.isEmpty())
        return 0;
    QTextStream(stderr) << "the credential store is not usable: " << problem << Qt::endl;
    return 1;
}
