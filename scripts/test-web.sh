#!/usr/bin/env bash
# Builds the web version (scripts/web.sh --build-only) and plays it in headless Chromium on
# SwiftShader (tests/web/test_web.py), printing "N passed, N failed". Installs what it needs.
#   bash scripts/test-web.sh [CASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
packages=(chromium chromium-driver python3-selenium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Debian's python, which has Debian's selenium.
exec /usr/bin/python3 tests/web/test_web.py build-web/site "$@"
