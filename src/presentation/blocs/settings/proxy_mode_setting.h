// The proxy mode as the settings screen shows and changes it: the text kept
// under "proxy_mode" in the preference store, which the connection holder
// reads at each connect. The screen is its only writer.
//
// An absent key reads as "rule". A stored text other than the three modes is
// shown as "rule" but kept as it is (the connect passes it on; the
// configuration treats it like "rule"), and no option counts as current.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class LocalStorageService;

namespace proxy_mode {

inline constexpr auto kRule = "rule";
inline constexpr auto kGlobal = "global";
inline constexpr auto kDirect = "direct";

// The sheet's options, in order: rule, global, direct.
QStringList options();
// The text key of a mode's label: "global" and "direct" their own, anything
// else the "rule" label.
QString labelKey(const QString &mode);
// The text key of an option's subtitle in the sheet.
QString subtitleKey(const QString &option);
// Whether the sheet marks `option` as the current one for `mode`.
bool isCurrent(const QString &mode, const QString &option);

} // namespace proxy_mode

class ProxyModeSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString labelKey READ labelKey NOTIFY modeChanged)

public:
    // A null or unready store reads as "rule" and takes no writes.
    explicit ProxyModeSetting(std::shared_ptr<LocalStorageService> prefs, QObject *parent = nullptr);
    ~ProxyModeSetting() override;

    QString mode() const { return m_mode; }
    QString labelKey() const { return proxy_mode::labelKey(m_mode); }

    // Reads the stored mode ("rule" when absent or unreadable).
    Q_INVOKABLE void load();
    // Writes one of the three modes; the shown mode changes once the write
    // has succeeded. Anything else is ignored.
    Q_INVOKABLE void save(const QString &mode);
    QCoro::Task<bool> write(QString mode);

signals:
    void modeChanged();
    // After each write: whether it was stored.
    void saved(bool stored);

private:
    void setMode(const QString &mode);

    std::shared_ptr<LocalStorageService> m_prefs;
    QString m_mode = QString::fromLatin1(proxy_mode::kRule);
};
