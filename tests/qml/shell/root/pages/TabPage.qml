import QtQuick
import Palvenor

RoutedPage {
    objectName: "tabPage"
}
