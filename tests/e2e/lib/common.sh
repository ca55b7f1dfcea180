# Shared by the end-to-end scripts, sourced with the script's arguments: the executable and the
# content dir, a temporary dir removed at exit, a store file in it and a reader of its values.
set -u
exe="$1"; content="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
store="$tmp/prefs.db"
fail() { echo "FAIL: $*"; exit 1; }
pref() { sqlite3 "$store" "SELECT value FROM prefs WHERE key='$1'"; }
