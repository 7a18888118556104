import QtQuick
import QtTest
import Palvenor
import PalvenorTest

// The app's window sends the start-up token check once its first frame is on
// screen (the check's D-Bus work must not hold that frame back), and only
// once.
TestCase {
    id: testCase
    name: "WindowStart"

    Component { id: authComponent; FakeAuthBloc {} }
    Component { id: windowComponent; PalvenorWindow {} }

    property FakeAuthBloc auth: null

    function init() {
        AppRouter.go(AppRouter.initialLocation)
        auth = createTemporaryObject(authComponent, testCase)
        AppBlocs.auth = auth
    }

    function cleanup() {
        AppBlocs.auth = null
    }

    function test_tokenCheckWaitsForTheFirstFrame() {
        let frames = 0
        const window = createTemporaryObject(windowComponent, testCase)
        window.frameSwapped.connect(() => frames++)
        // Built, not drawn yet: no check.
        compare(frames, 0)
        compare(auth.names(), [])

        window.show()
        tryVerify(() => frames > 0)
        tryVerify(() => auth.events.length > 0)
        compare(auth.names(), ["checkAuth"])

        // Later frames send nothing more.
        for (const colour of ["red", "blue"]) {
            const drawn = frames
            window.color = colour
            tryVerify(() => frames > drawn)
        }
        compare(auth.names(), ["checkAuth"])
    }
}
