#!/bin/sh
# Starts Ballastra in the user's own data folder, which it prepares on the
# first start from the shipped files; later starts keep the user's database.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/ballastra/ballastra" --data-folder "${XDG_DATA_HOME:-$HOME/.local/share}/ballastra" "$@"
