import QtQuick

// Groups form fields for one validation: validate() runs the validator of
// every field inside (any item with a validate() function and an `isFormField`
// flag), shows their messages and is true only when all pass.
Item {
    id: form

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    function fields(): list<var> {
        const found = []
        const walk = item => {
            for (let i = 0; i < item.children.length; i++) {
                const child = item.children[i]
                if (child.isFormField === true)
                    found.push(child)
                else
                    walk(child)
            }
        }
        walk(form)
        return found
    }

    function validate(): bool {
        let ok = true
        const all = fields()
        for (let i = 0; i < all.length; i++) {
            if (!all[i].validate())
                ok = false
        }
        return ok
    }

    function reset() {
        const all = fields()
        for (let i = 0; i < all.length; i++)
            all[i].errorText = ""
    }
}
