#!/usr/bin/env bash
# `cmake --install` gives a layout that runs as it is: the installed executable finds the
# installed content from where it is, also after the tree is moved, whatever the working dir.
source "$(dirname "$0")/lib/common.sh" "$@"

cmake --install "$(dirname "$exe")" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; fail "install failed"; }
[ -f "$tmp/prefix/share/crashwave/content/project.json" ] || fail "no installed project.json"
[ -f "$tmp/prefix/share/crashwave/content/audio/engine_loop.wav" ] || fail "the generated clips are not installed"
mv "$tmp/prefix" "$tmp/moved"
# With no content found it would stop with "no content at ..." and status 2.
(cd / && "$tmp/moved/bin/crashwave" --headless --frames 30 --prefs :memory: --log) >"$tmp/out" 2>"$tmp/err" ||
    { cat "$tmp/out" "$tmp/err"; fail "the installed executable exited with $?"; }
[ ! -s "$tmp/err" ] || { cat "$tmp/err"; fail "errors from the installed executable"; }
echo ok
