// Makes the session's secret service ready for the credential-store tests:
// waits for the service to answer, then makes sure its default collection
// exists and is unlocked. Exit status 0 when it is usable, 1 (with the reason
// on standard error) when it is not after a few seconds.
#include "test_keyring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QString problem;
    // The daemon may still be starting when the test command runs this.
    do {
        problem = palvenor::testing::ensureDefaultKeyringCollection();
        if (problem.isEmpty())
            return 0;
        QThread::msleep(100);
    } while (clock.elapsed() < 10000);
    QTextStream(stderr) << "the credential store is not usable: " << problem << Qt::endl;
    return 1;
}
