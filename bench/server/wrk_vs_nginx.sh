#!/usr/bin/env bash
# Load benchmark of rovaro-server over TLS with wrk, beside nginx serving a static file of the same
# size as a fetch answer over TLS, in the same run on the same machine:
#   fetches (1,000 keep-alive connections) on rovaro-server and nginx, then stores (SQLite,
#   synchronous=FULL, group commit) on rovaro-server; requests/s, p50/p99 and the server's peak RSS.
#   bench/server/wrk_vs_nginx.sh [BUILD_DIR]   (default build/, a Release build)
# Settings through the environment: DURATION (s, default 15), CONNECTIONS (1000), THREADS (server
# threads = nginx workers, 4), WRK_THREADS (4), ACCOUNTS (20).
# Not a test: it runs only when asked and asserts nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
server_exe=$build/server/rovaro-server
duration=${DURATION:-15}
connections=${CONNECTIONS:-1000}
threads=${THREADS:-4}
wrk_threads=${WRK_THREADS:-4}
accounts=${ACCOUNTS:-20}
for tool in wrk nginx curl; do command -v $tool >/dev/null || { echo "bench: $tool is missing (scripts/setup installs it)" >&2; exit 2; }; done
[ -x "$server_exe" ] || { echo "bench: no $server_exe (cmake --build build --target rovaro-server)" >&2; exit 2; }
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d /tmp/rovaro-bench-XXXXXX)
server_pid=""; nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])
PY
}

# rovaro-server with its own certificate in a fresh data folder.
"$server_exe" --listen 127.0.0.1:0 --data-dir "$work/server" --threads "$threads" > "$work/server.out" 2> "$work/server.err" &
server_pid=$!
for _ in $(seq 100); do grep -q 'listening on' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*listening on https:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
[ -n "$port" ] || { cat "$work/server.err"; exit 1; }
base=https://127.0.0.1:$port
ca=$work/server/cert.pem
record=$(head -n 1 "$root/tests/data/blobs/mono_complete.txt" | tr -d '\r')

names=(); tokens=()
for i in $(seq 0 $((accounts - 1))); do
  answer=$(curl -sS --cacert "$ca" -X POST "$base/accounts" -d "{\"name\":\"bench$i\",\"password\":\"bench password $i\"}")
  tokens+=("$(printf '%s' "$answer" | sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p')")
  names+=("bench$i")
  curl -sS --cacert "$ca" -X POST "$base/gamedata?dnl=1" -H "Authorization: Bearer ${tokens[$i]}" \
    -d "{\"appkey\":\"61korv7359\",\"username\":\"bench$i\",\"order\":0,\"data\":\"$record\"}" > /dev/null
done

lua_list() { local out="" x; for x in "$@"; do out+="\"$x\","; done; printf '{%s}' "$out"; }
# A fixed request, as for nginx: a request() function in Lua would slow wrk itself down.
cat > "$work/fetch.lua" <<LUA
wrk.method = "POST"
wrk.path = "/gamedata?dnl=7"
wrk.body = '{"appkey":"61korv7359","username":"${names[0]}","order":1}'
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Authorization"] = "Bearer ${tokens[0]}"
LUA
cat > "$work/store.lua" <<LUA
local names, tokens = $(lua_list "${names[@]}"), $(lua_list "${tokens[@]}")
local data = "$record"
request = function()
  local i = math.random(#names)
  return wrk.format("POST", "/gamedata?dnl=7", {["Content-Type"] = "application/x-www-form-urlencoded",
    ["Authorization"] = "Bearer " .. tokens[i]},
    '{"appkey":"61korv7359","username":"' .. names[i] .. '","order":0,"data":"' .. data .. '"}')
end
LUA

# nginx: the same certificate, a file as large as a fetch answer, as many workers as server threads.
fetch_size=$(curl -sS --cacert "$ca" -X POST "$base/gamedata" -H "Authorization: Bearer ${tokens[0]}" \
  -d '{"appkey":"61korv7359","username":"bench0","order":1}' | wc -c)
mkdir -p "$work/nginx/www" "$work/nginx/logs"
head -c "$fetch_size" /dev/zero | tr '\0' 'A' > "$work/nginx/www/record.json"
nginx_port=$(free_port)
user_line=""; [ "$(id -u)" -eq 0 ] && user_line="user root;"
cat > "$work/nginx/nginx.conf" <<CONF
$user_line
worker_processes $threads;
worker_rlimit_nofile 65536;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 8192; }
http {
  access_log off;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nginx_port ssl;
    ssl_certificate $ca;
    ssl_certificate_key $work/server/key.pem;
    root $work/nginx/www;
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
nginx_pid=$!
sleep 1

run() {  # run LABEL URL [SCRIPT]
  local label=$1 url=$2 script=${3:-}
  echo "== $label"
  wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --timeout 10s --latency ${script:+-s "$script"} "$url" \
    | tee "$work/$label.txt" | grep -E 'Requests/sec|Non-2xx|Socket errors|^ +(50|99)%'
}
peak() { awk '/VmHWM/ {printf "%.1f MiB\n", $2 / 1024}' "/proc/$server_pid/status"; }

echo "rovaro-server threads=$threads, nginx workers=$threads, wrk threads=$wrk_threads, connections=$connections, ${duration}s each, answer size ${fetch_size} B"
run nginx-static "https://127.0.0.1:$nginx_port/record.json"
run server-fetch "$base/gamedata?dnl=7" "$work/fetch.lua"
echo "server peak RSS after fetches: $(peak)"
run server-store "$base/gamedata" "$work/store.lua"
echo "server peak RSS after stores: $(peak)"
stored=$(curl -sS --cacert "$ca" "$base/metrics" | sed -n 's/^rovaro_backup_stores_total //p')
echo "stores committed in all: $stored"
