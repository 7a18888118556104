// The proxy mode: which way the traffic goes that no route rule catches. It
// is kept as a text under "proxy_mode" in the preference store; this object
// is the one place that key is read and written. The settings screen and the
// Zentar account screen show and change it through an instance each, and the
// connection holder reads the stored text at each connect through
// storedText().
//
// An absent key reads as "rule". A stored text other than the three modes
// shows as `Other` (the "rule" label, no option current) and is kept as it
// is: the connect passes it on and the configuration treats it like "rule".
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

class LocalStorageService;

class ProxyModeSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ProxyMode mode READ mode NOTIFY modeChanged)
    // The text key of the mode's label.
    Q_PROPERTY(QString labelKey READ labelKey NOTIFY modeChanged)

public:
    // The sheet lists Rule, Global and Direct in this order.
    enum ProxyMode {
        Rule,
        Global,
        Direct,
        // A stored text that is none of the three.
        Other,
    };
    Q_ENUM(ProxyMode)

    // The preference key and the text of an absent key.
    static constexpr auto kKey = "proxy_mode";
    static constexpr auto kDefaultText = "rule";

    // A null or unready store reads as "rule" and takes no writes.
    explicit ProxyModeSetting(std::shared_ptr<LocalStorageService> prefs, QObject *parent = nullptr);
    ~ProxyModeSetting() override;

    ProxyMode mode() const { return m_mode; }
    QString labelKey() const { return labelKeyOf(m_mode); }

    // The stored text as the connect passes it on: "rule" when the key is
    // absent or holds a value that is not a text.
    static QString storedText(const LocalStorageService &prefs);
    // The mode a stored text stands for (Other for an unknown text).
    static ProxyMode modeOf(const QString &text);
    // The text stored for one of the three modes; empty for Other.
    static QString textOf(ProxyMode mode);
    // The text keys of a mode's label (Other: the "rule" label) and of its
    // subtitle in the sheet.
    Q_INVOKABLE static QString labelKeyOf(ProxyModeSetting::ProxyMode mode);
    Q_INVOKABLE static QString subtitleKeyOf(ProxyModeSetting::ProxyMode mode);

    // Reads the stored mode (Rule when absent or unreadable).
    Q_INVOKABLE void load();
    // Writes one of the three modes; the shown mode changes once the write
    // has succeeded. Other is ignored.
    Q_INVOKABLE void save(ProxyModeSetting::ProxyMode mode);
    QCoro::Task<bool> write(ProxyMode mode);

signals:
    void modeChanged();
    // After each write: whether it was stored.
    void saved(bool stored);

private:
    void setMode(ProxyMode mode);

    std::shared_ptr<LocalStorageService> m_prefs;
    ProxyMode m_mode = Rule;
};
