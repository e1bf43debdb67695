#!/usr/bin/env bash
# Serves the sample remote documents (samples/remote: the ad configuration and the permission
# document) on 127.0.0.1 and starts the game pointed at them, so a person can watch the
# configuration arrive, be stored, and apply at the next start, with the stand-in networks'
# test ads and banner on screen.
#   scripts/serve_remote_sample.sh [--program FILE] [--data-dir DIR] [--fresh] [--stored] [-- ARGS...]
# --program   the game program (default: build/debug/salon, else build/play/salon)
# --data-dir  the game's data folder (default: build/sample-data, kept between runs so that a
#             second run starts with what the first stored)
# --fresh     empties the data folder first (a first start)
# --stored    after the game ends, lists the stored ad configuration keys
# ARGS go to the game (for example --headless --frames 900 --screenshot-every 60 --out shots).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=""
data="$root/build/sample-data"
fresh=0
stored=0
while (($#)); do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --data-dir) data=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --stored) stored=1; shift ;;
    --) shift; break ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [ -z "$program" ]; then
  for p in "$root/build/debug/salon" "$root/build/play/salon"; do
    if [ -x "$p" ]; then program=$p; break; fi
  done
fi
[ -x "$program" ] || { echo "serve_remote_sample.sh: no game program (build it first)" >&2; exit 2; }
((fresh)) && rm -rf "$data"
mkdir -p "$data"

# A server on a port the system picks; it says which on its first line.
portfile=$(mktemp)
python3 -u - "$root/samples/remote" >"$portfile" 2>/dev/null <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$portfile"' EXIT
for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.05; done
port=$(head -n1 "$portfile")
[ -n "$port" ] || { echo "serve_remote_sample.sh: the sample server did not start" >&2; exit 1; }
echo "Serving $root/samples/remote on http://127.0.0.1:$port/"

status=0
SALON_REMOTE_AD_CONFIG_URL="http://127.0.0.1:$port/ads_config.json" \
SALON_REMOTE_PERMISSION_URL="http://127.0.0.1:$port/permission.json" \
  "$program" --data-dir "$data" "$@" || status=$?

if ((stored)); then
  python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
keys = ["AppTitle", "app_Id", "updateCounter", "pause_ads_sequence", "menu_ads_sequence",
        "selection_ads_sequence", "gameEnd_ads_sequence", "rewarded_ads_sequence", "show_banner",
        "banner_type", "admobBanner", "admobInterstial", "admobRewarded", "unityId", "LovinID",
        "ironSourceId", "chartboostAppID", "chartboostAppSignature"]
rows = dict((k, v) for k, v in sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))
for k in keys:
    v = rows.get(k, "(not stored)")
    print("%-24s %s" % (k, "***" if k == "chartboostAppSignature" and k in rows else v))
PY
fi
exit "$status"
