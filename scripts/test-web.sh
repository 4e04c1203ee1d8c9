#!/usr/bin/env bash
# Builds the web version (scripts/web.sh --build-only) and plays it in headless Chromium on
# SwiftShader (tests/web/test_web.py), printing "N passed, N failed". Installs what it needs.
#   bash scripts/test-web.sh [CASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
bash scripts/install-packages.sh chromium chromium-driver python3-selenium
# Debian's python, which has Debian's selenium.
exec /usr/bin/python3 tests/web/test_web.py build-web/site "$@"
