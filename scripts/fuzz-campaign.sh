#!/usr/bin/env bash
# The long fuzz campaign, outside CI: ten million executions of each save-file fuzzer (or N).
#   scripts/fuzz-campaign.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
exec ./scripts/run-fuzz.sh 0 "${1:-10000000}"
