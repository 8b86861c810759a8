#!/usr/bin/env bash
# Rewrites the expected results beside the examples and the shipped model sources
# (examples/*.expected, models/*.expected) from the output of the tool built in build/, after a
# deliberate change of that output. Read every difference it shows before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build build --target cli_tests gello_models
GELLO_UPDATE_EXPECTED=1 build/tests/cli/cli_tests --gtest_filter='ExampleResults*'
git --no-pager diff --stat -- examples models
