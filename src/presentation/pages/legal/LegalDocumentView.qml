import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// A fixed legal text: the app bar, the title again in large letters, the
// year it was last updated (the local clock's, when the page is made) and
// the sections, one heading and paragraph each, in one scrolling column.
Item {
    id: view

    property string title
    property int document: LegalDocumentModel.PrivacyPolicy
    // When the page was made; the "Last updated" year is this one's.
    property date shownAt: new Date()

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    StandardAppBar {
        id: bar
        title: view.title
        z: 1
    }

    LegalDocumentModel {
        id: sections
        document: view.document
        appName: BrandInfo.appName
    }

    PageFlickable {
        id: scroller
        objectName: "legalScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            topPadding: 16
            bottomPadding: 16

            StyledText {
                objectName: "legalTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: view.title
                textStyle: Theme.pageText.legalTitle
            }
            Item { width: 1; height: 8 }
            StyledText {
                objectName: "legalLastUpdated"
                text: sections.lastUpdated(view.shownAt)
                textFormat: Text.PlainText
                textStyle: Theme.pageText.legalUpdated
            }
            Item { width: 1; height: 24 }

            Repeater {
                model: sections

                Column {
                    id: section
                    required property string heading
                    required property string body
                    objectName: "legalSection"
                    width: column.width
                    bottomPadding: 24
                    spacing: 8

                    StyledText {
                        objectName: "legalSectionHeading"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: section.heading
                        textFormat: Text.PlainText
                        textStyle: Theme.pageText.legalHeading
                    }
                    StyledText {
                        objectName: "legalSectionBody"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: section.body
                        textFormat: Text.PlainText
                        textStyle: Theme.pageText.legalBody
                    }
                }
            }
        }
    }
}
