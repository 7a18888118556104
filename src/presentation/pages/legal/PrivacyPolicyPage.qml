import QtQuick
import Palvenor

// The privacy policy: a fixed English text, the same in every language.
RoutedPage {
    id: page
    objectName: "privacyPolicyPage"

    LegalDocumentView {
        anchors.fill: parent
        title: "Privacy Policy"
        document: LegalDocumentModel.PrivacyPolicy
    }
}
