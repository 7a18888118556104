import QtQuick
import Qt5Compat.GraphicalEffects as Effects

// `source` shown through the opaque pixels of `maskSource`.
//
// In a file of its own so that a Loader loads it by its URL, and only where
// shader effects draw: the effects module brings Qt's shader compiler (about
// 8 MB resident and tens of milliseconds of start-up), which the software
// renderer never uses. Naming the type in another file would load it with
// that file.
Effects.OpacityMask {
}
