#!/usr/bin/env bash
# Pictures of every panel as the game draws them, headless through the offscreen renderer:
#   scripts/ui-screens.sh OUTDIR [WxH ...]    (default sizes: 800x480; languages: en and ru)
# Each picture is OUTDIR/<lang>-<size>-<panel>.png, with the state dump beside it. LANGS="ru" limits
# the languages. docs/screens holds the Russian 800x480 set: LANGS=ru scripts/ui-screens.sh docs/screens
# (then remove the .json files).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/ui-screens.sh OUTDIR [WxH ...]}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x480)
game=${OATVALE_BIN:-build/app/oatvale}
save=${OATVALE_SAVE_BIN:-build/tools/oatvale-save}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A farm at level 4 with a bed, a kitchen and a chicken farm beside the house, and a full store.
cat >"$work/save.json" <<'EOF'
{"ObjectOnGridSaveData": [
  {"Draggable": {"Id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "Type": 1, "Position": {"x": 11, "y": 0, "z": 12},
                 "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "Level": 2}, "ProducibleStates": []},
  {"Draggable": {"Id": "3f2c8a41-6b7d-4e19-9a05-c1d2e3f4a5b6", "Type": 10, "Position": {"x": 21, "y": 0, "z": 11},
                 "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "Level": 1},
   "ProducibleStates": [{"Id": "1b4e28ba-2fa1-41d2-883f-0016d3cca427", "Type": 10, "TotalTime": 30.0,
                         "IsReady": false, "IsWaiting": false}]},
  {"Draggable": {"Id": "9a1b2c3d-4e5f-4a6b-8c7d-0e1f2a3b4c5d", "Type": 1, "Position": {"x": 11, "y": 0, "z": 17},
                 "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "Level": 0},
   "ProducibleStates": [{"Id": "5d6e7f80-91a2-4b3c-8d4e-5f6a7b8c9d0e", "Type": 0, "TotalTime": 20.0,
                         "IsReady": false, "IsWaiting": false}]}],
 "PlayerProgress": {"XPAmount": 160, "CoinsAmount": 2480},
 "Inventory": {"InventoryItemsSaveData": [{"Key": "Corn", "Value": 12}, {"Key": "Apple", "Value": 7},
   {"Key": "Wheat", "Value": 3}, {"Key": "Egg", "Value": 5}, {"Key": "Milk", "Value": 2},
   {"Key": "SoupWithSourCream", "Value": 1}, {"Key": "ChickenFeed", "Value": 4}]},
 "TimeTillBattle": 7000.0,
 "TimeSaved": "2026-01-01T09:59:00.0000000"}
EOF

# panel name -> script that opens it
declare -A scripts=(
  [hud]="frames 3"
  [builder]=$'frames 3\ntap-object Canvas/BuildButton\nframes 3'
  [planting]=$'frames 3\ntap-object GridManager/Bed\nframes 3'
  [generator]=$'frames 3\ntap-object GridManager/Kitchen\nframes 3'
  [storage]=$'frames 3\ntap-object GridManager/MainHouse\nframes 3'
  [sell]=$'frames 3\ntap-object GridManager/MainHouse\nframes 3\ntap-object "Canvas/StoragePanel(Clone)/ItemsViewport/InventoryItemsHolder/Corn/ItemImage"\nframes 3'
)

run() {
  "$game" --headless --data-dir "$1" --lang "$2" --size "$3" --now 2026-01-01T10:00:00 --seed 1 \
    --script "$1/script.txt" --dump-state "$4" >/dev/null
}

for size in "${sizes[@]}"; do
  for lang in ${LANGS:-en ru}; do
    for panel in "${!scripts[@]}"; do
      dir="$work/$lang-$size-$panel"
      mkdir -p "$dir/saves"
      "$save" pack "$work/save.json" "$dir/saves/oatvaleSave.oatvale"
      shot="$out/$lang-$size-$panel.png"
      printf '%s\nscreenshot %s\n' "${scripts[$panel]}" "$shot" >"$dir/script.txt"
      run "$dir" "$lang" "$size" "$out/$lang-$size-$panel.json"
    done
    # The builder's third tab: its button by position, the tab buttons share one name.
    tab=$(python3 -c 'import json,sys
d=json.load(open(sys.argv[1]))
b=[o["screen"] for o in d["objects"] if o["path"].endswith("CategoryButtonsHolder/CategoryButton(Clone)")]
print("%d %d" % tuple(b[2]))' "$out/$lang-$size-builder.json")
    dir="$work/$lang-$size-builder-other"
    mkdir -p "$dir/saves"
    "$save" pack "$work/save.json" "$dir/saves/oatvaleSave.oatvale"
    printf '%s\ntap %s\nframes 3\nscreenshot %s\n' "${scripts[builder]}" "$tab" "$out/$lang-$size-builder-other.png" \
      >"$dir/script.txt"
    run "$dir" "$lang" "$size" "$out/$lang-$size-builder-other.json"
  done
done
# Palette pictures are a quarter of the size; the look is the same.
if command -v pngquant >/dev/null; then
  for f in "$out"/*.png; do pngquant --quality 70-95 --speed 1 --force --output "$f" "$f"; done
fi
echo "pictures in $out"
