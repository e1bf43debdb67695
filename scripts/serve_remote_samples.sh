#!/usr/bin/env bash
# Serves the sample remote documents (samples/remote) on http://127.0.0.1:8642 and starts the
# game pointed at them, so a person can watch the cross-promotion fill its card, its page and its
# native card. Arguments go to the game:
#   scripts/serve_remote_samples.sh [--build DIR] [salon options...]
#   scripts/serve_remote_samples.sh --data-dir /tmp/salon-sample
#   scripts/serve_remote_samples.sh --headless --frames 900 --screenshot-every 60 --out shots
# The descriptors name their icons at that address, so the port is fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/debug"
if [ "${1:-}" = "--build" ]; then build=$2; shift 2; fi
port=8642
base="http://127.0.0.1:$port"

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/samples/remote" \
  >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
# Until it answers (or gives up after five seconds).
python3 - "$base/promo_panel.json" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(sys.argv[1], timeout=1).read()
        sys.exit(0)
    except OSError:
        time.sleep(0.05)
sys.exit("the sample server did not answer at " + sys.argv[1])
PY

SALON_REMOTE_CROSSPROMO_URL="$base/promo_panel.json" \
SALON_REMOTE_MORE_APPS_URL="$base/promo_more_apps.json" \
SALON_REMOTE_NATIVE_ADS_URL="$base/promo_native.json" \
  "$build/salon" "$@"
