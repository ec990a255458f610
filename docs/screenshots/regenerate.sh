#!/bin/sh
# Makes the README's screenshots with the game's own --screenshot option, in a fresh data folder.
# Usage: docs/screenshots/regenerate.sh [path/to/apexhunt]   (needs a display; Xvfb will do)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../../build/release/apexhunt"}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A first run through the menus, as a player would, so that the consent is given.
"$game" --data-dir "$data" sim --autoplay --from mainmenu1 --levels 1-1 > /dev/null
"$game" --data-dir "$data" play --scene mainmenu1 --screenshot "$here/mainmenu.png" --frames 30
# Level 2 rather than 1: the first level opens with its tutorial panel over the beach.
"$game" --data-dir "$data" play --level 2 --screenshot "$here/beach.png" --frames 120
"$game" --data-dir "$data" play --level 4 --screenshot "$here/village.png" --frames 120
