#!/bin/sh
# Makes the README's screenshots with the game's own --screenshot option, in a fresh data folder,
# and takes the ones that need a player's clicks or a catch from the window tests that click
# their way there and keep what they saw: the main menu once its promotion popup is closed, the
# settings screen, a catch.
# Usage: docs/screenshots/regenerate.sh [path/to/apexhunt [path/to/test_e2e]]
#        (needs a display for the game, Xvfb will do; the window tests start their own Xvfb)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../../build/release/apexhunt"}
tests=${2:-"$here/../../build/release/tests/test_e2e"}
data=$(mktemp -d)
kept=$(mktemp -d)
trap 'rm -rf "$data" "$kept"' EXIT

# A first run through the menus, as a player would, so that the consent is given.
"$game" --data-dir "$data" sim --autoplay --from mainmenu1 --levels 1-1 > /dev/null
"$game" --data-dir "$data" play --scene InAPp --screenshot "$here/shop.png" --frames 60
# Level 2 rather than 1: the first level opens with its tutorial panel over the beach.
"$game" --data-dir "$data" play --level 2 --screenshot "$here/beach.png" --frames 120
"$game" --data-dir "$data" play --level 4 --screenshot "$here/village.png" --frames 120

APEX_SCREENSHOT_DIR="$kept" "$tests" --gtest_brief=1 \
    --gtest_filter='MainMenuInWindowTest.ThePredatorLies*:MainMenuInWindowTest.TheSettingsScreen*:GameInWindowTest.ACatchShows*' \
    > /dev/null
cp "$kept/e2e-mainmenu-backdrop.png" "$here/mainmenu.png"
cp "$kept/e2e-settings.png" "$here/settings.png"
cp "$kept/e2e-catch.png" "$here/catch.png"
