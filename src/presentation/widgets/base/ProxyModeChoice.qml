import QtQuick
import Palvenor

// What both proxy-mode sheets share: the three modes in the order the sheets
// list them, the mode shown when the sheet opened, and the write a tap asks
// for (the setting shows the new mode once it is stored).
QtObject {
    id: choice

    property ProxyModeSetting setting: null
    // The setting's mode when the sheet opened.
    property int currentMode: ProxyModeSetting.Rule
    readonly property list<int> modes: [ProxyModeSetting.Rule, ProxyModeSetting.Global, ProxyModeSetting.Direct]

    // Called as the sheet opens.
    function capture() {
        currentMode = setting ? setting.mode : ProxyModeSetting.Rule
    }

    function apply(mode: int) {
        if (setting)
            setting.save(mode)
    }
}
