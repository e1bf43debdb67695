#!/usr/bin/env bash
# Serves the sample remote documents (samples/remote) on http://127.0.0.1:8642 and starts the
# game pointed at them, so a person can watch the cross-promotion fill its card, its page and its
# native card, and the remote ad configuration arrive, be stored and apply at the next start (with
# the stand-in networks' test ads and banner). Arguments go to the game:
#   scripts/serve_remote_samples.sh [--build DIR] [--fresh] [--stored] [salon options...]
# --fresh empties the data folder first (--data-dir's, default build/sample-data: kept between runs
# so that a second run starts with what the first stored); --stored lists the stored ad
# configuration keys when the game ends.
#   scripts/serve_remote_samples.sh --data-dir /tmp/salon-sample
#   scripts/serve_remote_samples.sh --headless --frames 900 --screenshot-every 60 --out shots
# The descriptors name their icons at that address, so the port is fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/debug"
fresh=0
stored=0
data="$root/build/sample-data"
while (($#)); do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --stored) stored=1; shift ;;
    *) break ;;
  esac
done
args=("$@")
own=(--data-dir "$data")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [ "${args[i]}" = --data-dir ]; then data=${args[i + 1]}; own=(); fi
done
((fresh)) && rm -rf "$data"
mkdir -p "$data"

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

status=0
SALON_REMOTE_CROSSPROMO_URL="$base/promo_panel.json" \
SALON_REMOTE_MORE_APPS_URL="$base/promo_more_apps.json" \
SALON_REMOTE_NATIVE_ADS_URL="$base/promo_native.json" \
SALON_REMOTE_AD_CONFIG_URL="$base/ads_config.json" \
SALON_REMOTE_PERMISSION_URL="$base/permission.json" \
  "$build/salon" "${own[@]}" "$@" || status=$?

if ((stored)); then
  python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
keys = ["AppTitle", "app_Id", "updateCounter", "pause_ads_sequence", "menu_ads_sequence",
        "selection_ads_sequence", "gameEnd_ads_sequence", "rewarded_ads_sequence", "show_banner",
        "banner_type", "admobBanner", "admobInterstial", "admobRewarded", "unityId", "LovinID",
        "ironSourceId", "chartboostAppID", "chartboostAppSignature"]
rows = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))
for k in keys:
    v = rows.get(k, "(not stored)")
    print("%-24s %s" % (k, "***" if k == "chartboostAppSignature" and k in rows else v))
PY
fi
exit "$status"
