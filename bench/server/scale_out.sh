#!/usr/bin/env bash
# The scale-out recipe of server/README.md, started whole on 127.0.0.1 and measured: one throwaway
# PostgreSQL, four rovaro-server instances on it (THREADS each), and nginx in front of 1, 2 and 4
# of them (TLS at the balancer, HTTPS with kept-alive connections to the instances). wrk sends
# fetches and then stores of many accounts through each balancer, interleaved over three rounds.
#   bench/server/scale_out.sh [SERVER_EXE]   (default build/server/rovaro-server, Release)
# Settings through the environment: DURATION (s, 10), CONNECTIONS (1000), THREADS (4),
# BALANCER_WORKERS (nginx workers, 4), WRK_THREADS (4), ACCOUNTS (200), ROUNDS (3),
# INSTANCES ("1 2 4"), PG_OPTIONS (PostgreSQL settings, default the recipe's
# "-c max_wal_size=4GB -c checkpoint_timeout=15min").
# Not a test: it runs only when asked and asserts nothing, but says when answers were not 2xx.
set -euo pipefail
source "$(dirname "$0")/common.sh"
exe=${1:-$bench_root/build/server/rovaro-server}
[ -x "$exe" ] || { echo "bench: no $exe (cmake --build build --target rovaro-server)" >&2; exit 2; }
threads=${THREADS:-4}
rounds=${ROUNDS:-3}
accounts=${ACCOUNTS:-200}
read -r -a sizes <<< "${INSTANCES:-1 2 4}"
most=$(printf '%s\n' "${sizes[@]}" | sort -n | tail -n 1)

# Stores write some 6 KB of WAL each: with the default max_wal_size of 1 GB a checkpoint starts
# every few seconds of stores, and the full-page writes after each one slow the stores down.
PG_OPTIONS=${PG_OPTIONS--c max_wal_size=4GB -c checkpoint_timeout=15min}
start_pg
db=$(new_db rovaro)
# The first instance makes the certificate; the others and nginx use the same one.
ports=()
# nginx adds the client's address to X-Forwarded-For; the instances believe it from 127.0.0.1.
start_server instance1 "$exe" --threads "$threads" --db "$db" --trusted-proxy 127.0.0.1
ports+=("$server_port")
cert=$work/instance1/cert.pem key=$work/instance1/key.pem
for i in $(seq 2 "$most"); do
  start_server "instance$i" "$exe" --threads "$threads" --db "$db" --tls-cert "$cert" --tls-key "$key" \
    --trusted-proxy 127.0.0.1
  ports+=("$server_port")
done
make_accounts "https://127.0.0.1:${ports[0]}" "$cert" "$accounts" "$work/accounts"
write_lua "$work/fetch.lua" "$work/accounts" fetch
write_lua "$work/store.lua" "$work/accounts" store

# One nginx for each size, each on its own port, with the instances' health checked passively.
declare -A balancer
user_line=""; [ "$(id -u)" -eq 0 ] && user_line="user root;"
for n in "${sizes[@]}"; do
  dir=$work/nginx$n
  mkdir -p "$dir/logs"
  balancer[$n]=$(free_port)
  upstream=""
  for i in $(seq 0 $((n - 1))); do upstream+="    server 127.0.0.1:${ports[$i]} max_fails=3 fail_timeout=5s;"$'\n'; done
  cat > "$dir/nginx.conf" <<CONF
$user_line
worker_processes ${BALANCER_WORKERS:-4};
worker_rlimit_nofile 65536;
daemon off;
pid $dir/nginx.pid;
error_log $dir/logs/error.log warn;
events { worker_connections 16384; }
http {
  access_log off;
  keepalive_requests 1000000;
  client_max_body_size 1m;
  upstream rovaro {
    least_conn;
$upstream    keepalive 1024;
  }
  server {
    listen 127.0.0.1:${balancer[$n]} ssl;
    ssl_certificate $cert;
    ssl_certificate_key $key;
    location / {
      proxy_pass https://rovaro;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header Host \$host;
      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;
      proxy_ssl_session_reuse on;
      proxy_ssl_verify on;
      proxy_ssl_trusted_certificate $cert;
      proxy_ssl_name localhost;
      proxy_next_upstream error timeout;
    }
  }
}
CONF
  nginx -p "$dir" -c "$dir/nginx.conf" &
  bench_pids+=($!)
done
sleep 1
for n in "${sizes[@]}"; do
  answer=$(curl -sS --cacert "$cert" "https://127.0.0.1:${balancer[$n]}/healthz")
  [ "$answer" = '{"status":"ok"}' ] || { echo "bench: balancer of $n answers $answer" >&2; cat "$work/nginx$n/logs/error.log" >&2; exit 1; }
done

echo "instances: $threads threads each on one PostgreSQL; nginx: ${BALANCER_WORKERS:-4} workers; wrk: ${WRK_THREADS:-4} threads, ${CONNECTIONS:-1000} connections, ${DURATION:-10}s a run; $accounts accounts"
declare -A result
for round in $(seq "$rounds"); do
  order=("${sizes[@]}")
  if ((round % 2 == 0)); then mapfile -t order < <(printf '%s\n' "${sizes[@]}" | tac); fi
  for n in "${order[@]}"; do
    for kind in fetch store; do
      run_wrk "$n-$kind-$round" "https://127.0.0.1:${balancer[$n]}/gamedata?dnl=7" "$work/$kind.lua"
      result[$n:$kind:$round]=$rps
      printf 'r%s  %s instance(s) %-5s %8s req/s  p50 %7s ms  p99 %7s ms  load %s%s\n' "$round" "$n" "$kind" "$rps" \
        "$p50" "$p99" "$(load)" "$([ "$bad" -gt 0 ] && echo "  ($bad not 2xx or errors)")"
    done
  done
done

echo
echo "medians of $rounds rounds, and each size's ratio to ${sizes[0]} instance(s) in each round:"
for n in "${sizes[@]}"; do
  for kind in fetch store; do
    list=() values=()
    for r in $(seq "$rounds"); do
      values+=("${result[$n:$kind:$r]}")
      list+=("$(ratio "${result[$n:$kind:$r]}" "${result[${sizes[0]}:$kind:$r]}")")
    done
    printf '  %s instance(s) %-5s %8s req/s   ratio %s   median %s\n' "$n" "$kind" "$(median "${values[@]}")" \
      "${list[*]}" "$(median "${list[@]}")"
  done
done
