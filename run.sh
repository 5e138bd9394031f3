#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
#
# Unless you bring your own settings (--config FILE, or ~/.config/hueville/settings.json), the
# bundled catalogue (assets/catalogue) is served on a free loopback port for as long as the game
# runs, with a fresh access key, so catalogue pictures show without any set-up.
#
# ./run.sh --web builds the browser version instead, serves it with the bundled catalogue on a free
# loopback port (nginx, tools/web/nginx/web.conf) and prints the address to open.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
if [ "${1:-}" = "--web" ]; then
  site="$(scripts/build-web)"
  exec scripts/serve-web "$site"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${HUEVILLE_JOBS:-$(nproc)}" --target hueville catalogue-server

own_settings="${XDG_CONFIG_HOME:-$HOME/.config}/hueville/settings.json"
for arg in "$@"; do
  [ "$arg" = "--config" ] && own_settings="given"
done
if [ "$own_settings" = "given" ] || [ -e "$own_settings" ]; then
  exec ./build/hueville "$@"
fi

work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The key reaches the server through its environment and the game through a settings file that
# only this user can read; it is never on a command line or in a log.
umask 077
CATALOGUE_SECRET_KEY=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export CATALOGUE_SECRET_KEY
./build/tools/catalogue/catalogue-server --root assets/catalogue --host 127.0.0.1 --port 0 \
  --port-file "$work/port" >/dev/null &
server=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  kill -0 "$server" 2>/dev/null || { echo "run.sh: the catalogue server did not start" >&2; exit 1; }
  sleep 0.05
done
port=$(cat "$work/port")
cat > "$work/settings.json" <<JSON
{"game": {"jsonUrl": "http://127.0.0.1:$port/catalogue.json", "jsonBinSecretKey": "$CATALOGUE_SECRET_KEY"}}
JSON
unset CATALOGUE_SECRET_KEY
./build/hueville --config "$work/settings.json" "$@"
