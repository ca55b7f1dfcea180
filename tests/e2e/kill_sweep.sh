#!/usr/bin/env bash
# Durability: a shopping session, delete-all and a run's payments, killed (SIGKILL, through the store's
# CRASHWAVE_KILL_AT_WRITE fault point) before each of their store writes in turn. After every kill
# the store passes PRAGMA integrity_check, coins plus the worth of what is owned (prices of owned
# cars and weapons, less what their wear costs to repair) equal the value before, and a run is
# paid together with its wave progress or not at all.
source "$(dirname "$0")/lib/common.sh" "$@"

seed_store() {  # SQL rows to start from
    rm -f "$store" "$store"-wal "$store"-shm
    sqlite3 "$store" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL); $1" ||
        fail "seeding the store"
}

# The worth of a store: coins + owned cars + owned weapons - repair costs, priced from the content.
worth() {
    python3 - "$content" "$store" <<'PY'
import json, math, sqlite3, struct, sys
content, store = sys.argv[1], sys.argv[2]
rows = dict(sqlite3.connect(store).execute("SELECT key, value FROM prefs").fetchall())
total = rows.get("Currency", 0)
catalogue = json.load(open(content + "/resources/QV_PlayerVehicles.json"))["playerVehicles"]
for entry in catalogue:
    car = entry["vehicle"]["template"]
    if rows.get(car + "Owned") == 1:
        total += entry.get("price", 0)
    template = json.load(open(content + "/templates/" + car + ".json"))
    for comp in template.get("components", []):
        for w in comp.get("weapons", []) if comp.get("type") == "QV_Weapons" else []:
            key = car + "_" + w["weaponName"]
            if key in rows:
                wear = struct.unpack("f", struct.pack("f", rows.get(key + "_Damage", 0.0)))[0]
                ratio = min(max(wear / w.get("weaponMaxHP", 100), 0.0), 1.0)
                total += w["weaponPrice"] - math.floor(w["weaponPrice"] * ratio)
print(total)
PY
}
progress() { echo "$(pref Currency) $(pref NextWaveIndex) $(pref SelectedWaveIndex)"; }

# Runs `script` in `scene` from the seeded store, killed before write K = 1, 2, ... until a run
# ends by itself; `check` judges the store after each kill and after the full run.
sweep() {  # name, scene, script file, seed rows, check function
    local name="$1" scene="$2" script="$3" rows="$4" check="$5" k=1 kills=0 bad=0
    while :; do
        seed_store "$rows"
        # Through an inner shell, which announces the kill into the run's own error file.
        CRASHWAVE_KILL_AT_WRITE=$k bash -c '"$@"; exit $?' sweep "$exe" --headless --content "$content" \
            --prefs "$store" --scene "$scene" --script "$script" >"$tmp/out" 2>"$tmp/err"
        local rc=$?
        [ "$(sqlite3 "$store" "PRAGMA integrity_check")" = ok ] || fail "$name: store damaged after kill $k"
        if [ $rc -eq 0 ]; then
            "$check" final || fail "$name: the uninterrupted run ends wrong"
            break
        fi
        [ $rc -eq 137 ] || { cat "$tmp/err"; fail "$name: write $k: exit $rc, expected a kill"; }
        kills=$((kills + 1))
        "$check" killed || { echo "$name: inconsistent after a kill before write $k"; bad=$((bad + 1)); }
        k=$((k + 1))
    done
    echo "$name: $kills kill points, $bad inconsistent"
    [ $bad -eq 0 ] || fail "$name: $bad inconsistent kill points"
    [ $kills -gt 3 ] || fail "$name: only $kills writes; the session did not run"
}

# Shopping: buy the second car, a weapon, repair a worn owned one, buy another, keep the car.
shop_rows="INSERT INTO prefs VALUES('Currency', 'int', 6000), ('Pickup_Side Saws', 'int', 1),
           ('Pickup_Side Saws_Damage', 'float', 50.0);"
cat >"$tmp/shop.txt" <<'SCRIPT'
0.5 call @QV_MainMenuManager QV_MainMenuManager.SelectNext
1 call @QV_MainMenuManager QV_MainMenuManager.BuyVehicle
1.5 call @QV_MainMenuManager QV_MainMenuManager.BuyWeapon "Ram Spikes"
2 call @QV_MainMenuManager QV_MainMenuManager.RepairWeapon "Side Saws"
2.5 call @QV_MainMenuManager QV_MainMenuManager.BuyWeapon "Roof Spikes"
3 call @QV_MainMenuManager QV_MainMenuManager.SelectVehicle
3.5 quit
SCRIPT
seed_store "$shop_rows"
shop_worth="$(worth)"
[ "$shop_worth" = 6750 ] || fail "the seeded shop store is worth $shop_worth, expected 6750"
shop_check() {
    [ "$(worth)" = "$shop_worth" ] || { echo "worth $(worth), expected $shop_worth"; return 1; }
    [ "$1" = killed ] || [ "$(pref Currency)" = 450 ] || { echo "coins $(pref Currency), expected 450"; return 1; }
}
sweep shopping MainMenu "$tmp/shop.txt" "$shop_rows" shop_check

# Delete-all: the whole save goes, or none of it.
cat >"$tmp/delete.txt" <<'SCRIPT'
0.5 call @QV_MainMenuManager QV_MainMenuManager.DeleteAll
1 quit
SCRIPT
delete_check() {
    local w; w="$(worth)"
    [ "$w" = 0 ] || { [ "$1" = killed ] && [ "$w" = "$shop_worth" ]; } || { echo "worth $w"; return 1; }
}
sweep delete-all MainMenu "$tmp/delete.txt" "$shop_rows" delete_check

# A run: score 75, then a won wave 1 (and its bonus) that unlocks wave 2.
run_rows="INSERT INTO prefs VALUES('Currency', 'int', 1000), ('SelectedPlayerVehicleIndex', 'int', 0);"
cat >"$tmp/run.txt" <<'SCRIPT'
0.5 call @QV_PlayerManager QV_PlayerManager.ChangeScore 75
1 call @QV_GamePlayManager QV_GamePlayManager.FinishGame true
1.5 quit
SCRIPT
bonus="$(python3 -c "import json; print(json.load(open('$content/resources/QV_Waves.json'))['wave'][0]['waveCompletedPoints'])")"
run_check() {
    case "$(progress)" in
        "$((1000 + 75 + bonus)) 1 1") return 0 ;;
        "1000  ") [ "$1" = killed ] && return 0 ;;
    esac
    echo "coins, next and selected wave: $(progress)"
    return 1
}
sweep payments Farmland "$tmp/run.txt" "$run_rows" run_check
echo ok
