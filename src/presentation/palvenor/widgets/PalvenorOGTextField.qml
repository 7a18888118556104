import QtQuick
import Palvenor

// The skin's filled text field: the base field in the skin's fixed slate
// look (card surface at 0.8, inset 16, radius 12; border at 0.5, brand
// primary when focused, the error colour after a failed check; 2 units wide
// while focused). Inside a PalvenorForm it takes part in the form's
// validation; the message shows below the field.
InputField {
    id: field

    inputName: "ogTextFieldInput"
    errorName: "ogTextFieldError"
    fillColor: Theme.og.bgCardWithOpacity(0.8)
    contentPadding: 16
    border: ({ radius: 12, color: Theme.og.borderWithOpacity(0.5), width: 1 })
    enabledBorder: border
    focusedBorder: ({ radius: 12, color: Theme.brand.primary, width: 2 })
    errorBorder: ({ radius: 12, color: Theme.og.error, width: 1 })
    focusedErrorBorder: ({ radius: 12, color: Theme.og.error, width: 2 })
    textStyle: Theme.ogText.input
    hintStyle: ({ color: Theme.og.textMuted, size: Theme.ogText.input.size })
    errorStyle: ({ size: Theme.ogText.caption.size, weight: Theme.ogText.caption.weight, letterSpacing: 0,
                   height: 0, color: Theme.og.error, family: "" })
    prefixIconColor: Theme.og.textMuted
    selectionColor: Theme.brand.primaryWithOpacity(0.4)
}
