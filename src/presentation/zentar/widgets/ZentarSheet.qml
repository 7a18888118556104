import QtQuick
import Palvenor

// A Zentar bottom sheet: the choice sheet in the Zentar look. The card colour
// of the brightness in effect, a thin border, top corners of radius 12, a
// small drag handle, the heading upper-cased, then the option rows and 24
// units of space. Dismissing it without a tap on an option changes nothing.
ChoiceSheet {
    id: sheet
    objectName: "zentarSheet"

    sheetColor: Theme.colors.bgCard
    sheetBorderColor: Theme.colors.borderWithOpacity(0.3)
    sheetBorderWidth: 0.5
    topRadius: 12

    handleWidth: 32
    handleHeight: 3
    handleColor: Theme.withAlpha(Theme.colors.textTertiary, 0.3)
    handleGap: 12
    headingUpperCase: true
    headingStyle: ZentarKit.text.sheetHeading
    headingInset: 20
    headingGap: 12
    bottomGap: 24
}
