#!/usr/bin/env bash
# Load benchmark of rovaro-server over TLS with wrk, beside nginx serving a static file as large as
# a fetch answer over TLS with the same certificate, all in one run on one machine:
#   each round runs nginx, then every server's fetches and stores, on SQLite (synchronous=FULL)
#   and on PostgreSQL (a throwaway cluster, default settings); three rounds, interleaved, each
#   request one of ACCOUNTS accounts picked at random. Prints every run with the load average,
#   then the medians and the ratios of each round and their median.
#   bench/server/wrk_vs_nginx.sh [SERVER_EXE ...]   (default build/server/rovaro-server, Release)
# Several executables (a build before a change and after it) are measured side by side.
# Settings through the environment: DURATION (s, 10), CONNECTIONS (1000), THREADS (server threads
# = nginx workers, 4), WRK_THREADS (4), ACCOUNTS (200), ROUNDS (3), ENGINES ("sqlite postgresql").
# Each server run also gives the CPU time it cost per request: the server's own and, on
# PostgreSQL, that of the database's processes serving it (the work done off the server).
# Not a test: it runs only when asked and asserts nothing, but says when answers were not 2xx.
set -euo pipefail
source "$(dirname "$0")/common.sh"
exes=("$@")
[ ${#exes[@]} -gt 0 ] || exes=("$bench_root/build/server/rovaro-server")
for exe in "${exes[@]}"; do [ -x "$exe" ] || { echo "bench: no $exe (cmake --build build --target rovaro-server)" >&2; exit 2; }; done
threads=${THREADS:-4}
rounds=${ROUNDS:-3}
accounts=${ACCOUNTS:-200}
read -r -a engines <<< "${ENGINES:-sqlite postgresql}"
[[ " ${engines[*]} " == *" postgresql "* ]] && start_pg

# One server per executable and engine, each with its own database and accounts.
servers=()
declare -A port_of pid_of db_of
for i in "${!exes[@]}"; do
  for engine in "${engines[@]}"; do
    s="build$i-$engine"
    args=(--threads "$threads")
    if [ "$engine" = postgresql ]; then args+=(--db "$(new_db "b${i}_bench")"); db_of[$s]=b${i}_bench; fi
    start_server "$s" "${exes[$i]}" "${args[@]}"
    port_of[$s]=$server_port
    pid_of[$s]=$server_pid
    make_accounts "https://127.0.0.1:${port_of[$s]}" "$work/$s/cert.pem" "$accounts" "$work/$s.accounts"
    write_lua "$work/$s-fetch.lua" "$work/$s.accounts" fetch
    write_lua "$work/$s-store.lua" "$work/$s.accounts" store
    servers+=("$s")
  done
done
first=${servers[0]}
ca=$work/$first/cert.pem

# nginx: the first server's certificate, a file as large as a fetch answer, as many workers as
# server threads.
read -r name token < "$work/$first.accounts"
fetch_size=$(curl -sS --cacert "$ca" -X POST "https://127.0.0.1:${port_of[$first]}/gamedata" \
  -H "Authorization: Bearer $token" -d "{\"appkey\":\"61korv7359\",\"username\":\"$name\",\"order\":1}" | wc -c)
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
    ssl_certificate_key $work/$first/key.pem;
    root $work/nginx/www;
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
bench_pids+=($!)
sleep 1

echo "servers: $threads threads each; nginx: $threads workers; wrk: ${WRK_THREADS:-4} threads, ${CONNECTIONS:-1000} connections, ${DURATION:-10}s a run; $accounts accounts each; answer $fetch_size B"
for i in "${!exes[@]}"; do echo "build$i = ${exes[$i]}"; done
declare -A result
row() { printf '%-6s %-22s %8s req/s  p50 %7s ms  p99 %7s ms  load %s%s\n' "$@"; }
# CPU clock ticks of a process, and of the PostgreSQL processes serving one database.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
db_ticks() {
  local total=0 pid
  [ -n "$1" ] || { echo 0; return; }
  for pid in $(pgrep -P "$(head -n 1 "$pg_dir/data/postmaster.pid")" -f "^postgres: rovaro $1 " || true); do
    total=$((total + $(ticks "$pid")))
  done
  echo "$total"
}
per_request() { awk -v t="$1" -v n="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.0f", (n > 0) ? t * 1e6 / hz / n : 0}'; }
for round in $(seq "$rounds"); do
  run_wrk "nginx-$round" "https://127.0.0.1:$nginx_port/record.json"
  result[nginx:$round]=$rps
  row "r$round" nginx-static "$rps" "$p50" "$p99" "$(load)" "$([ "$bad" -gt 0 ] && echo "  ($bad not 2xx or errors)")"
  order=("${servers[@]}")
  # Every other round the other way round, so no server always runs right after nginx.
  if ((round % 2 == 0)); then mapfile -t order < <(printf '%s\n' "${servers[@]}" | tac); fi
  for s in "${order[@]}"; do
    for kind in fetch store; do
      server0=$(ticks "${pid_of[$s]}"); db0=$(db_ticks "${db_of[$s]:-}")
      run_wrk "$s-$kind-$round" "https://127.0.0.1:${port_of[$s]}/gamedata?dnl=7" "$work/$s-$kind.lua"
      server1=$(ticks "${pid_of[$s]}"); db1=$(db_ticks "${db_of[$s]:-}")
      requests=$(awk '/requests in/ {print $1}' "$work/$s-$kind-$round.txt")
      result[$s:$kind:$round]=$rps
      result[$s:$kind:$round:p99]=$p99
      row "r$round" "$s-$kind" "$rps" "$p50" "$p99" "$(load)" "$([ "$bad" -gt 0 ] && echo "  ($bad not 2xx or errors)")"
      printf '       %-22s cpu us/request: server %s, database %s\n' "" "$(per_request $((server1 - server0)) "${requests:-0}")" \
        "$(per_request $((db1 - db0)) "${requests:-0}")"
    done
  done
done

echo
echo "medians of $rounds rounds (req/s, p99 ms):"
printf '  %-22s %8s\n' nginx-static "$(median $(for r in $(seq "$rounds"); do echo "${result[nginx:$r]}"; done))"
for s in "${servers[@]}"; do
  for kind in fetch store; do
    printf '  %-22s %8s  p99 %s\n' "$s-$kind" "$(median $(for r in $(seq "$rounds"); do echo "${result[$s:$kind:$r]}"; done))" \
      "$(median $(for r in $(seq "$rounds"); do echo "${result[$s:$kind:$r:p99]}"; done))"
  done
done
# ratios NAME A_KEY B_KEY: A / B in each round and their median.
ratios() {
  local name=$1 a=$2 b=$3 r list=()
  for r in $(seq "$rounds"); do list+=("$(ratio "${result[${a//@/$r}]}" "${result[${b//@/$r}]}")"); done
  printf '  %-40s %s   median %s\n' "$name" "${list[*]}" "$(median "${list[@]}")"
}
echo "ratios, each round and the median:"
for i in "${!exes[@]}"; do
  [ -n "${port_of[build$i-sqlite]:-}" ] && ratios "build$i sqlite fetch / nginx" "build$i-sqlite:fetch:@" "nginx:@"
  if [ -n "${port_of[build$i-sqlite]:-}" ] && [ -n "${port_of[build$i-postgresql]:-}" ]; then
    for kind in fetch store; do
      ratios "build$i postgresql / sqlite $kind" "build$i-postgresql:$kind:@" "build$i-sqlite:$kind:@"
    done
  fi
done
for ((i = 1; i < ${#exes[@]}; i++)); do
  for engine in "${engines[@]}"; do
    for kind in fetch store; do ratios "build$i / build0 $engine $kind" "build$i-$engine:$kind:@" "build0-$engine:$kind:@"; done
  done
done
echo "stores committed and peak memory:"
for s in "${servers[@]}"; do
  stored=$(curl -sS --cacert "$work/$s/cert.pem" "https://127.0.0.1:${port_of[$s]}/metrics" | sed -n 's/^rovaro_backup_stores_total //p')
  printf '  %-22s %10s stores  %s\n' "$s" "$stored" "$(awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' "/proc/${pid_of[$s]}/status" 2>/dev/null)"
done
