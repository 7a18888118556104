// A suite's own part of the Qt Quick Test runner's set-up, for what the
// runner's parameters do not cover (a QML singleton of the suite's, a link
// rule of its own). A suite that has one names its source with
// palvenor_add_quick_test(... SETUP <source>); the runner calls it before
// each test file, after its own set-up.
#pragma once

class QQmlEngine;

namespace palvenor::testing {

void setUpQuickSuite(QQmlEngine *engine);

} // namespace palvenor::testing
