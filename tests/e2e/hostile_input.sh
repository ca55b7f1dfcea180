#!/usr/bin/env bash
# Hostile input never crashes or hangs the game: each broken copy of the shipped content exits 2
# naming the file, the JSON path and the problem; NaN options and script numbers are refused; a
# pipe as the store, a huge time scale and a failed screenshot write are handled.
source "$(dirname "$0")/lib/common.sh" "$@"

run() {  # expected exit, description, command...
    local want="$1" what="$2"; shift 2
    timeout 60 "$@" >"$tmp/out" 2>"$tmp/err"; local got=$?
    [ "$got" -eq "$want" ] || { cat "$tmp/out" "$tmp/err"; fail "$what: exit $got, expected $want"; }
}
said() { grep -qF -- "$1" "$tmp/err" || fail "$2: expected \"$1\" in: $(head -c 400 "$tmp/err")"; }

# A fresh copy of the content with one file changed by a python snippet (d: the parsed JSON, s: its text).
broken() {  # file, python transformation of s or d
    rm -rf "$tmp/c" && cp -r "$content" "$tmp/c"
    python3 - "$tmp/c/$1" "$2" <<'PY'
import json, re, sys
path, code = sys.argv[1], sys.argv[2]
s = open(path).read()
d = json.loads(s)
exec(code)
open(path, "w").write(s if "s =" in code else json.dumps(d))
PY
}
content_error() {  # description, file, python transformation, the end of the JSON path (or the place) and the problem
    broken "$2" "$3"
    run 2 "$1" "$exe" --headless --content "$tmp/c" --prefs :memory: --seconds 1
    said "crashwave: $tmp/c/$2: " "$1"
    said "$4" "$1"
}

content_error "a wrong type in a template a wave uses" templates/Walker.json \
    'd["components"][2]["hp"] = "x"' \
    '/components/2/hp: expected a number, got "x"'
content_error "a wrong type in a data asset" resources/QV_Waves.json \
    'd["wave"][0]["waveCompletedPoints"] = "x"' \
    '/wave/0/waveCompletedPoints: expected a whole number, got "x"'
content_error "a number beyond double range" templates/Walker.json \
    's = re.sub(r"\"hp\": [0-9.]+", "\"hp\": 1e400", s, 1)' \
    'line 23, column 13: number overflow parsing '"'"'1e400'"'"' (beyond the range of a double)'
content_error "a number beyond float range" templates/Walker.json \
    'd["components"][2]["hp"] = 1e300' \
    '/components/2/hp: expected a number within the range of a float'
content_error "a template name too long for a file" scenes/MainMenu.json \
    'd["objects"].append({"template": "A" * 300})' \
    '/template: a template name of 300 characters (at most 200)'
content_error "an asset name too long for a file" scenes/MainMenu.json \
    'd["objects"].append({"components": [{"type": "AudioSource", "clip": {"asset": "clip/" + "A" * 300}}]})' \
    '/clip/asset: an asset name of 305 characters'
content_error "an unknown asset kind" templates/Runner.json \
    's = s.replace("\"clip/zombie_groan\"", "\"audio/\"", 1)' \
    '/asset: asset "audio/": unknown asset kind "audio"'
content_error "a deep wrong-typed value" scenes/MainMenu.json \
    's = s.replace("[", "[{\"components\": [{\"type\": \"Light\", \"intensity\": " + "[" * 300000 + "]" * 300000 + "}]},", 1)' \
    'arrays and objects nest deeper than 64 levels'
content_error "deeply nested children" scenes/Farmland.json \
    's = s.replace("[", "[" + "{\"children\": [" * 100000 + "]}" * 100000 + ",", 1)' \
    'arrays and objects nest deeper than 64 levels'
content_error "an absurd prop count" templates/Props_Farmland.json \
    'd["components"][0]["props"][0]["amount"] = 2147483647' \
    '/components/0/props/0/amount: a count of 2147483647 is more than the game can handle'
content_error "20,000 cars" resources/QV_PlayerVehicles.json \
    'd["playerVehicles"] = d["playerVehicles"] * 5000' \
    '/playerVehicles: a list of 20000 is more than the game can handle'

# Absurd values that load: the game keeps running and ends when asked.
broken resources/QV_Settings.json 'd["timeScale"] = 100000'
run 0 "a huge time scale" "$exe" --headless --content "$tmp/c" --prefs :memory: --autoplay --seconds 20
broken templates/Prop_Fence.json 'd["scale"] = [4294967296, 4294967296, 4294967296]'
run 0 "a fence scaled out of float precision, with the bot" "$exe" --headless --content "$tmp/c" --prefs :memory: \
    --scene Farmland --autoplay --seconds 30

# Options and scripts.
for bad in nan inf -inf 1e999; do
    run 2 "--seconds $bad" "$exe" --headless --content "$content" --seconds "$bad"
    said "--seconds expects a finite number" "--seconds $bad"
done
printf '0 axis Vertical nan 5\n' >"$tmp/axis.txt"
run 2 "a NaN axis value" "$exe" --headless --content "$content" --script "$tmp/axis.txt"
said "axis.txt:1: axis VALUE must be a finite number" "NaN axis"
printf '0.5 print SpawnPoint Transform.position\nnan quit\n' >"$tmp/time.txt"
run 2 "a line timed nan" "$exe" --headless --content "$content" --script "$tmp/time.txt"
said "time.txt:2: expected the time in seconds" "NaN time"

# A named pipe as the store would block the first read for good.
mkfifo "$tmp/pipe"
run 0 "a named pipe as --prefs" "$exe" --headless --content "$content" --prefs "$tmp/pipe" --seconds 1 --log
said "is not a regular file" "named pipe"

# A key map typed in by hand that is no trade of keys: said, kept, and every key in its place.
store="$tmp/keys.sqlite"
run 0 "a fresh store" "$exe" --headless --content "$content" --prefs "$store" --frames 1
sqlite3 "$store" "INSERT INTO prefs VALUES('KeyMap', 'string', '{\"w\": \"i\"}')"
run 0 "a key map that is no trade" "$exe" --headless --content "$content" --prefs "$store" --seconds 1 --log
said "the key map KeyMap = '{\"w\": \"i\"}' is not keys trading places" "key map"
[ "$(sqlite3 "$store" "SELECT value FROM prefs WHERE key='KeyMap'")" = '{"w": "i"}' ] || fail "the key map was not kept"

# A full disk: no picture is claimed and no empty file is left.
if [ -w /dev/full ]; then
    run 1 "a screenshot onto a full disk" "$exe" --content "$content" --prefs :memory: --seconds 0.1 --screenshot /dev/full
    said "/dev/full: cannot write the PNG file: No space left on device" "full disk"
fi
echo ok
