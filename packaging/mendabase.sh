#!/bin/sh
# Starts Mendabase in the Files folder of the user's Ballastra data folder,
# where the databases are.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/ballastra/mendabase" --data-folder "${XDG_DATA_HOME:-$HOME/.local/share}/ballastra" "$@"
