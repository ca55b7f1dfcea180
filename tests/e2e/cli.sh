#!/usr/bin/env bash
# The executable's command line: bad options and scripts exit 2 with a message, a headless run
# exits 0, script calls and prints reach the game, and the store keeps progress across runs.
source "$(dirname "$0")/lib/common.sh" "$@"

expect_exit() {  # code, description, command...
    local want="$1" what="$2"; shift 2
    "$@" >"$tmp/out" 2>"$tmp/err"; local got=$?
    [ "$got" -eq "$want" ] || { cat "$tmp/out" "$tmp/err"; fail "$what: exit $got, expected $want"; }
}

expect_exit 2 "unknown option" "$exe" --bogus
grep -q -- "--bogus" "$tmp/err" || fail "unknown option not named"
expect_exit 2 "missing content" "$exe" --headless --content "$tmp/none" --frames 1
expect_exit 2 "bad number" "$exe" --headless --content "$content" --seconds abc
expect_exit 2 "a screenshot of a run without an end" "$exe" --content "$content" --screenshot "$tmp/never.png"
grep -q -- "--seconds or --frames" "$tmp/err" || fail "the missing end not said: $(cat "$tmp/err")"
printf '0.1 print SpawnPoint Transform.position\n' >"$tmp/noquit.txt"
expect_exit 2 "a screenshot of a script that never quits" "$exe" --content "$content" --screenshot "$tmp/never.png" \
    --script "$tmp/noquit.txt"
# With no display SDL would open a window nobody sees; the game says so instead of running on.
expect_exit 2 "a window with no display" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout 60 "$exe" --content "$content" --prefs :memory:
grep -q "no display" "$tmp/err" || fail "no display not said: $(cat "$tmp/err")"
# F11 takes a window fullscreen and back, and the next start opens as the last one left it
# (SDL's offscreen driver, asked for by name, stands in for a display).
printf '0.3 button Fullscreen\n0.6 quit\n' >"$tmp/f11.txt"
fullscreen_store="$tmp/fullscreen.db"
for want in 1 0; do
    expect_exit 0 "F11 in a window" env SDL_VIDEODRIVER=offscreen timeout 60 "$exe" --content "$content" \
        --prefs "$fullscreen_store" --script "$tmp/f11.txt"
    got=$(sqlite3 "$fullscreen_store" "SELECT value FROM prefs WHERE key='Fullscreen'")
    [ "$got" = "$want" ] || fail "F11 stored '$got', expected $want"
done
# The options' switch does the same, and says which way the window now is.
printf '0.3 click UI/TopBar/OptionsButton\n0.6 click UI/Options/Fullscreen\n1 print UI/Options/Fullscreen/Label Text.text\n1.1 quit\n' \
    >"$tmp/switch.txt"
expect_exit 0 "the options' fullscreen switch" env SDL_VIDEODRIVER=offscreen timeout 60 "$exe" --content "$content" \
    --prefs "$fullscreen_store" --script "$tmp/switch.txt"
got=$(sqlite3 "$fullscreen_store" "SELECT value FROM prefs WHERE key='Fullscreen'")
[ "$got" = 1 ] || fail "the options' switch stored '$got', expected 1"
grep -q "Text.text = FULLSCREEN: ON" "$tmp/out" || fail "the switch says: $(cat "$tmp/out")"
expect_exit 0 "headless level run" "$exe" --headless --content "$content" --scene Farmland --seconds 2 --log

printf '0 print SpawnPoint Transform.position\n0.1 quit\n' >"$tmp/print.txt"
expect_exit 0 "print" "$exe" --headless --content "$content" --scene Farmland --script "$tmp/print.txt"
grep -qx "SpawnPoint Transform.position = 0 0.5 -30" "$tmp/out" || fail "print: $(cat "$tmp/out")"
printf '0 print Nowhere Transform.position\n' >"$tmp/missing.txt"
expect_exit 1 "a script line that cannot run" "$exe" --headless --content "$content" --scene Farmland --seconds 1 --script "$tmp/missing.txt"
grep -q "script line 1: no active object" "$tmp/err" || fail "runtime failure not said: $(cat "$tmp/err")"

printf '0 print SpawnPoint Transform.position\n0.5 frobnicate\n' >"$tmp/bad.txt"
expect_exit 2 "bad script line" "$exe" --headless --content "$content" --script "$tmp/bad.txt"
grep -q "bad.txt:2" "$tmp/err" || fail "bad script line not located: $(cat "$tmp/err")"

# Progress written through a designer-bound call survives a restart of the process, and the
# next run reads it: the garage's coin label shows the balance stored by the run before.
printf '0.1 call @QV_MainMenuManager QV_MainMenuManager.AddCoins 1234\n0.2 quit\n' >"$tmp/earn.txt"
expect_exit 0 "a run that earns coins" "$exe" --headless --content "$content" --prefs "$store" --script "$tmp/earn.txt"
[ "$(pref Currency)" = 1234 ] || fail "the coins did not reach the store: '$(pref Currency)'"
printf '0.2 print UI/TopBar/Coins Text.text\n0.3 quit\n' >"$tmp/show.txt"
expect_exit 0 "a run on the kept store" "$exe" --headless --content "$content" --prefs "$store" --script "$tmp/show.txt"
grep -qx "UI/TopBar/Coins Text.text = 1234" "$tmp/out" || fail "the next run does not show the kept coins: $(cat "$tmp/out")"

# The developer corner is there only when asked for: a player cannot press "+5000 COINS".
printf '0.2 click UI/Garage/Developer/Buttons/AddCoins\n0.3 print UI/TopBar/Coins Text.text\n0.4 quit\n' >"$tmp/dev.txt"
expect_exit 1 "a player's run" "$exe" --headless --content "$content" --prefs :memory: --script "$tmp/dev.txt"
grep -q "the object is hidden" "$tmp/err" || fail "the developer corner shows to players: $(cat "$tmp/out" "$tmp/err")"
expect_exit 0 "a developer's run" "$exe" --headless --developer --content "$content" --prefs :memory: --script "$tmp/dev.txt"
grep -qx "UI/TopBar/Coins Text.text = 5000" "$tmp/out" || fail "--developer does not offer the corner: $(cat "$tmp/out")"
# The same seed plays the same game, also across the menu's asynchronous level load.
for i in 1 2; do
    expect_exit 0 "autoplay run $i" "$exe" --headless --content "$content" --prefs :memory: --seed 5 --autoplay --seconds 25 --log
    cp "$tmp/out" "$tmp/autoplay$i"
done
grep -q "Started Game" "$tmp/autoplay1" || fail "autoplay did not start a game from the menu"
cmp -s "$tmp/autoplay1" "$tmp/autoplay2" || fail "two runs with one seed differ: $(diff "$tmp/autoplay1" "$tmp/autoplay2" | head -5)"
echo ok
