#!/usr/bin/env bash
# Serves build-web/ (scripts/build-web.sh) over HTTP, by default to the whole local network so a
# phone on the same Wi-Fi can open it: http://<this computer's address>:8080/ (compressed where the
# browser accepts it; the game installs and starts offline only from a secure origin: localhost or HTTPS)
#   scripts/serve-web.sh [PORT] [ADDRESS]     ADDRESS 127.0.0.1 keeps it to this computer
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
address="${2:-0.0.0.0}"
[ -f build-web/index.html ] || { echo "serve-web: build-web/index.html is missing; run scripts/build-web.sh" >&2; exit 1; }
if [ "$address" = 0.0.0.0 ]; then
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) echo "serve-web: open http://$ip:$port/ on a phone on this network" ;; esac
  done
fi
echo "serve-web: http://127.0.0.1:$port/ on this computer (Ctrl-C stops)"
# The precompressed copies build-web.sh wrote go to browsers that accept them (web/serve_web.py).
exec python3 web/serve_web.py --port "$port" --bind "$address" --directory build-web
