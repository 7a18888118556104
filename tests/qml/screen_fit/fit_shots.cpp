// The screen-fit suite's own set-up: the QML singleton ScreenFit.FitShots.
//
// PALVENOR_FIT_SHOTS=<folder> also saves each screen the tests look at as a
// PNG there, for a look at what the test saw.
#include "quick_suite_setup.h"

#include <QDir>
#include <QQmlEngine>

namespace {

// Where the shots go ("" for none), read by the tests.
class FitShots : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    using QObject::QObject;
    QString folder() const
    {
        const QString folder = qEnvironmentVariable("PALVENOR_FIT_SHOTS");
        if (!folder.isEmpty())
            QDir().mkpath(folder);
        return folder;
    }
};

} // namespace

void palvenor::testing::setUpQuickSuite(QQmlEngine *)
{
    qmlRegisterSingletonType<FitShots>("ScreenFit", 1, 0, "FitShots",
                                       [](QQmlEngine *, QJSEngine *) -> QObject * { return new FitShots; });
}

#include "fit_shots.moc"
