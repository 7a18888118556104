import QtQuick
import Palvenor

// The terms of service: a fixed English text, the same in every language.
RoutedPage {
    id: page
    objectName: "termsOfServicePage"

    LegalDocumentView {
        anchors.fill: parent
        title: "Terms of Service"
        document: LegalDocumentModel.TermsOfService
    }
}
