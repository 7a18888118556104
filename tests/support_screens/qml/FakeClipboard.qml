import QtQuick

// Stands in for the system clipboard: plain text only.
QtObject {
    property string text
}
