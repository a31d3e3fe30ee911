#!/usr/bin/env bash
# Fails when a GoogleTest file in tests/ uses a QtTest check macro. QtTest records such a failure
# where GoogleTest never reads it and just returns, so the check can never fail the test: wait with
# test::waitFor / waitForValue (tests/testsupport.h) or QSignalSpy::wait() inside ASSERT_TRUE.
# Every test program in tests/ runs under the shared GoogleTest main, its fixtures and helpers too;
# only a file with a QtTest main of its own (QTEST_MAIN) may use QtTest's checks.
set -euo pipefail
cd "$(dirname "$0")/.."
checks='\b(QVERIFY[A-Z_0-9]*|QCOMPARE[A-Z_0-9]*|QTRY_[A-Z_0-9]+|QFAIL|QEXPECT_FAIL|QSKIP)\s*\('
qtTestMain='\bQTEST_(APPLESS_|GUILESS_)?MAIN\b'
status=0
while IFS= read -r -d '' file; do
    if ! grep -qE "$qtTestMain" "$file" && grep -nHE "$checks" "$file"; then
        status=1
    fi
done < <(find tests -path tests/fuzz -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
if [ "$status" -ne 0 ]; then
    echo "QtTest check macros inside GoogleTest tests cannot fail them; use test::waitFor or ASSERT_TRUE." >&2
fi
exit "$status"
