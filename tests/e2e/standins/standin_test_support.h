// Shared pieces of the stand-in tests: running an executable to its end and
// building the document the app writes for a sample node.
#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a program to its end and hands back its exit code and output, beside helpers that strip
// control variables from the environment, load a sample and write a file. A caller takes
// cleanEnvironment(), adds what its run needs and passes it to runToEnd().
struct ProcessResult
{
    // A program that did not start leaves these values, so a check for any normal exit code fails.
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
    bool finished = false;
};

// The test's environment without any ENABLE_DEPRECATED_* or stand-in control variable.
inline QProcessEnvironment cleanEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &key : env.keys())
        if (key.startsWith(QLatin1String("ENABLE_DEPRECATED_")) || key == QLatin1String("SINGBOX_STANDIN_CONTROL") ||
            key == QLatin1String("NETWORKSETUP_STANDIN_STATE"))
            env.remove(key);
    return env;
}

// The limit applies to the start and to the end separately, so a call can last about twice
// timeoutMs.
inline ProcessResult runToEnd(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                              int timeoutMs = 10000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProcessResult result;
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        // Killed and waited for, so the code and output below come from an ended process; finished
        // stays false.
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitCode();
    result.exitStatus = process.exitStatus();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Gives an empty map when the file can't be opened or holds no JSON object.
inline QVariantMap loadSample(const QString &name)
{
    QFile file(QStringLiteral(PALVENOR_SAMPLES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

inline bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}
