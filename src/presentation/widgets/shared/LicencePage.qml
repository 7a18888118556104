import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The app's open-source licences as a page of its own, laid over the screen
// that opens it: the app's icon (the caller's `appIcon`), name and version,
// then one row per component; tapping a row shows or hides its licence.
// The back button emits closeRequested(); the opener hides the page.
Rectangle {
    id: page
    objectName: "licencePage"

    // The icon above the app's name, drawn by the caller.
    property Component appIcon: null
    property string appName: BrandInfo.appName
    property string version: BrandInfo.version
    // The row whose licence is shown, -1 for none.
    property int expandedRow: -1

    signal closeRequested()

    color: Theme.colors.bgPrimary

    // Taps and wheel turns stop here, not on the screen below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    LicenceListModel {
        id: licences
    }

    Item {
        id: bar
        objectName: "licencePageBar"
        width: parent.width
        height: 56
        z: 1

        Rectangle {
            anchors.fill: parent
            color: Theme.colors.bgPrimary
        }
        Box {
            objectName: "licencePageBack"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: Theme.colors.bgCardWithOpacity(0.82)
            borderColor: Theme.colors.borderWithOpacity(0.8)
            borderWidth: 1
            Icon {
                anchors.centerIn: parent
                name: Icons.arrowBackIosNew
                size: 18
                color: Theme.colors.textSecondary
            }
            MouseArea {
                objectName: "licencePageBackArea"
                anchors.fill: parent
                onClicked: page.closeRequested()
            }
        }
        StyledText {
            objectName: "licencePageTitle"
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: L10n.t("licencePageTitle")
            textStyle: Theme.text.h4
        }
    }

    PageListView {
        id: list
        objectName: "licenceList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        boundsBehavior: Flickable.StopAtBounds
        model: licences

        header: Column {
            width: list.width
            topPadding: 8
            bottomPadding: 20
            spacing: 8

            // Sized by the icon.
            Loader {
                objectName: "licencePageIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: page.appIcon
            }
            StyledText {
                objectName: "licencePageAppName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.appName
                textFormat: Text.PlainText
                textStyle: Theme.text.h3
            }
            StyledText {
                objectName: "licencePageVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.version
                textFormat: Text.PlainText
                textStyle: Theme.text.bodySmall
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 44)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: L10n.t("licencePageIntro")
                textStyle: Theme.text.caption
            }
        }

        delegate: Item {
            id: row
            required property int index
            required property string name
            required property string usage
            required property string licence
            required property string licenceText
            readonly property bool expanded: page.expandedRow === index

            objectName: "licenceRow_" + index
            x: 22
            width: list.width - 44
            height: face.height + 8

            Box {
                anchors.fill: face
                radius: 14
                color: Theme.colors.bgCardWithOpacity(0.84)
                borderColor: row.expanded ? Theme.brand.primaryWithOpacity(0.4)
                                          : Theme.colors.borderWithOpacity(0.58)
                borderWidth: 1
            }

            Column {
                id: face
                width: parent.width
                padding: 16
                spacing: 4

                Item {
                    width: face.width - 2 * face.padding
                    height: Math.max(nameText.implicitHeight, chevron.height)
                    StyledText {
                        id: nameText
                        objectName: "licenceRowName"
                        anchors.left: parent.left
                        anchors.right: chevron.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.WordWrap
                        text: row.name
                        textFormat: Text.PlainText
                        textStyle: Theme.text.bodyMedium
                    }
                    Icon {
                        id: chevron
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.expanded ? Icons.expandLess : Icons.expandMore
                        size: 20
                        color: Theme.colors.textTertiary
                    }
                }
                StyledText {
                    objectName: "licenceRowLicence"
                    width: face.width - 2 * face.padding
                    text: row.licence
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    color: Theme.brand.primary
                }
                StyledText {
                    width: face.width - 2 * face.padding
                    wrapMode: Text.WordWrap
                    text: row.usage
                    textFormat: Text.PlainText
                    textStyle: Theme.text.bodySmall
                }
                TextEdit {
                    objectName: "licenceRowText"
                    visible: row.expanded
                    width: face.width - 2 * face.padding
                    topPadding: 8
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: row.expanded ? row.licenceText : ""
                    color: Theme.colors.textSecondary
                    selectionColor: Theme.brand.primaryWithOpacity(0.35)
                    font.pixelSize: Theme.text.bodySmall.size
                }
            }

            MouseArea {
                objectName: "licenceRowArea"
                width: parent.width
                height: face.height
                // Below the licence text, so the text can be selected.
                z: -1
                onClicked: page.expandedRow = row.expanded ? -1 : row.index
            }
        }

        footer: Item {
            width: list.width
            height: 24
        }
    }
}
