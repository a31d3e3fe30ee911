#!/usr/bin/env bash
# Fails when a GoogleTest file in tests/ uses a QtTest check macro. QtTest records such a failure
# where GoogleTest never reads it and just returns, so the check can never fail the test: wait with
# test::waitFor / waitForValue (tests/testsupport.h) or QSignalSpy::wait() inside ASSERT_TRUE.
set -euo pipefail
cd "$(dirname "$0")/.."
checks='\b(QVERIFY[A-Z_0-9]*|QCOMPARE[A-Z_0-9]*|QTRY_[A-Z_0-9]+|QFAIL|QEXPECT_FAIL|QSKIP)\s*\('
googletest='\bTEST(_F|_P)?\s*\(|#include\s*[<"](gtest/gtest\.h|testsupport\.h)[>"]'
status=0
while IFS= read -r -d '' file; do
    if grep -qE "$googletest" "$file" && grep -nHE "$checks" "$file"; then
        status=1
    fi
done < <(find tests -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
if [ "$status" -ne 0 ]; then
    echo "QtTest check macros inside GoogleTest tests cannot fail them; use test::waitFor or ASSERT_TRUE." >&2
fi
exit "$status"
