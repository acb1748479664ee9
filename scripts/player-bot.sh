#!/usr/bin/env bash
# Plays thirty game days (or N) through the headless game, checks that nothing is lost, and writes
# the balance report to docs/balance: balance.csv, summary.json and balance.png. It plays them twice:
# tapping the slimes in battles as a newcomer would, and again only watching (docs/balance/no-tap).
#   scripts/player-bot.sh [DAYS]
set -euo pipefail
cd "$(dirname "$0")/.."
days="${1:-30}"
./scripts/install-deps.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${generator[@]}" >/dev/null
cmake --build build --target oatvale oatvale-save
status=0
/usr/bin/python3 tools/bot/player_bot.py --game build/app/oatvale --save-tool build/tools/oatvale-save \
  --work build/player-bot --out docs/balance --days "$days" --tap || status=$?
/usr/bin/python3 tools/bot/player_bot.py --game build/app/oatvale --save-tool build/tools/oatvale-save \
  --work build/player-bot-no-tap --out docs/balance/no-tap --days "$days" --no-tap || status=$?
/usr/bin/python3 tools/bot/plot_balance.py docs/balance docs/balance/no-tap
exit "$status"
